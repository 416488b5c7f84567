#include <QApplication>
#include <QDir>
#include <QFile>

#include "archivio_zip_libzip.h"
#include "avvio_curl.h"
#include "avvio_programma.h"
#include "cartella_dati.h"
#include "cliente_http_curl.h"
#include "frm_live_update.h"
#include "interazione_widget.h"
#include "memoria_processo.h"
#include "orologio.h"
#include "postazione.h"
#include "riporta_errore.h"
#include "sessione.h"
#include "versione_programma.h"

namespace {

// Seconds a request may go without a byte.
constexpr int attesaRete = 60;

QString chiaveRilascio() {
  QFile file(QStringLiteral(":/chiave_rilascio.pub"));
  return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

}  // namespace

// ZEMOliveUpdate: one update of the Brivanto installed beside it, then the
// process ends. The words of the command line are read as one text.
int main(int argc, char* argv[]) {
  using namespace brivanto;
  const CurlDelProgramma curl;
  tieniMemoriaLiberata();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZEMOliveUpdate"));
  const Esito<QString> dati = cartellaDati();
  if (!dati) {
    riportaErrore(dati.motivo());
    return 1;
  }
  Sessione sessione;
  InterazioneWidget interazione;
  AzioniDesktop azioni(sessione, interazione);
  ClienteHttpCurl http(attesaRete);
  ArchivioZipLibzip zip;
  OrologioDiSistema orologio;
  PostazioneDiSistema postazione;
  const ImpiantoLiveUpdate impianto{QCoreApplication::applicationDirPath(), *dati,
                                    QCoreApplication::arguments().mid(1).join(u' '), versioneProgramma(),
                                    chiaveRilascio()};
  const PortiLiveUpdate porti{http, zip, interazione, azioni, orologio, postazione, avviaProgramma};
  FrmMAIN finestra(impianto, porti);
  if (!finestra.avvia()) return 1;
  return finestra.esegui();
}
