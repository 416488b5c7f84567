// How long the zip backup of the large demo data takes (1,250 collaborators,
// 5,000 contracts): the copy of the database, the archive, its check.
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "cartella_dati.h"
#include "contesto_di_prova.h"
#include "copia_sicurezza.h"
#include "dati_demo.h"
#include "finestra_registrata.h"

namespace {

using namespace brivanto;

void Backup(benchmark::State& stato) {
  QTemporaryDir cartella;
  if (!demo::generaDatiDemo(cartella.path(), demo::grande)) std::abort();
  test::ContestoDiProva c(cartella.path(), 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (!c.db.apri(cartella.filePath(nomeFileDatabase))) std::abort();
  test::FinestraRegistrata finestra;
  for (auto _ : stato)
    if (CopiaSicurezza(c.contesto(), finestra).eseguiBackup(true, false) != EsitoBackup::riuscito)
      stato.SkipWithError("backup non riuscito");
  const QString archivio =
      cartella.filePath(QStringLiteral("Bak/") + nomeArchivio(QString(), QDate::currentDate()));
  stato.counters["database_MB"] = double(QFileInfo(cartella.filePath(nomeFileDatabase)).size()) / 1e6;
  stato.counters["archivio_MB"] = double(QFileInfo(archivio).size()) / 1e6;
}

BENCHMARK(Backup)->Unit(benchmark::kMillisecond);

}  // namespace
