// How long the zip backup of the large demo data takes (1,250 collaborators,
// 5,000 contracts, a database of about 18 MB): the consistent copy of the
// database, the archive, its reading back; the median of five. The start
// takes it every few days, and the user waits for it: target under 3 s.
//
// Usage: bench_backup [--size N] [DEMO_FOLDER]: N rounds in place of 5.
// DEMO_FOLDER holds the large demo data ("genera_dati_demo <folder>
// --grande"); its database is copied first. Without it the data are made
// anew (about half a minute).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "contesto_di_prova.h"
#include "copia_sicurezza.h"
#include "dati_bench.h"
#include "finestra_registrata.h"
#include "memoria_processo.h"
#include "misure.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  tieniMemoriaLiberata();
  const int giri = misure::dimensione(argc, argv, 5);
  QCoreApplication app(argc, argv);
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, dati)) return 1;
  test::ContestoDiProva c(dati, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (!c.db.apri(QDir(dati).filePath(nomeFileDatabase))) return 1;
  test::FinestraRegistrata finestra;
  std::vector<double> secondi;
  for (int i = 0; i < giri; ++i) {
    QElapsedTimer t;
    t.start();
    if (CopiaSicurezza(c.contesto(), finestra).eseguiBackup(true, false) != EsitoBackup::riuscito) {
      std::fprintf(stderr, "backup failed\n");
      return 1;
    }
    secondi.push_back(double(t.nsecsElapsed()) / 1e9);
  }
  const QString archivio = QDir(dati).filePath(QStringLiteral("Bak/") + nomeArchivio(QString(), QDate::currentDate()));
  std::printf("zip backup, median of %d: database %.1f MB, archive %.1f MB\n", giri,
              double(QFileInfo(QDir(dati).filePath(nomeFileDatabase)).size()) / 1e6,
              double(QFileInfo(archivio).size()) / 1e6);
  misure::stampaMisura("backup", secondi, "s", 3);
  return 0;
}
