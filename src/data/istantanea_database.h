#pragma once

#include <QString>

#include "esito.h"

namespace brivanto {

class AmbienteDati;

// A consistent copy of the open database in one file, taken while the
// program keeps its connection: VACUUM INTO on SQLite (never a copy of the
// live file), pg_dump of the program's schema on PostgreSQL.
struct Istantanea {
  QString file;
  // The name the copy takes inside a backup archive: the database's own
  // file name ("dbApp.db"), or the server database's name + ".sql".
  QString nomeVoce;
};

// Where the copy of this database is written in `cartella`: "dbAppBAK.db" or
// "dbAppBAK.sql".
QString percorsoIstantanea(const AmbienteDati& db, const QString& cartella);

// Writes the copy to percorsoIstantanea() (a leftover there is replaced),
// readable by its owner alone from its first byte; a copy that fails is
// not left there.
// Fails with the reason: the engine's error and the statement, or what
// pg_dump said.
Esito<Istantanea> istantaneaDatabase(AmbienteDati& db, const QString& cartella);

}  // namespace brivanto
