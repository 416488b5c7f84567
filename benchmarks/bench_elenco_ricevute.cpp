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
// batch first, and the user's answer takes longer than the run).
// Targets: under 200 ms for 1,000 contracts; storing under 1 s, and under
// 3 s where 935 contracts ask (each question commits the batch, a sync of
// the disk each).
//
// Usage: bench_elenco_ricevute [--size N] [DEMO_FOLDER]. DEMO_FOLDER holds the large
// demo data ("genera_dati_demo <folder> --grande"); its database is copied
// first. Without it the data are made anew (about half a minute).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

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

}  // namespace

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

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  contrattiDelMese = misure::dimensione(argc, argv, contrattiDelMese);
  QApplication app(argc, argv);
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  const QString conDomande = lavoro.filePath(QStringLiteral("domande"));
  if (!preparaDatiDemo(argc, argv, dati) || !QDir().mkpath(conDomande) ||
      !QFile::copy(QDir(dati).filePath(nomeFileDatabase), QDir(conDomande).filePath(nomeFileDatabase)))
    return 1;
  const FiltriRicevute f = filtriDelMese();
  Memorizzazione senza, con;
  {
    test::ContestoDiProva c(dati, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
    if (!c.db.apri(QDir(dati).filePath(nomeFileDatabase))) return 1;
    c.impostazioni.opzCompensiWeb = 1;
    c.impostazioni.opzPagPref = QStringLiteral("B");
    if (!preparaMese(c.db) || addizionaliNazionali(c.db, 2026) < 0 || !senzaRicevuteSuccessive(c.db)) {
      std::fprintf(stderr, "no month to list\n");
      return 1;
    }
    ElencoRicevute elenco(c.contesto());
    ModelloElencoRicevute modello(elenco, true);
    QList<double> ms;
    for (int giro = 0; giro < 5; ++giro) {
      c.interazione.risposte = {true};
      QElapsedTimer t;
      t.start();
      const bool fatto = bool(elenco.visualizza(f));
      modello.ricarica();
      ms << double(t.nsecsElapsed()) / 1e6;
      if (!fatto) {
        std::fprintf(stderr, "listing refused\n");
        return 1;
      }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("listing: %d contracts (%lld rows, %d lines of the table), %.1f ms best\n", elenco.contratti(),
                qlonglong(elenco.righe().size()), modello.rowCount(), ms.first());
    misure::stampaMisura("elenco ricevute", ms[2], "ms", 200);
    senza = memorizza(c, elenco, f);
  }
  {
    test::ContestoDiProva c(conDomande, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
    if (!c.db.apri(QDir(conDomande).filePath(nomeFileDatabase))) return 1;
    c.impostazioni.opzCompensiWeb = 1;
    c.impostazioni.opzPagPref = QStringLiteral("B");
    if (!preparaMese(c.db) || addizionaliNazionali(c.db, 2026) < 0) return 1;
    ElencoRicevute elenco(c.contesto());
    c.interazione.risposte = {true};
    if (!elenco.visualizza(f)) return 1;
    con = memorizza(c, elenco, f);
  }
  std::printf("storing through the screen, later receipts asking: %lld receipts, %lld questions (processor %.3f s)\n",
              con.ricevute, con.domande, con.processore);
  std::printf("storing through the screen: %lld receipts, %lld questions, listing again included (processor %.3f s)\n",
              senza.ricevute, senza.domande, senza.processore);
  misure::stampaMisura("memorizza dalla schermata", senza.secondi, "s", 1);
  misure::stampaMisura("memorizza dalla schermata con domande", con.secondi, "s", 3);
  return senza.ricevute == 0 || con.ricevute == 0 ? 1 : 0;
}
