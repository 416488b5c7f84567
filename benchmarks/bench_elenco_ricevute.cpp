// How fast the receipts screen lists a month of the large demo data: 1,000
// sports contracts of one centre in force in March 2026, with attendance on
// every row and web amounts on every third one, and the surcharge tables of
// national size (every comune, three bands, four years: see
// addizionaliNazionali).
// Prints the milliseconds from "Visualizza" to the filled table (the
// listing with its pre-fill, then the model), best and median of five, and
// the seconds of storing every listed contract through the screen, listing
// again included: on data where no receipt paid after the day asks whether
// to go on (the later receipts retired), and apart on the same data with
// them, where every contract asks (answered yes; each question commits the
// batch first, and the user's answer takes longer than the run). Each
// storing figure is the median of five rounds, each on a fresh copy of its
// data, the two kinds of data in turn.
// Targets: under 200 ms for 1,000 contracts; storing under 1 s, and under
// 3 s where 935 contracts ask (each question commits the batch, a sync of
// the disk each).
//
// Usage: bench_elenco_ricevute [--size N] [DEMO_FOLDER]. DEMO_FOLDER holds the large
// demo data ("genera_dati_demo <folder> --grande"); its database is copied
// first. Without it the data are made anew (about half a minute). With
// BRIVANTO_DB naming a PostgreSQL database that "genera_dati_demo --grande"
// filled under the same variable, every copy is a database on that server.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "cartella_dati.h"
#include "contesto_di_prova.h"
#include "dati_bench.h"
#include "misure.h"
#include "elenco_ricevute.h"
#include "modello_elenco_ricevute.h"

namespace {

using namespace brivanto;

int contrattiDelMese = 1000;  // or the N of --size N

// The month still to pay of centre 1: the first 1,000 contracts of the
// data made sports ones of that centre paid gross and in force all 2026,
// the centre's others ended before; their receipts of the month retired,
// attendance on every row, a web amount on every third.
bool preparaMese(AmbienteDati& db) {
  QuerySlot q(db, QStringLiteral("preparazione"));
  const QString scelti =
      QStringLiteral("select id from contratti where deleted = 0 and IDtipoContratto <> 3 order by id limit %1")
          .arg(contrattiDelMese);
  const QString righe = QStringLiteral("select qualContr.id from qualContr join contratti on contratti.id = "
                                       "qualContr.idContratto where contratti.idCentro = 1");
  return q.esegui(QStringLiteral("update contratti set dataFineEFF = '2025-12-31' where idCentro = 1")) &&
         q.esegui(QStringLiteral("update contratti set idCentro = 1, IDtipoContratto = 1, compLordo = 1, inizio = "
                                 "'2026-01-01', dataFineEFF = '2026-12-31' where id in (") +
                    scelti + u')') &&
         q.esegui(QStringLiteral("update ricevute set deleted = 1 where annoRif = 2026 and numMeseRif = 3")) &&
         q.esegui(QStringLiteral("delete from presenze")) &&
         q.esegui(QStringLiteral("insert into presenze (idDip, idCentro, idQualContr, giorno, totale, unitaMisura) "
                                 "select contratti.idDip, contratti.idCentro, qualContr.id, '2026-03-0' || d.g, 1.5, 'hh' "
                                 "from qualContr join contratti on contratti.id = qualContr.idContratto, "
                                 "(select 2 as g union all select 4 union all select 6) d where qualContr.id in (") +
                    righe + u')') &&
         q.esegui(QStringLiteral("insert into compensiWEB (anno, mese, idQualContr, importo, rimborso) select 2026, 3, "
                                 "id, 2000000, 0 from qualContr where id % 3 = 0 and id in (") +
                    righe + u')');
}

// The receipts paid after the payment day of the run are retired, so none
// asks whether to go on.
bool senzaRicevuteSuccessive(AmbienteDati& db) {
  QuerySlot q(db, QStringLiteral("preparazione"));
  return q.esegui(QStringLiteral("update ricevute set deleted = 1 where dataPag > '2026-04-10'"));
}

FiltriRicevute filtriDelMese() {
  FiltriRicevute f;
  f.anno = 2026;
  f.mese = 3;
  f.idCentro = 1;
  f.siglaCentro = QStringLiteral("CS1");
  f.idTipoContratto = 1;
  f.dataPag = QStringLiteral("10/04/2026");
  return f;
}

// Storing every listed contract through the screen: the receipts stored,
// the questions asked and the seconds.
struct Memorizzazione {
  qint64 ricevute = 0, domande = 0;
  double secondi = 0, processore = 0;
};

constexpr int giri = 5;

// A copy of the database of `da` in the folder `a`, made anew.
bool copia(const QString& da, const QString& a) {
  QDir(a).removeRecursively();
  return bench::copiaDatiDemo(da, a);
}

bool apri(test::ContestoDiProva& c, const QString& cartella) {
  c.impostazioni.opzCompensiWeb = 1;
  c.impostazioni.opzPagPref = QStringLiteral("B");
  return bench::apriDatiDemo(c.db, cartella);
}

Memorizzazione memorizza(test::ContestoDiProva& c, ElencoRicevute& elenco, const FiltriRicevute& f) {
  c.interazione.risposte = QList<bool>(5 * elenco.contratti() + 5, true);
  c.interazione.voci.clear();
  QElapsedTimer t;
  t.start();
  const double cpu = misure::secondiProcessore();
  const EsitoMemorizzazione e = elenco.memorizza(f.dataPag, QString());
  const double secondi = double(t.nsecsElapsed()) / 1e9;
  qint64 domande = 0;
  for (const auto& v : c.interazione.voci) domande += v.domanda ? 1 : 0;
  return {qint64(e.idMemorizzate.size()), domande, secondi, misure::secondiProcessore() - cpu};
}

// The prepared month of the demo data in `dati`, copied to `cartella`,
// with or without the receipts paid after the run's payment day.
bool preparaCopia(const QString& dati, const QString& cartella, bool senzaSuccessive) {
  if (!copia(dati, cartella)) return false;
  test::ContestoDiProva c(cartella, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  return bench::apriDatiDemo(c.db, cartella) && preparaMese(c.db) &&
         addizionaliNazionali(c.db, 2026) >= 0 && (!senzaSuccessive || senzaRicevuteSuccessive(c.db));
}

// The listing's milliseconds, round by round, on the prepared data in
// `cartella`; empty when it was refused.
std::vector<double> elenca(const QString& cartella, const FiltriRicevute& f) {
  test::ContestoDiProva c(cartella, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (!apri(c, cartella)) return {};
  ElencoRicevute elenco(c.contesto());
  ModelloElencoRicevute modello(elenco, true);
  std::vector<double> ms;
  for (int giro = 0; giro < giri; ++giro) {
    c.interazione.risposte = {true};
    QElapsedTimer t;
    t.start();
    const bool fatto = bool(elenco.visualizza(f));
    modello.ricarica();
    if (!fatto) return {};
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::printf("listing: %d contracts (%lld rows, %d lines of the table), %.1f ms best\n", elenco.contratti(),
              qlonglong(elenco.righe().size()), modello.rowCount(), *std::min_element(ms.begin(), ms.end()));
  return ms;
}

// A storing round through the screen on a fresh copy of the prepared data
// in `base`; none stored when the listing was refused.
Memorizzazione memorizzaSuCopia(const QString& base, const QString& cartella, const FiltriRicevute& f) {
  if (!copia(base, cartella)) return {};
  test::ContestoDiProva c(cartella, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (!apri(c, cartella)) return {};
  ElencoRicevute elenco(c.contesto());
  c.interazione.risposte = {true};
  if (!elenco.visualizza(f)) return {};
  return memorizza(c, elenco, f);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  contrattiDelMese = misure::dimensione(argc, argv, contrattiDelMese);
  QApplication app(argc, argv);
  const bench::CopieSulServer copie;
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  const QString senzaDomande = lavoro.filePath(QStringLiteral("senza")), conDomande = lavoro.filePath(QStringLiteral("con"));
  if (!preparaDatiDemo(argc, argv, dati) || !preparaCopia(dati, senzaDomande, true) ||
      !preparaCopia(dati, conDomande, false)) {
    std::fprintf(stderr, "no month to list\n");
    return 1;
  }
  const FiltriRicevute f = filtriDelMese();
  const std::vector<double> elenco = elenca(senzaDomande, f);
  if (elenco.empty()) {
    std::fprintf(stderr, "listing refused\n");
    return 1;
  }
  // The two kinds of data in turn, each round on fresh copies, so that a
  // busy moment of the machine weighs on both.
  std::vector<double> senza, con;
  Memorizzazione s, d;
  const QString giro = lavoro.filePath(QStringLiteral("giro"));
  for (int g = 0; g < giri; ++g) {
    s = memorizzaSuCopia(senzaDomande, giro, f);
    d = memorizzaSuCopia(conDomande, giro, f);
    if (s.ricevute == 0 || d.ricevute == 0) return 1;
    std::printf("  storing, round %d: %.3f s (processor %.3f s); later receipts asking %.3f s (processor %.3f s)\n",
                g + 1, s.secondi, s.processore, d.secondi, d.processore);
    senza.push_back(s.secondi);
    con.push_back(d.secondi);
  }
  std::printf("storing through the screen, median of %d rounds: %lld receipts, %lld questions, listing again "
              "included; later receipts asking: %lld receipts, %lld questions\n",
              giri, s.ricevute, s.domande, d.ricevute, d.domande);
  misure::stampaMisura("elenco ricevute", elenco, "ms", 200);
  misure::stampaMisura("memorizza dalla schermata", senza, "s", 1);
  misure::stampaMisura("memorizza dalla schermata con domande", con, "s", 3);
  return 0;
}
