#pragma once

#include <QString>
#include <optional>

#include "money.h"

// How one attendance is typed and measured: the entry mode a qualification
// row's unit sets, the hours between two times, the amount of a row.
namespace brivanto {

// The entry mode of a unit: the code a new row stores, the quantity's
// caption, whether the quantity is typed, whether start and end times are
// offered, and the quantity the field takes when the row is chosen ("" to
// leave it as it is).
struct ModoInserimento {
  QString codice;
  QString didascalia;
  bool quantitaModificabile = true;
  bool orari = true;
  QString quantitaIniziale;
};

// Every unit sets its own mode: days (2) a fixed "1"; lessons (5) and
// persons (6) a count; hours by total (1), monthly (3), by course (4) and
// any other unit hours with their times; hours by band (7) the same with
// their own code "ff".
ModoInserimento modoPerUnita(qint64 idUM);

// The hours from a start to an end time, blank parts counting 0; none
// when the end is not later than the start.
std::optional<double> oreDaOrari(int iOre, int iMin, int fOre, int fMin);

// A typed quantity or hours as a number (the point is the decimal comma
// unless a comma follows it): blank or no number is 0.
double numeroDigitato(const QString& testo);

// The quantity as the lists show it: "#,##0.00" ("1.234,50").
QString testoQuantita(double quantita);

// The pay of a quantity: unit pay times the quantity rounded once to the
// cent, plus the share of the takings to four decimals, half away from
// zero; none when either does not fit.
std::optional<Money> importoPresenza(Money compenso, double quantita, Money incassato, double percentuale);

}  // namespace brivanto
