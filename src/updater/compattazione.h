#pragma once

#include "esito.h"

namespace brivanto {

class AmbienteDati;

// The file the compacted copy is written to, beside the database.
inline constexpr const char* nomeFileCompattazione = "tmpKVB3.tmp";

// Compacts the SQLite database open in `db`: VACUUM INTO a new file beside
// it with the database's permissions, checked whole by integrity_check,
// then renamed over the database
// while the connection is closed, and the database opened again. The live
// file is never deleted: a failure, or the process dying at any point,
// leaves the old file or the compacted one, whole. A server's database is
// not compacted. The reason when it was not done (the database is then as
// it was, and open again if it could be).
EsitoSemplice compattaDatabase(AmbienteDati& db);

}  // namespace brivanto
