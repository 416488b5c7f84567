#pragma once

#include <QChar>
#include <QString>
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

// A tax code as the program keeps it: normalised once when it is built
// (trimmed, in capitals, without blanks), so that every screen and document
// compares, stores and writes the same text.
class CodiceFiscale {
 public:
  CodiceFiscale() = default;
  explicit CodiceFiscale(QStringView testo);

  const QString& testo() const { return testo_; }
  bool vuoto() const { return testo_.isEmpty(); }
  // Right form and check character, for a person's 16 characters or a
  // company's 11 digits.
  bool valido() const { return codiceFiscaleValido(testo_); }
  // The 11 digits of a company or body.
  bool numerico() const;
  // A person born abroad: the birthplace part of the code (the twelfth
  // character) is a foreign state's, which begins with Z.
  bool natoAllEstero() const { return testo_.size() == 16 && testo_[11] == u'Z'; }

  bool operator==(const CodiceFiscale&) const = default;

 private:
  QString testo_;
};

// The SQL expression of the tax code stored in `colonna` as CodiceFiscale
// keeps it (without blanks, in capitals): rows typed before the program
// kept codes so are found by testo() all the same.
QString codiceFiscaleSQL(const QString& colonna);

}  // namespace brivanto
