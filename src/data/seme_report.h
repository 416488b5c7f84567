#pragma once

#include <QSqlDatabase>

#include "esito.h"

namespace brivanto {

// The built-in report models, one row per report number 1 to 22, their
// titles as the reports window lists them. Written when the models' table
// is created; runs inside the caller's transaction. Fails with the reason
// when a row was refused.
EsitoSemplice caricaModelliReport(QSqlDatabase db);

// The field catalogue of the personal reports as the program ships it.
// Written when the catalogue's table is created; runs inside the caller's
// transaction.
EsitoSemplice caricaCampiReport(QSqlDatabase db);

}  // namespace brivanto
