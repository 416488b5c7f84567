#include "archivio_verificato.h"

#include <QFileInfo>

#include "archivio_zip.h"
#include "file_in_sostituzione.h"

namespace brivanto {

EsitoSemplice scriviArchivioVerificato(ArchivioZip& zip, const QString& file, const QString& nomeVoce,
                                       const QString& archivio) {
  FileInSostituzione nuovo(archivio);
  if (!nuovo.creato()) return nuovo.creato();
  const QString& scritto = nuovo.scrittoAParte();
  EsitoSemplice fatto = zip.crea(scritto, file, nomeVoce);
  if (fatto) {
    const Esito<QList<VoceZip>> voci = zip.verifica(scritto);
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
