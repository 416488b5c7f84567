#pragma once

#include <QString>
#include <system_error>

#include "esito.h"

namespace brivanto {

// The data folder: $BRIVANTO_DIR when set, else ~/Brivanto. Fails when
// neither BRIVANTO_DIR nor HOME says where it is.
Esito<QString> cartellaDati();

// Creates the data folder where it is missing and makes sure the program
// can write in it, with a hidden probe file removed at once; the reason, in
// Italian, when it cannot. The probes of checks killed half way, untouched
// for ten minutes, go with it.
EsitoSemplice preparaCartellaDati(const QString& cartella);

// What a file-system error means, in Italian ("permesso negato"); one not
// listed gives its number ("errore di sistema 71").
QString descriviErroreFile(std::error_code errore);

// Creates the folder, and those above it, where missing; when it cannot,
// why (descriviErroreFile).
EsitoSemplice creaCartelle(const QString& cartella);

// The folder of the read-only files installed with the program (the page
// templates of the printed forms): share/brivanto beside the folder that
// holds the program, as in the build tree (bin/ and share/brivanto/) and in
// an installation under a prefix.
QString cartellaFileDistribuiti();

// Where a read-only file shipped with the program is read: the copy in the
// data folder when there is one (the user's own, an official form put in
// place of ours), else the one installed with the program.
struct CartelleModelli {
  CartelleModelli(QString dati, QString distribuiti = {}) : dati(std::move(dati)), distribuiti(std::move(distribuiti)) {}
  QString dati, distribuiti;
  // The path of the file named: the data folder's when it is there, else
  // the one an update put beside the program, else the installed one, else
  // the data folder's (the place a message asks the user to put it).
  QString percorso(const QString& nome) const;
};

// Name of the database file inside the data folder.
inline const QString nomeFileDatabase = QStringLiteral("dbApp.db");
// The lock file of the data folder: every running program shares its lock,
// the updater takes it alone for its whole run (see BloccoFile).
inline const QString nomeFileBlocco = QStringLiteral("dbApp.ldb");

}  // namespace brivanto
