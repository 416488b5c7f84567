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

}  // namespace brivanto
