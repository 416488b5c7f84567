#pragma once

#include <QString>
#include <optional>

#include "dialetto.h"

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
std::optional<ConfigurazioneDatabase> configurazioneDaURI(const QString& uri, QString& errore);

// A database named by one line of text: a connection URI or a SQLite file.
std::optional<ConfigurazioneDatabase> configurazioneDaTesto(const QString& testo, QString& errore);

// The database of this PC: the URI in BRIVANTO_DB, else the one in the
// file "database.conf" of the data folder, else the SQLite file there.
std::optional<ConfigurazioneDatabase> configurazioneDatabase(const QString& cartellaDati, QString& errore);

inline const QString nomeFileConnessione = QStringLiteral("database.conf");

}  // namespace brivanto
