#pragma once

#include "esito.h"

namespace brivanto {

class AmbienteDati;

// What keeps an update apart from the programs at work on a PostgreSQL
// server, which the PCs of a club share: every running program holds this
// lock of its schema shared, the updater holds it alone for its whole run.
// It is the connection's own and ends with it, so a PC that crashed holds
// nothing. On SQLite the lock file of the data folder does this job and
// there is nothing to take here (true).
// True when taken; false when another connection holds it in the other
// mode; the reason when the server could not be asked.
Esito<bool> bloccoServer(AmbienteDati& db, bool esclusivo);

}  // namespace brivanto
