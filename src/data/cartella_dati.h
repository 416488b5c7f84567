#pragma once

#include <QString>

namespace brivanto {

// The data folder: $BRIVANTO_DIR when set, else ~/Brivanto.
QString cartellaDati();

// Name of the database file inside the data folder.
inline const QString nomeFileDatabase = QStringLiteral("dbApp.db");

}  // namespace brivanto
