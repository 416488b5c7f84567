#pragma once

#include <QDate>
#include <QString>

// The Italian tax code (codice fiscale) of a person, by the published rules:
// surname, name, year, month letter, day (+40 for women), birthplace code,
// check letter. A homonym code (digits replaced by letters) cannot be
// computed; it is only flagged.
namespace brivanto {

// The capitals A-Z of the text, vowels and consonants apart, in order; an
// accented capital counts as its plain letter; anything else (blanks,
// apostrophes, digits, small letters) is skipped.
void separaConsonantiVocali(const QString& testo, QString& consonanti, QString& vocali);

QString calcolaCodiceFiscale(const QString& cognome, const QString& nome, const QString& sesso,
                             const QString& codiceLuogo, const QDate& nascita);

// For 15 characters the check letter; for 16 a blank when the last one is
// right, else the right letter; "1" for 14 or fewer, "2" for more than 16,
// "3" when one of the first 15 is neither a digit nor a letter.
QString carattereControlloCF(const QString& codice);

}  // namespace brivanto
