// How long the main window's contract list takes to fill from the large demo
// data (5,000 contracts, one row a qualification row): every contract, with
// a centre filter, the free-text search of a part of a surname, and that of
// one collaborator's surname and name (a few rows, read without the rest of
// the club), each read and put in the list's model, the median of twenty
// rounds. Each must stay well under a tenth of a second.
//
// Usage: bench_elenco [--size N] [DEMO_FOLDER]: N rounds in place of 20.
// DEMO_FOLDER holds the large demo data ("genera_dati_demo <folder>
// --grande"); its database is copied first. Without it the data are made
// anew (about half a minute). With BRIVANTO_DB naming a PostgreSQL
// database that "genera_dati_demo" filled under the same variable, the
// list is read from that server.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "configurazione_database.h"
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
  const bool server = !qEnvironmentVariable("BRIVANTO_DB").trimmed().isEmpty();
  if (!server && !preparaDatiDemo(argc, argv, dati)) return 1;
  const Esito<ConfigurazioneDatabase> configurazione = configurazioneDatabase(dati);
  Muta muta;
  AmbienteDati db(muta, muta);
  if (!configurazione || !db.apri(*configurazione)) return 1;
  FiltriContratti tutti;
  tutti.stato = StatoContratto::tutti;
  FiltriContratti centro = tutti;
  centro.idCentro = 2;
  // What a secretary types of a surname: the first three letters of the
  // first collaborator's.
  FiltriContratti ricerca, nominativo;
  QuerySlot primo(db, QStringLiteral("primo"));
  if (!primo.esegui(QStringLiteral("select cognome, nome from dipendenti order by id")) || primo.rs().fine()) return 1;
  const QString cognome = primo.rs().testo(QStringLiteral("cognome"));
  ricerca.testoLibero = cognome.left(3);
  nominativo.testoLibero = cognome + u' ' + primo.rs().testo(QStringLiteral("nome"));
  const auto [msTutti, righeTutti] = riempi(db, tutti, giri);
  const auto [msCentro, righeCentro] = riempi(db, centro, giri);
  const auto [msRicerca, righeRicerca] = riempi(db, ricerca, giri);
  const auto [msNominativo, righeNominativo] = riempi(db, nominativo, giri);
  std::printf("contract list (%s), median of %d rounds: every contract %lld rows, one centre %lld rows, "
              "\"%s\" searched %lld rows, \"%s\" %lld rows\n",
              server ? "PostgreSQL" : "SQLite", giri, static_cast<long long>(righeTutti),
              static_cast<long long>(righeCentro), qPrintable(ricerca.testoLibero),
              static_cast<long long>(righeRicerca), qPrintable(nominativo.testoLibero),
              static_cast<long long>(righeNominativo));
  misure::stampaMisura("elenco di tutti i contratti", msTutti, "ms", 100);
  misure::stampaMisura("elenco di un centro", msCentro, "ms", 100);
  misure::stampaMisura("ricerca libera", msRicerca, "ms", 100);
  misure::stampaMisura("ricerca di un nominativo", msNominativo, "ms", 100);
  return righeTutti > 0 && righeCentro > 0 && righeRicerca > 0 && righeNominativo > 0 ? 0 : 1;
}
