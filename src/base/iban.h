#pragma once

#include <QString>

namespace brivanto {

// An IBAN as a bank checks it: trimmed and in capitals, the length of its
// country and check digits that pass (ISO 13616, mod 97). A country we do
// not know is refused.
bool ibanValido(const QString& iban);

// The IBAN as it goes into a payment file: trimmed, in capitals.
QString ibanNormalizzato(const QString& iban);

// The bank's ABI code that an Italian IBAN holds (its characters 6 to 10);
// "" for any other IBAN.
QString abiIban(const QString& iban);

}  // namespace brivanto
