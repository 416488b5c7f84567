#pragma once

#include <QString>

namespace brivanto {

// An IBAN as a bank checks it: without blanks and in capitals, the length
// of its country and check digits that pass (ISO 13616, mod 97). A country
// we do not know is refused, and so are the check digits 00, 01 and 99,
// which pass the sum but are never issued.
bool ibanValido(const QString& iban);

// The IBAN as it is stored and goes into a payment file: without the blanks
// of its groups of four, in capitals.
QString ibanNormalizzato(const QString& iban);

// The bank's ABI code that an Italian IBAN holds (its characters 6 to 10);
// "" for any other IBAN.
QString abiIban(const QString& iban);

}  // namespace brivanto
