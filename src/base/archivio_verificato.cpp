#include "archivio_verificato.h"

#include <QFileInfo>

#include "archivio_zip.h"
#include "file_in_sostituzione.h"

namespace brivanto {

EsitoSemplice scriviArchivioVerificato(ArchivioZip& zip, const QString& file, const QString& nomeVoce,
                                       const QString& archivio) {
  // The archive holds the whole database: its owner alone reads it, from
  // its first byte, whether or not one was there before.
  FileInSostituzione nuovo(archivio, FileInSostituzione::Accesso::privato);
  if (!nuovo.creato()) return nuovo.creato();
  EsitoSemplice fatto = zip.crea(nuovo, file, nomeVoce);
  if (fatto) {
    const Esito<QList<VoceZip>> voci = zip.verifica(nuovo.provvisorio());
    const QList<VoceZip> attese = {{nomeVoce, QFileInfo(file).size()}};
    if (!voci)
      fatto = EsitoSemplice::fallito(voci.motivo());
    else if (*voci != attese)
      fatto = EsitoSemplice::fallito(archivio + QStringLiteral(": l'archivio non contiene la copia del database"));
  }
  if (fatto) fatto = nuovo.sostituisci();
  return fatto;
}

}  // namespace brivanto
