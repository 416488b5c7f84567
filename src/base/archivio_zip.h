#pragma once

#include <QList>
#include <QString>

#include "esito.h"

namespace brivanto {

class FileInSostituzione;

// One entry of a zip archive: its name and its uncompressed size in bytes.
struct VoceZip {
  QString nome;
  qint64 dimensione = 0;

  bool operator==(const VoceZip&) const = default;
};

// One entry of an archive as its central directory describes it, for an
// archive that comes from outside.
struct VoceArchivio {
  QString nome;  // as stored, folders included
  qint64 dimensione = 0;
  bool cartella = false;
  bool collegamento = false;  // a symbolic link
  bool cifrata = false;
};

// Zip archives: the backups of the database and the update program's
// release archives. The program uses it through this port; the adapter on
// libzip lives in platform.
class ArchivioZip {
 public:
  virtual ~ArchivioZip() = default;
  // Writes a new archive into `archivio`, still empty, holding the file
  // `file` compressed under the name `nomeVoce`; the caller puts it in
  // place. Nothing of it is written anywhere else, and it goes into the file
  // as it is compressed: the memory it takes is the same whatever the
  // file's size.
  virtual EsitoSemplice crea(FileInSostituzione& archivio, const QString& file, const QString& nomeVoce) = 0;
  // Reads every entry through to its end, checking its CRC and its size:
  // the entries, or why the archive is not sound.
  virtual Esito<QList<VoceZip>> verifica(const QString& archivio) = 0;
  // The entries as the central directory lists them, without reading them.
  virtual Esito<QList<VoceArchivio>> elenca(const QString& archivio) = 0;
  // Writes the entry `nomeVoce` of the archive to the file `destinazione`,
  // checking its CRC; an entry that holds more bytes than its size says is
  // refused at the first byte too many. The file is replaced only once it
  // is whole and on disk.
  virtual EsitoSemplice estrai(const QString& archivio, const QString& nomeVoce, const QString& destinazione) = 0;
};

}  // namespace brivanto
