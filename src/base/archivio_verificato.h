#pragma once

#include <QString>

#include "esito.h"

namespace brivanto {

class ArchivioZip;

// Packs `file` into the archive `archivio` as its one entry `nomeVoce`: the
// archive is written beside its place, read back whole (the entry, its CRC
// and its size), and only then put in place of any archive of that name.
// It is private to its owner (0600) from its first byte. On failure nothing
// new is left behind and the old archive stays.
EsitoSemplice scriviArchivioVerificato(ArchivioZip& zip, const QString& file, const QString& nomeVoce,
                                       const QString& archivio);

}  // namespace brivanto
