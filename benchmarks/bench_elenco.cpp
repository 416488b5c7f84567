// How long the main window's contract list takes to fill from the large demo
// data (5,000 contracts, one row a qualification row): every contract, and
// with a centre filter, each read and put in the list's model, the median
// of twenty rounds. Each must stay well under a tenth of a second.
//
// Usage: bench_elenco [--size N] [DEMO_FOLDER]: N rounds in place of 20.
// DEMO_FOLDER holds the large demo data ("genera_dati_demo <folder>
// --grande"); its database is copied first. Without it the data are made
// anew (about half a minute).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "dati_bench.h"
#include "elenco_contratti.h"
#include "interazione.h"
#include "memoria_processo.h"
#include "misure.h"
#include "modello_contratti.h"

namespace {

using namespace brivanto;

class Muta final : public Interazione, public AzioniProgramma {
 public:
  void messaggio(const QString&, const QString&, Icona) override {}
  bool domanda(const QString&, const QString&, Icona, bool) override { return false; }
  bool avviaAggiornatore() override { return false; }
  void apri(const QUrl&) override {}
  void terminaSubito(int, const QString&) override {}
};

// The milliseconds of each round of filling the list with the filters, and its rows.
std::pair<std::vector<double>, qsizetype> riempi(AmbienteDati& db, const FiltriContratti& filtri, int giri) {
  ElencoContratti elenco(db);
  ModelloContratti modello(colonneElenco(), 9);
  const LettoreElenco lettore{QDate(2026, 12, 14), {}, {}, true, Money::daEuro(10000)};
  std::vector<double> ms;
  qsizetype righe = 0;
  for (int i = 0; i < giri; ++i) {
    QElapsedTimer t;
    t.start();
    ElencoLetto e = elenco.visContratti(filtri, lettore, true, {});
    righe = e.righe.size();
    modello.imposta(std::move(e.righe));
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  return {ms, righe};
}

}  // namespace

int main(int argc, char* argv[]) {
  tieniMemoriaLiberata();
  const int giri = misure::dimensione(argc, argv, 20);
  QCoreApplication app(argc, argv);
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, dati)) return 1;
  Muta muta;
  AmbienteDati db(muta, muta);
  if (!db.apri(QDir(dati).filePath(nomeFileDatabase))) return 1;
  FiltriContratti tutti;
  tutti.stato = StatoContratto::tutti;
  FiltriContratti centro = tutti;
  centro.idCentro = 2;
  const auto [msTutti, righeTutti] = riempi(db, tutti, giri);
  const auto [msCentro, righeCentro] = riempi(db, centro, giri);
  std::printf("contract list, median of %d rounds: every contract %lld rows, one centre %lld rows\n", giri,
              static_cast<long long>(righeTutti), static_cast<long long>(righeCentro));
  misure::stampaMisura("elenco di tutti i contratti", msTutti, "ms", 100);
  misure::stampaMisura("elenco di un centro", msCentro, "ms", 100);
  return righeTutti > 0 && righeCentro > 0 ? 0 : 1;
}
