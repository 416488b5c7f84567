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

}  // namespace brivanto
