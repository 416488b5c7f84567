#pragma once

#include <QString>

#include "esito.h"

namespace brivanto {

// Makes a file's contents last: on disk before anything relies on them.
EsitoSemplice sincronizzaFile(const QString& file);
// Makes the renames and new names of a folder last.
EsitoSemplice sincronizzaCartella(const QString& cartella);

}  // namespace brivanto
