// ZEMOliveUpdate's update run in a process of its own, as the program runs
// it but with a window that shows nothing and every question answered No:
//   aggiornatore_di_prova <cartella programma> <cartella dati> <riga del log>
// It dies at once (exit code 9, nothing cleaned up) right after writing the
// given line to its log, as a process killed there would.
#include <QCoreApplication>
#include <cstdlib>

#include "archivio_zip_libzip.h"
#include "cliente_http_curl.h"
#include "impianto_prova.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  using namespace brivanto::test;
  QCoreApplication app(argc, argv);
  const QStringList arg = app.arguments();
  if (arg.size() != 4) return 64;
  FinestraLiveUpdateRegistrata finestra;
  RegistroInterazione interazione;
  AzioniRegistrate azioni;
  ClienteHttpCurl http(10);
  ArchivioZipLibzip zip;
  OrologioFisso orologio(QDateTime(QDate(2020, 3, 5), QTime(10, 15, 2)));
  PostazioneFissa postazione(4242, QStringLiteral("UFFICIO 2"));
  LiveUpdate live({arg[1], arg[2], {}, QStringLiteral("3.00.000"), chiavePubblicaProva()},
                  {http, zip, interazione, azioni, orologio, postazione, [](const QString&) { return riuscito(); }}, finestra);
  live.log().eco = [fine = arg[3]](const QString& riga) {
    if (riga == fine) std::_Exit(9);
  };
  if (!live.avvia()) return 2;
  return live.CmdAGGIORNA_Click();
}
