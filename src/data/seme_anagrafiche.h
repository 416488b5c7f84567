#pragma once

#include <QSqlDatabase>
#include <QString>

#include "esito.h"

namespace brivanto {

// Fills the catalogues of a new database: regions, provinces, comuni with
// their cadastral codes, foreign states, and the fixed rows every list needs
// (contract types, units of compensation, the site "UNICA", the cost centre
// "non definito", the discipline "generica"). Runs inside the caller's
// transaction. Fails with the reason when a row was refused.
EsitoSemplice caricaSemeAnagrafiche(QSqlDatabase db);

// The built-in qualifications, by the ids the program names: 1 to 5 the
// standard roles of sports and administrative contracts, 6 "Forfait" of the
// flat-rate ones. Adds those the database lacks, with their ids, and leaves
// the rows it has as they are; runs inside the caller's transaction. How
// many rows were added, or the reason a row was refused.
Esito<int> completaQualificheFisse(QSqlDatabase db);

// The years whose IRPEF rates of amateur sports compensations ship with the
// database: 23 % in both brackets (to the first IRPEF band's rate, art. 25
// L. 133/1999) from the first year the program computes to its release's.
inline constexpr int primoAnnoAliquote = 2000;
inline constexpr int ultimoAnnoAliquote = 2026;

// Adds the IRPEF rates of each shipped year that has no row at all, and
// leaves every row the database has as it is; runs inside the caller's
// transaction. How many years were added, or the reason a row was refused.
Esito<int> completaAliquoteIRPEF(QSqlDatabase db);

// How many rows the two completions above would add, read without writing
// anything; the reason when the tables could not be read.
Esito<int> righeFisseMancanti(QSqlDatabase db);

}  // namespace brivanto
