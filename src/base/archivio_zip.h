#pragma once

#include <QList>
#include <QString>

#include "esito.h"

namespace brivanto {

// One entry of a zip archive: its name and its uncompressed size in bytes.
struct VoceZip {
  QString nome;
  qint64 dimensione = 0;

  bool operator==(const VoceZip&) const = default;
};

// Zip archives: the backups of the database and the update program's
// release archives. The program uses it through this port; the adapter on
// libzip lives in platform.
class ArchivioZip {
 public:
  virtual ~ArchivioZip() = default;
  // Writes a new archive at `archivio` holding the file `file` compressed
  // under the name `nomeVoce`. An existing file at `archivio` is an error,
  // never appended to. On failure nothing is left at `archivio`.
  virtual EsitoSemplice crea(const QString& archivio, const QString& file, const QString& nomeVoce) = 0;
  // Reads every entry through to its end, checking its CRC and its size:
  // the entries, or why the archive is not sound.
  virtual Esito<QList<VoceZip>> verifica(const QString& archivio) = 0;
  // Writes the entry `nomeVoce` of the archive to the file `destinazione`,
  // checking its CRC.
  virtual EsitoSemplice estrai(const QString& archivio, const QString& nomeVoce, const QString& destinazione) = 0;
};

}  // namespace brivanto
