#pragma once

#include <QString>
#include <system_error>

#include "esito.h"

namespace brivanto {

// The data folder: $BRIVANTO_DIR when set, else ~/Brivanto. Fails when
// neither BRIVANTO_DIR nor HOME says where it is.
Esito<QString> cartellaDati();

// Creates the data folder where it is missing and makes sure the program
// can write in it; the reason, in Italian, when it cannot.
EsitoSemplice preparaCartellaDati(const QString& cartella);

// What a file-system error means, in Italian ("permesso negato").
QString descriviErroreFile(std::error_code errore);

// Name of the database file inside the data folder.
inline const QString nomeFileDatabase = QStringLiteral("dbApp.db");
// The lock file of the data folder: every running program shares its lock,
// the updater takes it alone for its whole run (see BloccoFile).
inline const QString nomeFileBlocco = QStringLiteral("dbApp.ldb");

}  // namespace brivanto
