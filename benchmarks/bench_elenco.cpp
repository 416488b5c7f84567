// How long the main window's contract list takes to fill from the large demo
// data (5,000 contracts, one row a qualification row): every contract, and
// with a centre filter. Each must stay well under a tenth of a second.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "ambiente_dati.h"
#include "cartella_dati.h"
#include "dati_demo.h"
#include "elenco_contratti.h"
#include "interazione.h"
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

struct DatiGrandi {
  DatiGrandi() {
    if (!demo::generaDatiDemo(cartella.path(), demo::grande)) std::abort();
    if (!db.apri(cartella.filePath(nomeFileDatabase))) std::abort();
  }
  QTemporaryDir cartella;
  Muta muta;
  AmbienteDati db{muta, muta};
};

DatiGrandi& dati() {
  static DatiGrandi d;
  return d;
}

void riempi(benchmark::State& stato, const FiltriContratti& filtri) {
  ElencoContratti elenco(dati().db);
  ModelloContratti modello(colonneElenco(), 9);
  const LettoreElenco lettore{QDate(2026, 12, 14), {}, {}, true, Money::daEuro(10000)};
  qsizetype righe = 0;
  for (auto _ : stato) {
    ElencoLetto e = elenco.visContratti(filtri, lettore, true, {});
    righe = e.righe.size();
    modello.imposta(std::move(e.righe));
  }
  stato.counters["righe"] = double(righe);
}

void TuttiIContratti(benchmark::State& stato) {
  FiltriContratti f;
  f.stato = StatoContratto::tutti;
  riempi(stato, f);
}

void UnCentro(benchmark::State& stato) {
  FiltriContratti f;
  f.stato = StatoContratto::tutti;
  f.idCentro = 2;
  riempi(stato, f);
}

BENCHMARK(TuttiIContratti)->Unit(benchmark::kMillisecond);
BENCHMARK(UnCentro)->Unit(benchmark::kMillisecond);

}  // namespace
