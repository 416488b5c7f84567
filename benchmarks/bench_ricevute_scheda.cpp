// How fast the collaborator card stores a month's receipts, one at a time
// as a secretary stores them there, on the large demo data: the month after
// the last one paid, for the first 200 contracts in force then (or N), each
// chosen on its collaborator's card, its units as the attendance fills them
// (four where it leaves none), computed and stored, paid on the month's
// last day, so that each yearly total reads the collaborator's year. The
// surcharge tables are of national size (see addizionaliNazionali). The
// median of three rounds, each on a fresh copy of the data, of the
// milliseconds a receipt; its target, under 50 ms (a commit each, which waits
// for the disk).
//
// Usage: bench_ricevute_scheda [--size N] [DEMO_FOLDER]. DEMO_FOLDER holds
// the large demo data ("genera_dati_demo <folder> --grande"); its database
// is copied first. Without it the data are made anew (about half a minute).
// With BRIVANTO_DB naming a PostgreSQL database that "genera_dati_demo
// --grande" filled under the same variable, every copy is a database on
// that server.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "contesto_di_prova.h"
#include "dati_bench.h"
#include "misure.h"
#include "ricevuta_collaboratore.h"

namespace {

using namespace brivanto;

constexpr int giri = 3;

struct DaPagare {
  qint64 idContratto, idDip;
  QString nome, cognome;
};

// The month after the last one paid, and its first `quanti` contracts in
// force with no receipt of it.
QDate meseDaPagare(AmbienteDati& db) {
  QuerySlot q(db, QStringLiteral("mese"));
  if (!q.esegui(QStringLiteral("select max(annoRif * 100 + NumMeseRif) as ultimo from ricevute where deleted = 0")) ||
      q.rs().fine())
    return {};
  const qint64 ultimo = q.rs().intero(QStringLiteral("ultimo"));
  return QDate(int(ultimo / 100), int(ultimo % 100), 1).addMonths(1);
}

QList<DaPagare> contrattiDelMese(AmbienteDati& db, const QDate& mese, int quanti) {
  QuerySlot q(db, QStringLiteral("contratti"));
  QList<DaPagare> elenco;
  if (!q.esegui(QStringLiteral("select contratti.id, contratti.idDip, dipendenti.nome, dipendenti.cognome from contratti "
                               "join dipendenti on dipendenti.id = contratti.idDip where contratti.deleted = 0 and "
                               "contratti.inizio <= ? and contratti.dataFineEFF >= ? and not exists (select 1 from "
                               "ricevute where ricevute.idContratto = contratti.id and ricevute.annoRif = ? and "
                               "ricevute.NumMeseRif = ? and ricevute.deleted = 0) order by contratti.id"),
                {mese.addMonths(1).addDays(-1).toString(Qt::ISODate), mese.toString(Qt::ISODate), mese.year(),
                 mese.month()}))
    return {};
  for (RisultatoSQL& r = q.rs(); !r.fine() && elenco.size() < quanti; r.avanti())
    elenco << DaPagare{r.intero(QStringLiteral("id")), r.intero(QStringLiteral("idDip")), r.testo(QStringLiteral("nome")),
                       r.testo(QStringLiteral("cognome"))};
  return elenco;
}

// One receipt stored from the card; false, said on the error output, when
// it was not.
bool memorizzaDallaScheda(test::ContestoDiProva& c, const DaPagare& d, const QDate& mese) {
  RicevutaCollaboratore r(c.contesto());
  r.idDip = d.idDip;
  r.nome = d.nome;
  r.cognome = d.cognome;
  r.campi.mese = mese.month();
  r.campi.annoRif = r.campi.annoPagamento = mese.year();
  r.campi.dataPag = mese.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
  for (const VoceContratto& v : r.contrattiDelMese())
    if (v.id == d.idContratto) r.scegliContratto(v);
  for (RigaCompensoRicevuta& riga : r.righe)
    if (riga.quantita == 0) riga.quantita = 4;
  r.rigaModificata();
  // Yes to storing, no to printing.
  c.interazione.risposte = {true, false};
  if (const EsitoAzione<> calcolata = r.calcola(); !calcolata) {
    std::fprintf(stderr, "contract %lld not computed: %s\n", qlonglong(d.idContratto), qPrintable(calcolata.rifiuto().motivo));
    return false;
  }
  const EsitoAzione<RicevutaSalvata> salvata = r.memorizza();
  if (!salvata)
    std::fprintf(stderr, "contract %lld not stored: %s %s\n", qlonglong(d.idContratto), qPrintable(salvata.rifiuto().motivo),
                 qPrintable(c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo));
  return bool(salvata);
}

// A round on a fresh copy of the data in `dati`: the milliseconds a
// receipt, -1 when one was not stored.
double giro(const QString& dati, const QString& cartella, int quanti, int numero) {
  if (!bench::copiaDatiDemo(dati, cartella)) return -1;
  test::ContestoDiProva c(cartella, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
  c.sessione.idUtenteCorrente = 1;
  if (!bench::apriDatiDemo(c.db, cartella)) return -1;
  const QDate mese = meseDaPagare(c.db);
  c.orologio.imposta(QDateTime(mese.addMonths(1).addDays(-1), QTime(9, 0)));
  const QList<DaPagare> elenco = mese.isValid() ? contrattiDelMese(c.db, mese, quanti) : QList<DaPagare>();
  if (elenco.size() < quanti) {
    std::fprintf(stderr, "only %lld contracts to pay\n", qlonglong(elenco.size()));
    return -1;
  }
  QElapsedTimer t;
  t.start();
  const double cpu = misure::secondiProcessore();
  for (const DaPagare& d : elenco)
    if (!memorizzaDallaScheda(c, d, mese)) return -1;
  const double ms = double(t.nsecsElapsed()) / 1e6 / quanti;
  std::printf("  round %d: %d receipts of %s, %.2f ms a receipt (processor %.2f ms)\n", numero + 1, quanti,
              qPrintable(mese.toString(QStringLiteral("MM/yyyy"))), ms, (misure::secondiProcessore() - cpu) * 1000 / quanti);
  return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
  const int quanti = misure::dimensione(argc, argv, 200);
  QCoreApplication app(argc, argv);
  const bench::CopieSulServer copie;
  QTemporaryDir lavoro;
  const QString dati = lavoro.filePath(QStringLiteral("dati"));
  if (!preparaDatiDemo(argc, argv, dati)) return 1;
  // The surcharge tables of national size, so that no collaborator's rates
  // are missing and the card asks only its own two questions.
  const QString base = lavoro.filePath(QStringLiteral("base"));
  {
    test::ContestoDiProva c(base, 1, QStringLiteral("PC"), QDateTime::currentDateTime());
    if (!bench::copiaDatiDemo(dati, base) || !bench::apriDatiDemo(c.db, base)) return 1;
    const QDate mese = meseDaPagare(c.db);
    if (!mese.isValid() || addizionaliNazionali(c.db, mese.year()) < 0) return 1;
  }
  std::vector<double> ms;
  for (int g = 0; g < giri; ++g) {
    const double m = giro(base, lavoro.filePath(QStringLiteral("giro")), quanti, g);
    if (m < 0) return 1;
    ms.push_back(m);
  }
  misure::stampaMisura("memorizza dalla scheda", ms, "ms", 50);
  return 0;
}
