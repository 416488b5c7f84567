#include "archivio_verificato.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "archivio_zip.h"
#include "cartella_dati.h"

namespace brivanto {

EsitoSemplice sostituisciFile(const QString& origine, const QString& destinazione) {
  std::error_code errore;
  std::filesystem::rename(QFile::encodeName(origine).toStdString(), QFile::encodeName(destinazione).toStdString(),
                          errore);
  if (!errore) return riuscito();
  return EsitoSemplice::fallito(destinazione + QStringLiteral(": ") + descriviErroreFile(errore));
}

EsitoSemplice scriviArchivioVerificato(ArchivioZip& zip, const QString& file, const QString& nomeVoce,
                                       const QString& archivio) {
  const QString nuovo = archivio + QStringLiteral(".%1.nuovo").arg(QCoreApplication::applicationPid());
  QFile::remove(nuovo);
  EsitoSemplice fatto = zip.crea(nuovo, file, nomeVoce);
  if (fatto) {
    const Esito<QList<VoceZip>> voci = zip.verifica(nuovo);
    const QList<VoceZip> attese = {{nomeVoce, QFileInfo(file).size()}};
    if (!voci)
      fatto = EsitoSemplice::fallito(voci.motivo());
    else if (*voci != attese)
      fatto = EsitoSemplice::fallito(archivio + QStringLiteral(": l'archivio non contiene la copia del database"));
  }
  if (fatto) fatto = sostituisciFile(nuovo, archivio);
  if (!fatto) QFile::remove(nuovo);
  return fatto;
}

}  // namespace brivanto
