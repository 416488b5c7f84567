#pragma once

#include <QChar>
#include <QStringView>
#include <optional>

// The Italian tax code (codice fiscale) as the tax agency checks it, before
// it goes into a file the agency reads.
namespace brivanto {

// Whether the text, trimmed and in capitals, is a tax code of right form
// with its check character right: 16 characters of a person (six letters,
// the year in two digits, the month letter, the day in two digits, a letter
// and three digits of the birthplace, the check letter; where codes clash,
// the digits may be the letters L-V that stand for them) or the 11 digits
// of a company or body (the last one the check digit).
bool codiceFiscaleValido(QStringView codice);

// The check letter of the first 15 characters of a person's code, each a
// letter A-Z or a digit; none when there are fewer than 15 or one is
// neither.
std::optional<QChar> letteraControlloCF(QStringView codice);

}  // namespace brivanto
