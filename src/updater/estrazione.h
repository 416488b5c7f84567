#pragma once

#include <QString>
#include <QStringList>

#include "esito.h"

namespace brivanto {

class ArchivioZip;

// The most the files of one package may take once unpacked.
inline constexpr qint64 limiteEstrazione = qint64(1) << 30;

// Unpacks a release package into `cartella` (made anew), flat: every file
// under its own name, without the folders it is stored in. The archive is
// refused whole, before anything is written, when an entry has an absolute
// path or climbs out with "..", is a symbolic link or encrypted, when two
// files share a name, when a file is not among `ammessi` (the names the
// signed manifest lists), or when the files together exceed `limite` bytes.
// The names unpacked, or the reason.
Esito<QStringList> estraiPacchetto(ArchivioZip& zip, const QString& archivio, const QString& cartella,
                                   const QStringList& ammessi, qint64 limite = limiteEstrazione);

}  // namespace brivanto
