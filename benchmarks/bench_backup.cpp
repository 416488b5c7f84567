// How long the zip backup of the large demo data takes (1,250 collaborators,
// 5,000 contracts, a database of about 18 MB): the consistent copy of the
// database, the archive, its reading back; the median of five. The start
// takes it every few days, and the user waits for it: target under 3 s.
//
// Then how much memory it takes as the database grows: the peak resident
// memory of a child process that backs up the demo data grown sixteen
// times (its tables copied over and over, as a club's many years: about
// 330 MB), and of one that backs up the same grown thirty-two times, each
// round both (three rounds). Both are larger than what SQLite's page caches
// hold at most (64 MB for reading the database, as much for writing its
// copy, which the archive may take again once freed), so the peak's growth
// from the one to the other is what the backup takes for the database's
// size: it should stay under 8 MB (an archive held in memory grows it by
// the archive's size).
//
// Usage: bench_backup [--size N] [--volte K] [DEMO_FOLDER]: N rounds of the
// time in place of 5; the databases grown K and 2K times in place of 16 and
// 32.
// DEMO_FOLDER holds the large demo data ("genera_dati_demo <folder>
// --grande"); its database is copied first. Without it the data are made
// anew (about half a minute).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "contesto_di_prova.h"
#include "copia_sicurezza.h"
#include "dati_bench.h"
#include "finestra_registrata.h"
#include "memoria_processo.h"
#include "misure.h"

namespace {

using namespace brivanto;

constexpr int giriMemoria = 3;
constexpr double obiettivoMemoria = 8;  // MB, the peak's growth

qint64 dimensioneDatabase(const QString& dati) { return QFileInfo(QDir(dati).filePath(nomeFileDatabase)).size(); }

// The database of `dati` copied into the folder of `c`, opened there and
// grown to `volte` its size: each of its tables copied into a new one,
// again and again.
bool ingrandito(const QString& dati, test::ContestoDiProva& c, int volte) {
  const QString cartella = c.sessione.cartellaProgramma;
  if (!QDir().mkpath(cartella) ||
      !QFile::copy(QDir(dati).filePath(nomeFileDatabase), QDir(cartella).filePath(nomeFileDatabase)) ||
      !c.db.apri(QDir(cartella).filePath(nomeFileDatabase)))
    return false;
  QStringList tabelle;
  QSqlQuery elenco(c.db.connessione());
  if (!elenco.exec(QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite%'")))
    return false;
  while (elenco.next()) tabelle << elenco.value(0).toString();
  QuerySlot q(c.db, QStringLiteral("ingrandisci"));
  const qint64 obiettivo = dimensioneDatabase(dati) * volte;
  for (int copia = 1; dimensioneDatabase(cartella) < obiettivo; ++copia)
    for (const QString& t : tabelle)
      if (!q.esegui(QStringLiteral("create table \"copia%1_%2\" as select * from \"%2\"").arg(copia).arg(t)))
        return false;
  return true;
}

// A forced backup of the data open in `c`; false, after saying so, when it
// failed.
bool backup(test::ContestoDiProva& c) {
  test::FinestraRegistrata finestra;
  if (CopiaSicurezza(c.contesto(), finestra).eseguiBackup(true, false) == EsitoBackup::riuscito) return true;
  std::fprintf(stderr, "backup failed\n");
  return false;
}

// The archive the last backup of `dati` made, the newest of its Bak folder
// (one made in a child process too, and one of a run that crossed
// midnight), in MB.
double archivioMB(const QString& dati) {
  const QFileInfoList archivi =
      QDir(QDir(dati).filePath(QStringLiteral("Bak"))).entryInfoList({QStringLiteral("*.zip")}, QDir::Files, QDir::Time);
  return archivi.isEmpty() ? 0 : double(archivi.first().size()) / 1e6;
}

// The peak memory of a child process that backs up the data of `c`, in MB;
// below 0 when the backup failed.
double piccoBackupMB(test::ContestoDiProva& c) {
  const long kb = misure::piccoMemoriaKb([&] {
    if (!backup(c)) _exit(1);
  });
  return kb < 0 ? -1 : double(kb) / 1024;
}

}  // namespace

int main(int argc, char* argv[]) {
  tieniMemoriaLiberata();
  const int giri = misure::dimensione(argc, argv, 5);
  // The smaller grown database, times the demo's; the larger twice that.
  const int volte = misure::dimensione(argc, argv, 16, "--volte");
  QCoreApplication app(argc, argv);
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, dati)) return 1;
  test::ContestoDiProva c(dati, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (!c.db.apri(QDir(dati).filePath(nomeFileDatabase))) return 1;
  std::vector<double> secondi;
  for (int i = 0; i < giri; ++i) {
    QElapsedTimer t;
    t.start();
    if (!backup(c)) return 1;
    secondi.push_back(double(t.nsecsElapsed()) / 1e9);
  }
  std::printf("zip backup, median of %d: database %.1f MB, archive %.1f MB\n", giri,
              double(dimensioneDatabase(dati)) / 1e6, archivioMB(dati));
  misure::stampaMisura("backup", secondi, "s", 3);

  const QString minore = lavoro.filePath(QStringLiteral("minore")), maggiore = lavoro.filePath(QStringLiteral("maggiore"));
  test::ContestoDiProva m(minore, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  test::ContestoDiProva g(maggiore, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (!ingrandito(dati, m, volte) || !ingrandito(dati, g, 2 * volte)) {
    std::fprintf(stderr, "the grown databases could not be made\n");
    return 1;
  }
  std::vector<double> picchiMinori, picchiMaggiori, crescite;
  for (int i = 0; i < giriMemoria; ++i) {
    const double piccoMinore = piccoBackupMB(m), piccoMaggiore = piccoBackupMB(g);
    if (piccoMinore < 0 || piccoMaggiore < 0) return 1;
    picchiMinori.push_back(piccoMinore);
    picchiMaggiori.push_back(piccoMaggiore);
    // A lower peak for the larger database is no growth.
    crescite.push_back(std::max(0.0, piccoMaggiore - piccoMinore));
  }
  std::printf("peak memory of a backup, median of %d: %.1f MB for a database of %.1f MB (archive %.1f MB), "
              "%.1f MB for %.1f MB (archive %.1f MB)\n",
              giriMemoria, misure::mediana(picchiMinori), double(dimensioneDatabase(minore)) / 1e6,
              archivioMB(minore), misure::mediana(picchiMaggiori), double(dimensioneDatabase(maggiore)) / 1e6,
              archivioMB(maggiore));
  misure::stampaMisura("crescita del picco di memoria", crescite, "MB", obiettivoMemoria);
  return 0;
}
