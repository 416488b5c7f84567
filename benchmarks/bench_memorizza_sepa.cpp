// How fast a month of the large demo data is stored and paid: the rows of
// 1,000 contracts (as the receipts screen gathers them) stored as receipts
// with their lines, each receipt a savepoint of a batch committed every 100
// receipts or half a second, then the SEPA files of those receipts (paid,
// as the demo club pays, from the centre's default account to every
// collaborator's IBAN). The surcharge
// tables are of national size (every comune, three bands, four years: see
// addizionaliNazionali), so every collaborator's rates are found: the run
// asks nothing, as a month with the tables in order does (each question
// commits the batch first, and the user's answer takes longer than the
// run). Prints the seconds of the storing run and the milliseconds of the
// SEPA run, each with its target: 1,000 contracts stored under 1 s, their
// SEPA file under 50 ms, with the database on disk (on one core: run it
// under taskset -c 1).
//
// Usage: bench_memorizza_sepa [--size N] [DEMO_FOLDER]. DEMO_FOLDER holds the large demo
// data ("genera_dati_demo <folder> --grande"); its database is copied
// first. Without it the data are made anew (about half a minute).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

#include "bonifici_sepa.h"
#include "cartella_dati.h"
#include "contesto_di_prova.h"
#include "dati_bench.h"
#include "misure.h"
#include "memorizza_ricevute.h"

namespace {

using namespace brivanto;

int contrattiDelMese = 1000;  // or the N of --size N

// The processor time this process has used, in seconds: on a busy machine
// the time it waited for a core is left out (not the time it waited for the
// disk).
double secondiCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The rows of the first 1,000 contracts, a group each, four units a row.
void righeDelMese(AmbienteDati& db, QList<RigaElencoRicevute>& righe, QList<GruppoElencoRicevute>& gruppi) {
  QuerySlot q(db, QStringLiteral("bench"));
  q.esegui(QStringLiteral("select contratti.id as idContratto, contratti.idDip, qualContr.id as idQualContr, "
                          "qualContr.idQualifica, qualContr.idDisciplina, qualContr.idSede, qualContr.idCcosti, "
                          "qualContr.compenso, dipendenti.cognome, dipendenti.nome, dipendenti.IDregione, "
                          "dipendenti.IDcomune from contratti inner join qualContr on qualContr.idContratto = "
                          "contratti.id inner join dipendenti on dipendenti.id = contratti.idDip where "
                          "contratti.deleted = 0 and qualContr.deleted = 0 and contratti.idCentro = 1 order by "
                          "contratti.idDip, contratti.id, qualContr.id"));
  qint64 ultimo = 0;
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti()) {
    RigaElencoRicevute x;
    x.spuntata = true;
    x.idContratto = r.intero(QStringLiteral("idContratto"));
    if (x.idContratto != ultimo) {
      if (gruppi.size() == contrattiDelMese) break;
      gruppi << GruppoElencoRicevute{};
      ultimo = x.idContratto;
    }
    x.idDip = r.intero(QStringLiteral("idDip"));
    x.nominativo = r.testo(QStringLiteral("cognome")).toUpper() + u' ' + r.testo(QStringLiteral("nome"));
    x.qualifica = QStringLiteral("[SEDE] Qualifica");
    x.compenso = r.importo(QStringLiteral("compenso"));
    x.quantita = 4;
    x.parziale = x.compenso.moltiplicato(4, 1, Money::Arrotondamento::metaLontanoDaZero);
    x.idQualContr = r.intero(QStringLiteral("idQualContr"));
    x.idQualifica = r.intero(QStringLiteral("idQualifica"));
    x.idDisciplina = r.intero(QStringLiteral("idDisciplina"));
    x.idSede = r.intero(QStringLiteral("idSede"));
    x.idCDC = r.intero(QStringLiteral("idCcosti"));
    x.idRegione = r.intero(QStringLiteral("IDregione"));
    x.idComune = r.intero(QStringLiteral("IDcomune"));
    x.gruppo = int(gruppi.size()) - 1;
    gruppi.last().totale += x.parziale;
    righe << x;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  contrattiDelMese = misure::dimensione(argc, argv, contrattiDelMese);
  QCoreApplication app(argc, argv);
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, dati)) return 1;
  test::ContestoDiProva c(dati, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (!c.db.apri(QDir(dati).filePath(nomeFileDatabase))) return 1;
  c.sessione.cartellaExport = lavoro.filePath(QStringLiteral("Exports"));
  QDir().mkpath(c.sessione.cartellaExport);
  c.impostazioni.opzPagPref = QStringLiteral("B");
  // A reference month no receipt of the demo data has.
  const int anno = c.orologio.oggi().year() + 3;

  QList<RigaElencoRicevute> righe;
  QList<GruppoElencoRicevute> gruppi;
  righeDelMese(c.db, righe, gruppi);
  const qint64 righeComunali = addizionaliNazionali(c.db, c.orologio.oggi().year());
  if (righeComunali < 0) return 1;
  if (gruppi.size() < contrattiDelMese) {
    std::fprintf(stderr, "only %lld contracts\n", qlonglong(gruppi.size()));
    return 1;
  }
  c.interazione.risposte = QList<bool>(5 * contrattiDelMese, true);
  const FiltriMemorizzazione filtri{1, QStringLiteral("CS1"), QStringLiteral("Sportivo"), QStringLiteral("Tutti"),
                                    false, 1, anno, c.orologio.oggi().toString(QStringLiteral("dd/MM/yyyy")), {}};
  QElapsedTimer t;
  t.start();
  double cpu = secondiCpu();
  const EsitoMemorizzazione e = MemorizzaRicevute(c.contesto()).memorizza(righe, gruppi, filtri);
  const double secondi = double(t.nsecsElapsed()) / 1e9;
  std::printf("surcharge table of the comuni: %lld rows\n", righeComunali);
  std::printf("storing: %lld receipts of %lld contracts (%lld rows) in %.3f s (processor %.3f s), %lld questions "
              "(target: under 1 s: %s)\n",
              qlonglong(e.idMemorizzate.size()), qlonglong(gruppi.size()), qlonglong(righe.size()), secondi,
              secondiCpu() - cpu, qlonglong(c.interazione.voci.size()) - 2, secondi < 1 ? "met" : "NOT met");
  if (e.idMemorizzate.size() != contrattiDelMese) {
    std::fprintf(stderr, "%s\n", qPrintable(e.nonMemorizzate.join(u'\n')));
    return 1;
  }

  FiltriBonificiSEPA sepa;
  sepa.filtri.competenza = true;
  sepa.filtri.idCentro = 1;
  sepa.filtri.anno = anno;
  sepa.filtri.mese = 1;
  sepa.dataEsecuzione = c.orologio.oggi();
  c.interazione.voci.clear();
  t.restart();
  cpu = secondiCpu();
  const EsitoBonificiSEPA b = creaBonificiSEPA(c.contesto(), sepa);
  const double ms = double(t.nsecsElapsed()) / 1e6;
  QFile xml(b.fileXML.value(0));
  constexpr double obiettivoSEPA = 50;
  std::printf("SEPA: %lld file, %lld bytes, in %.1f ms (processor %.1f ms) (target: under %.0f ms: %s; ratio to "
              "target %.2f)\n",
              qlonglong(b.fileXML.size()), qlonglong(xml.size()), ms, (secondiCpu() - cpu) * 1000, obiettivoSEPA,
              ms < obiettivoSEPA ? "met" : "NOT met", ms / obiettivoSEPA);
  return b.completato && b.fileXML.size() == 1 ? 0 : 1;
}
