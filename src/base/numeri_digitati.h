#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "money.h"

// The one rule of the fields that take a number: which keys each kind of
// field takes, what a text typed or pasted into it means, and how long it
// may grow. Amounts and quantities share it but for the point:
// - a comma is the decimal comma, and any point before it separates
//   thousands ("1.250,00" is one thousand two hundred and fifty);
// - without a comma, in an amount a point that can separate thousands does
//   ("1.000", "12.500"), otherwise the last point is the decimal comma
//   ("12.5", "1.5555"); in a quantity, hours or a rate the point is the
//   decimal comma ("1.250" is one and a quarter);
// - a point after a whole part of 0 is never a thousands point ("0.750");
// - a separator typed last and not yet followed by a digit is left out
//   ("12," and "12." are 12), ",5" is 0,5, at most four decimals (two in
//   an amount to the cent);
// - a rate is from 0 to 100.
// A key of a number (a digit, the comma, the point, the minus) always gets
// into the field as typed: a text that is then no number of the kind is
// never read as another number, but refused in words until it is mended.
namespace brivanto {

enum class GenereNumero {
  importo,          // an amount that is never below nought
  importoConSegno,  // an amount that may be (a refund taken back)
  quantita,         // a quantity, hours, units
  percentuale,      // a rate in percent, 0 to 100
  // The same amounts to the cent, as a receipt stores them (what a line
  // pays, a refund).
  importoAlCentesimo,
  importoAlCentesimoConSegno,
};

// What a field of a number may hold: more than any number, so that no key
// is cut off without a word.
inline constexpr int lunghezzaMassimaCampo = 64;

// Whether the kind takes a value below nought.
bool conSegno(GenereNumero genere);
// The characters of its largest value as the program writes it.
int lunghezzaMassima(GenereNumero genere);

// The value of a text of the kind, blanks around it allowed; no value for
// a blank text, one that is no number, a negative one the kind does not
// take, or a rate beyond 100.
std::optional<Money> valoreDigitato(GenereNumero genere, QStringView testo);

// Whether the text could be read another way (a point that separates
// thousands in an amount, a point before three digits in a quantity): the
// field then shows at once what was read.
bool letturaDubbia(GenereNumero genere, QStringView testo);
// "1.250,00", "1,25": the value as it was read, to show beside the field.
QString valoreLetto(GenereNumero genere, QStringView testo);

// A character typed between prima and dopo (a selection typed over already
// gone): a digit, the comma or the minus as it is, the point as the
// decimal comma where it can no longer separate thousands and the text has
// no decimal separator yet, else as typed; 0 for any other character,
// which the field does not take.
QChar tastoDigitato(GenereNumero genere, QChar tasto, const QString& prima, const QString& dopo);

// Why a text is no value of the kind, in words that follow the field's
// name ("non accetta valori negativi."); empty for a value or a blank
// text. Unless finito, also empty while more typed could still make it a
// number ("-", ",", "12.500.0" on the way to "12.500.000,5").
QString rifiutoDigitato(GenereNumero genere, QStringView testo, bool finito = false);

// A text pasted, dropped or put in with the middle button between prima and
// dopo. Of a text of several cells (a tab or a line break) only the first
// counts. The characters to insert, each through the rule of the keys; or a
// refusal, in words that follow the field's name, when the field could not
// hold it (told at once, however long the paste), does not take its sign or
// one of its characters, or when the text it would make is no number of the
// kind (the paste enters nothing). A refusal quotes a short excerpt of the
// text, its control and direction characters shown as blanks.
struct TestoIncollato {
  QString testo;
  QString rifiuto;  // empty: accepted
};
TestoIncollato testoIncollato(GenereNumero genere, const QString& incollato, const QString& prima,
                              const QString& dopo);

}  // namespace brivanto
