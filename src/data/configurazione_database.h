#pragma once

#include <QString>

#include "dialetto.h"
#include "esito.h"

namespace brivanto {

// Where the database is: the SQLite file of the data folder, or a
// PostgreSQL server shared by the PCs of a club.
struct ConfigurazioneDatabase {
  dialetto::Motore motore = dialetto::Motore::sqlite;
  QString fileSqlite;
  QString host;
  int porta = 5432;
  QString utente;
  QString password;
  QString nomeDatabase;
  QString opzioni;              // further connection options, "chiave=valore;..."
  QStringList parametriServer;  // settings of the session, "-cnome=valore"

  static ConfigurazioneDatabase sqlite(const QString& file);
  // For messages and the trace log: never the password.
  QString descrizione() const;
};

// A PostgreSQL connection URI: postgresql://utente:password@host:porta/database?opzione=valore
Esito<ConfigurazioneDatabase> configurazioneDaURI(const QString& uri);

// A database named by one line of text: a connection URI or a SQLite file.
Esito<ConfigurazioneDatabase> configurazioneDaTesto(const QString& testo);

// The database of this PC: the URI in BRIVANTO_DB, else the one in the
// file "database.conf" of the data folder, else the SQLite file there. A
// wrong address fails with a reason that names where it was written.
Esito<ConfigurazioneDatabase> configurazioneDatabase(const QString& cartellaDati);

inline const QString nomeFileConnessione = QStringLiteral("database.conf");

}  // namespace brivanto
