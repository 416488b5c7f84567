// How fast a month of the large demo data is stored and paid: December of
// the current year, after January to November were stored, for a club of
// 1,000 contracts and one of 4,000 (as the receipts screen gathers their
// rows), with the tax computed by payment date ("cassa", the default) and by
// reference month ("competenza", OPZ_CALCOLO = 1); then the SEPA file of
// the December receipts of 1,000 contracts by payment date (paid, as the
// demo club pays, from the centre's default account to every
// collaborator's IBAN), and of those receipts three and thirty times over
// (3,000 and 30,000 transfers in one file). Each receipt
// is a savepoint of a batch committed every 100 receipts or half a second.
// The surcharge tables are of national size (every comune, three bands,
// four years: see addizionaliNazionali), so every collaborator's rates are
// found: the runs ask nothing, as a month with the tables in order does
// (each question commits the batch first, and the user's answer takes
// longer than the run). January to November are stored once per club, by
// payment date, each month paid on the 10th of the next; December, paid on
// the 31st, is stored in each option on copies of that club's database,
// the two clubs taking turns round after round, so that a busy moment of
// the machine weighs on both alike. Prints the median seconds of each
// storing run and of the SEPA runs (each round on a fresh copy of the
// December of 1,000, of 3,000 and of 30,000, the three in turn), each with
// its target and the ratio to it: 1,000 contracts stored under 1 s and
// 4,000 under 4 s in both options, their SEPA file under 50 ms (150 ms and
// 1.5 s for 3,000 and 30,000), with the database on disk (on one core: run
// it under taskset -c 1); the median
// over the rounds of the ratio of 4,000 to 1,000 (4 when the time grows
// with the contracts), under 5; and that of the SEPA file of 30,000 to that
// of 3,000 (10 when the time grows with the transfers), under 12.5.
//
// Usage: bench_memorizza_sepa [--size N] [DEMO_FOLDER]. N is the small
// club's contracts (the large one has four times as many, the SEPA files
// pay 3 N and 30 N; the targets stay those of 1,000 and 4,000). DEMO_FOLDER
// holds the large demo data ("genera_dati_demo <folder> --grande"); its
// database is copied first. Without it the data are made anew (about half
// a minute). With BRIVANTO_DB naming a PostgreSQL database that
// "genera_dati_demo --grande" filled under the same variable, every copy is
// a database on that server. Storing the eleven months of both clubs takes a minute or two
// more.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <vector>

#include "bonifici_sepa.h"
#include "cartella_dati.h"
#include "contesto_di_prova.h"
#include "dati_bench.h"
#include "memorizza_ricevute.h"
#include "misure.h"

namespace {

using namespace brivanto;

int clubPiccolo = 1000;  // or the N of --size N
int clubGrande = 4 * clubPiccolo;
constexpr double obiettivoPiccolo = 1;  // seconds
constexpr double obiettivoGrande = 4;
constexpr double obiettivoSEPA = 50;  // milliseconds
constexpr double obiettivoRapporto = 5;  // 4,000 over 1,000: 4 when the time grows with the contracts
constexpr double obiettivoRapportoSEPA = 12.5;  // 30,000 over 3,000: 10 when the time grows with the transfers
constexpr int dicembre = 12;
constexpr int giri = 5;

// The rows of centre 1's first `contratti` contracts, a group each, four
// units a row.
void righeDelMese(AmbienteDati& db, int contratti, QList<RigaElencoRicevute>& righe,
                  QList<GruppoElencoRicevute>& gruppi) {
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
      if (gruppi.size() == contratti) break;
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

// The club's year: its first `contratti` contracts are centre 1's, in force
// the whole year, and the centre's other contracts move to centre 2; the
// year has no receipt yet (none of its reference months, none paid in it);
// the surcharge tables are of national size.
bool preparaClub(AmbienteDati& db, int contratti, int anno) {
  QuerySlot q(db, QStringLiteral("preparazione"));
  const QString ricevuteAnno =
      QStringLiteral("select id from ricevute where annoRif = %1 or dataPag >= '%1-01-01'").arg(anno);
  return q.esegui(QStringLiteral("update contratti set idCentro = 2 where idCentro = 1")) &&
         q.esegui(QStringLiteral("update contratti set idCentro = 1, inizio = '%1-01-01', dataFineEFF = '%1-12-31' "
                                 "where id in (select id from contratti where deleted = 0 order by id limit %2)")
                      .arg(anno)
                      .arg(contratti)) &&
         q.esegui(QStringLiteral("delete from qualRic where idRicevuta in (") + ricevuteAnno + u')') &&
         q.esegui(QStringLiteral("delete from ricevute where id in (") + ricevuteAnno + u')') &&
         addizionaliNazionali(db, anno) >= 0;
}

// One storing run of a month for the club's contracts: its seconds, or none
// when a contract was not stored (said on the error output).
std::optional<double> memorizzaMese(test::ContestoDiProva& c, int contratti, int mese, int anno, const QDate& pagamento) {
  QList<RigaElencoRicevute> righe;
  QList<GruppoElencoRicevute> gruppi;
  righeDelMese(c.db, contratti, righe, gruppi);
  if (gruppi.size() < contratti) {
    std::fprintf(stderr, "only %lld contracts\n", qlonglong(gruppi.size()));
    return std::nullopt;
  }
  c.interazione.risposte = QList<bool>(5 * contratti, true);
  c.interazione.voci.clear();
  const FiltriMemorizzazione filtri{1, QStringLiteral("CS1"), QStringLiteral("Sportivo"), QStringLiteral("Tutti"),
                                    false, mese, anno, pagamento.toString(QStringLiteral("dd/MM/yyyy")), {}};
  QElapsedTimer t;
  t.start();
  const EsitoMemorizzazione e = MemorizzaRicevute(c.contesto()).memorizza(righe, gruppi, filtri);
  const double secondi = double(t.nsecsElapsed()) / 1e9;
  if (e.idMemorizzate.size() != contratti || c.interazione.voci.size() != 2) {
    std::fprintf(stderr, "month %d: %lld receipts stored, %lld messages\n%s\n", mese,
                 qlonglong(e.idMemorizzate.size()), qlonglong(c.interazione.voci.size()),
                 qPrintable(e.nonMemorizzate.join(u'\n')));
    return std::nullopt;
  }
  return secondi;
}

bool apri(test::ContestoDiProva& c, const QString& cartella, int opzCalcolo) {
  c.impostazioni.opzPagPref = QStringLiteral("B");
  c.impostazioni.opzCalcolo = qint16(opzCalcolo);
  return bench::apriDatiDemo(c.db, cartella);
}

QString copia(const QString& da, const QString& a) { return bench::copiaDatiDemo(da, a) ? a : QString(); }

// A club of `contratti` contracts with January to November stored, by
// payment date, each month paid on the 10th of the next: its folder, "" when
// it failed.
QString clubConUndiciMesi(const QString& dati, const QString& cartella, int contratti, int anno) {
  if (copia(dati, cartella).isEmpty()) return {};
  test::ContestoDiProva c(cartella, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (!apri(c, cartella, 0) || !preparaClub(c.db, contratti, anno)) return {};
  for (int mese = 1; mese < dicembre; ++mese)
    if (!memorizzaMese(c, contratti, mese, anno, QDate(anno, mese + 1, 10))) return {};
  return cartella;
}

QDate pagamentoDicembre(int anno) { return QDate(anno, dicembre, 31); }

// December of the club stored in the option, on a fresh copy: its seconds,
// -1 when it failed.
double dicembreDelClub(const QString& club, const QString& lavoro, int contratti, int opzCalcolo, int anno, int giro) {
  const QString cartella = copia(club, lavoro);
  if (cartella.isEmpty()) return -1;
  test::ContestoDiProva c(cartella, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  const double cpu = misure::secondiProcessore();
  const std::optional<double> secondi =
      apri(c, cartella, opzCalcolo) ? memorizzaMese(c, contratti, dicembre, anno, pagamentoDicembre(anno)) : std::nullopt;
  if (!secondi) return -1;
  std::printf("  %s %d, round %d: %.3f s (processor %.3f s)\n", opzCalcolo == 1 ? "competenza" : "cassa", contratti,
              giro + 1, *secondi, misure::secondiProcessore() - cpu);
  return *secondi;
}

// The club's December receipts `volte` times over in its database, each
// copy another receipt of the same contract and month (numbered 0, so no
// number is taken twice): a month of that many transfers to pay.
bool moltiplicaDicembre(const QString& cartella, int anno, int volte) {
  test::ContestoDiProva c(cartella, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (!apri(c, cartella, 0)) return false;
  QuerySlot q(c.db, QStringLiteral("moltiplica"));
  if (!q.esegui(QStringLiteral("select max(id) as ultimo from ricevute")) || q.rs().fine()) return false;
  const qint64 ultimo = q.rs().intero(QStringLiteral("ultimo"));
  q.rs().chiudi();
  for (int i = 1; i < volte; ++i)
    if (!q.esegui(QStringLiteral("insert into ricevute (idContratto, idDip, nominativo, dataPag, annoRif, meseRif, "
                                 "NumMeseRif, periodoRif, numRic, pagamento, idContiC, netto, totRimborsoViaggio, "
                                 "totCompenso, deleted) select idContratto, idDip, nominativo, dataPag, annoRif, "
                                 "meseRif, NumMeseRif, periodoRif, 0, pagamento, idContiC, netto, totRimborsoViaggio, "
                                 "totCompenso, deleted from ricevute where annoRif = ? and NumMeseRif = ? and "
                                 "deleted = 0 and id <= ?"),
                  {anno, dicembre, ultimo}))
      return false;
  return true;
}

// The SEPA run of the December receipts of the club in `dicembreClub`, by
// reference month, on a fresh copy: its milliseconds, -1 when it failed.
double fileSEPA(const QString& dicembreClub, const QString& lavoro, int anno, int giro, int ricevute) {
  // What the round before wrote goes: thirty thousand transfers are some
  // 30 MB of file and as much of database.
  QDir(lavoro).removeRecursively();
  const QString cartella = copia(dicembreClub, QDir(lavoro).filePath(QStringLiteral("dati")));
  test::ContestoDiProva c(cartella, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  if (cartella.isEmpty() || !apri(c, cartella, 0)) return -1;
  c.sessione.cartellaExport = QDir(lavoro).filePath(QStringLiteral("Exports%1-%2").arg(ricevute).arg(giro));
  QDir().mkpath(c.sessione.cartellaExport);
  FiltriBonificiSEPA sepa;
  sepa.filtri.competenza = true;
  sepa.filtri.idCentro = 1;
  sepa.filtri.anno = anno;
  sepa.filtri.mese = dicembre;
  sepa.dataEsecuzione = c.orologio.oggi();
  QElapsedTimer t;
  t.start();
  const double cpu = misure::secondiProcessore();
  const EsitoBonificiSEPA b = creaBonificiSEPA(c.contesto(), sepa);
  const double ms = double(t.nsecsElapsed()) / 1e6;
  if (!b.completato || b.fileXML.size() != 1) return -1;
  QFile xml(b.fileXML.first());
  const qsizetype bonifici = xml.open(QIODevice::ReadOnly) ? xml.readAll().count("<CdtTrfTxInf") : 0;
  if (bonifici != ricevute) {
    std::fprintf(stderr, "SEPA file of %lld transfers, not %d\n", qlonglong(bonifici), ricevute);
    return -1;
  }
  std::printf("  SEPA %d, round %d: %.1f ms (processor %.1f ms), %lld bytes\n", ricevute, giro + 1, ms,
              (misure::secondiProcessore() - cpu) * 1000, qlonglong(QFileInfo(b.fileXML.first()).size()));
  return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
  clubPiccolo = misure::dimensione(argc, argv, clubPiccolo);
  clubGrande = 4 * clubPiccolo;
  QCoreApplication app(argc, argv);
  const bench::CopieSulServer copie;
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, dati)) return 1;
  const int anno = QDate::currentDate().year();
  const QString piccolo = clubConUndiciMesi(dati, lavoro.filePath(QStringLiteral("piccolo")), clubPiccolo, anno);
  const QString grande = clubConUndiciMesi(dati, lavoro.filePath(QStringLiteral("grande")), clubGrande, anno);
  if (piccolo.isEmpty() || grande.isEmpty()) return 1;
  std::printf("storing December %d after January to November, median of %d rounds, the clubs in turn\n", anno, giri);
  struct Misura {
    const char* opzione;
    int opzCalcolo;
    std::vector<double> mille, quattromila, rapporti;
  };
  Misura opzioni[] = {{"cassa", 0, {}, {}, {}}, {"competenza", 1, {}, {}, {}}};
  const QString giro = lavoro.filePath(QStringLiteral("giro"));
  for (int g = 0; g < giri; ++g) {
    for (Misura& m : opzioni) {
      const double mille = dicembreDelClub(piccolo, giro, clubPiccolo, m.opzCalcolo, anno, g);
      const double quattromila = dicembreDelClub(grande, giro, clubGrande, m.opzCalcolo, anno, g);
      if (mille < 0 || quattromila < 0) return 1;
      m.mille.push_back(mille);
      m.quattromila.push_back(quattromila);
      m.rapporti.push_back(quattromila / mille);
    }
  }

  // The SEPA file of the December receipts of the club of 1,000, by
  // reference month, and of those receipts three and thirty times over, the
  // three in turn, each round on a fresh copy of the database.
  const QString dicembreClub = copia(piccolo, lavoro.filePath(QStringLiteral("sepa")));
  {
    test::ContestoDiProva c(dicembreClub, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
    if (dicembreClub.isEmpty() || !apri(c, dicembreClub, 0) ||
        !memorizzaMese(c, clubPiccolo, dicembre, anno, pagamentoDicembre(anno)))
      return 1;
  }
  struct MisuraSEPA {
    int volte;
    QString club;
    std::vector<double> ms;
  };
  MisuraSEPA fileSepa[] = {{1, dicembreClub, {}}, {3, {}, {}}, {30, {}, {}}};
  for (MisuraSEPA& m : fileSepa) {
    if (m.volte == 1) continue;
    m.club = copia(dicembreClub, lavoro.filePath(QStringLiteral("sepa%1").arg(m.volte)));
    if (m.club.isEmpty() || !moltiplicaDicembre(m.club, anno, m.volte)) return 1;
  }
  std::vector<double> rapportiSEPA;
  for (int g = 0; g < giri; ++g) {
    for (MisuraSEPA& m : fileSepa) {
      const double ms = fileSEPA(m.club, lavoro.filePath(QStringLiteral("giro-sepa")), anno, g, m.volte * clubPiccolo);
      if (ms < 0) return 1;
      m.ms.push_back(ms);
    }
    rapportiSEPA.push_back(fileSepa[2].ms.back() / fileSepa[1].ms.back());
  }

  for (const Misura& m : opzioni) {
    misure::stampaMisura(qPrintable(QStringLiteral("memorizza %1 %2").arg(QLatin1String(m.opzione)).arg(clubPiccolo)),
                         m.mille, "s", obiettivoPiccolo);
    misure::stampaMisura(qPrintable(QStringLiteral("memorizza %1 %2").arg(QLatin1String(m.opzione)).arg(clubGrande)),
                         m.quattromila, "s", obiettivoGrande);
    misure::stampaMisura(
        qPrintable(QStringLiteral("rapporto %1 %2/%3").arg(QLatin1String(m.opzione)).arg(clubGrande).arg(clubPiccolo)),
        m.rapporti, "volte", obiettivoRapporto);
  }
  for (const MisuraSEPA& m : fileSepa)
    misure::stampaMisura(qPrintable(QStringLiteral("file SEPA %1").arg(m.volte * clubPiccolo)), m.ms, "ms",
                         obiettivoSEPA * m.volte);
  misure::stampaMisura(
      qPrintable(QStringLiteral("rapporto SEPA %1/%2").arg(30 * clubPiccolo).arg(3 * clubPiccolo)), rapportiSEPA,
      "volte", obiettivoRapportoSEPA);
  return 0;
}
