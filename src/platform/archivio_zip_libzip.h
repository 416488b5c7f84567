#pragma once

#include "archivio_zip.h"

namespace brivanto {

// Zip archives through libzip (deflate, zip64 where a file needs it).
class ArchivioZipLibzip final : public ArchivioZip {
 public:
  EsitoSemplice crea(FileInSostituzione& archivio, const QString& file, const QString& nomeVoce) override;
  Esito<QList<VoceZip>> verifica(const QString& archivio) override;
  Esito<QList<VoceArchivio>> elenca(const QString& archivio) override;
  EsitoSemplice estrai(const QString& archivio, const QString& nomeVoce, const QString& destinazione) override;
};

}  // namespace brivanto
