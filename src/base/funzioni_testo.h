#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "money.h"

// Italian text forms the program reads and writes: amounts with the decimal
// comma, apostrophes kept as backticks, fixed-width fields (dates: date.h).
// Nothing here reads the system locale.
namespace brivanto {

// "##,##0.00": "1.234,50".
QString formatEuro(Money importo);
// The same from an amount typed or stored as Italian text; a blank text
// gives "0,00", a text that is no amount comes back unchanged.
QString formatEuro(const QString& importo);

// The numeric value of a text as stored settings are read: blanks, an
// optional sign, leading digits with an optional "." fraction; a text
// without digits reads as 0.
double valoreNumerico(const QString& testo);

// The text with each letter and the accents that follow it as combining
// marks made one character (Unicode NFC): "o" + U+0300, as text pasted from
// some documents, web pages and file names comes, is "ò", the letter typed.
// Texts are composed where they enter the program and where a writer
// judges or encodes their characters, so a name stored before in pieces is
// written as the one typed whole. A letter keeps at most 30 marks (more
// than any language writes): the marks beyond are left out, so a text from
// outside is composed in time that grows with its length.
QString testoComposto(const QString& testo);
// Composed, trimmed, apostrophes as backticks, line breaks as blanks,
// double blanks halved in one pass.
QString pulisciTesto(const QString& testo);
// A stored text as it is shown and printed: each backtick, which stands for
// an apostrophe the user typed, is the apostrophe again ("Valle d'Aosta").
QString testoMostrato(QString testo);
// A shown text as it is stored and looked up: composed, each apostrophe as
// the backtick (the reverse of testoMostrato).
QString testoSalvato(QString testo);
// The parts that are not blank, each trimmed, joined by the separator: a
// missing part leaves neither a blank nor a separator behind ("Marzo 2026"
// of "Marzo", "2026" and "").
QString unisciParti(const QStringList& parti, const QString& separatore = QStringLiteral(" "));
// " (testo)" to follow a label, or nothing when the text is blank: a label
// with nothing to tell in parentheses shows no empty ones.
QString traParentesi(const QString& testo);
// "00185 Roma (RM)": the postcode as five digits, the town and the province
// in parentheses; a missing part leaves neither a blank nor empty
// parentheses behind.
QString localitaPostale(const QString& cap, const QString& citta, const QString& prov);
// Vowel + apostrophe back to the accented vowel; other apostrophes to
// backticks.
QString normalizzaApici(QString testo);
// The pattern of "like ? escape '\\'" that finds the text anywhere, its
// "%", "_" and backslashes matching themselves.
QString modelloContiene(const QString& testo);
// Without "/", "-", blanks, "." and "*".
QString pulisciCodice(QString testo);
// Without ";" and without line breaks, so a CSV field cannot split.
QString pulisciCampoCSV(QString testo);
// A field of a ";" separated file: in double quotes, inner quotes doubled,
// when it holds ";", a double quote or a line break, so it can neither
// shift the columns nor lose a character; otherwise unchanged.
QString campoCSV(const QString& testo);
// Whether the text is one or more of the digits 0-9 and nothing else.
bool soloCifre(QStringView testo);
// A code with a fixed number of digits, zeros added on the left (a
// postcode, a code kept as digits); a code that is not all digits, as it is.
QString cifre(const QString& codice, int quante);
// An ASCII digit.
inline bool cifra(QChar c) { return c >= u'0' && c <= u'9'; }
// Only a-z, A-Z and 0-9.
QString soloAlfanumerici(const QString& testo);
// Two hexadecimal digits every third character: "0D0A" gives CR LF.
QString testoDaHex(const QString& testo);
// Fixed-width alphanumeric field: composed, accents as vowel + apostrophe,
// capitals, cut and padded with blanks on the right.
QString campoTesto(const QString& testo, int larghezza);
// Fixed-width amount "0001234.50" and in cents "0000123450", padded with
// zeros on the left. No value when the amount does not fit the width: a
// cut amount would be a wrong amount in the file.
std::optional<QString> campoImporto(Money importo, int larghezza);
std::optional<QString> campoImportoCentesimi(Money importo, int larghezza);
// A blank address is valid; otherwise the checks on characters, "@" and
// the domain's dot.
bool emailValida(const QString& indirizzo);

}  // namespace brivanto
