// How fast the receipts screen lists a month of the large demo data: 1,000
// sports contracts of one centre in force in March 2026, with attendance on
// every row and web amounts on every third one.
// Prints the milliseconds from "Visualizza" to the filled table (the
// listing with its pre-fill, then the model), best and median of five, and
// the seconds of storing every listed contract through the screen.
// Targets: under 200 ms for 1,000 contracts; storing under 2 s.
//
// Usage: bench_elenco_ricevute [DEMO_FOLDER]. DEMO_FOLDER holds the large
// demo data ("genera_dati_demo <folder> --grande"); its database is copied
// first. Without it the data are made anew (about half a minute).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "cartella_dati.h"
#include "contesto_di_prova.h"
#include "dati_bench.h"
#include "elenco_ricevute.h"
#include "modello_elenco_ricevute.h"

namespace {

using namespace brivanto;

constexpr int contrattiDelMese = 1000;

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

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, dati)) return 1;
  test::ContestoDiProva c(dati, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (!c.db.apri(QDir(dati).filePath(nomeFileDatabase))) return 1;
  c.impostazioni.opzCompensiWeb = 1;
  c.impostazioni.opzPagPref = QStringLiteral("B");
  if (!preparaMese(c.db)) {
    std::fprintf(stderr, "no month to list\n");
    return 1;
  }
  FiltriRicevute f;
  f.anno = 2026;
  f.mese = 3;
  f.idCentro = 1;
  f.siglaCentro = QStringLiteral("CS1");
  f.idTipoContratto = 1;
  f.dataPag = QStringLiteral("10/04/2026");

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
  std::printf("listing: %d contracts (%lld rows, %d lines of the table) in %.1f ms best, %.1f ms median "
              "(target: under 200 ms for 1,000)\n",
              elenco.contratti(), qlonglong(elenco.righe().size()), modello.rowCount(), ms.first(), ms[2]);

  c.interazione.risposte = QList<bool>(5 * elenco.contratti() + 5, true);
  QElapsedTimer t;
  t.start();
  const EsitoMemorizzazione e = elenco.memorizza(f.dataPag, QString());
  std::printf("storing through the screen: %lld receipts in %.3f s, listing again included (target: under 2 s)\n",
              qlonglong(e.idMemorizzate.size()), double(t.nsecsElapsed()) / 1e9);
  return e.idMemorizzate.isEmpty() ? 1 : 0;
}
