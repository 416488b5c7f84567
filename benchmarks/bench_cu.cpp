// How the Certificazione Unica's telematic file grows with its recipients.
// The data are made here, once for 1,000 and once for 10,000 recipients:
// one withholding agent, each recipient with a card of his own (a valid tax
// code, born and resident in a comune of the catalogue) and a club's year:
// a contract from January to June and one from September to December, one
// in four also a summer contract for July and August, each month paid by a
// receipt on the 10th of the next (December's before the year ends), so
// ten or twelve receipts of the tax year, and the same the year before,
// which the export leaves out; and one in five with a compensation from
// other payers. The export runs as the CU screen runs it, from "Crea il file
// di esportazione" to the file in place: the recipients' check, the sums,
// one summary per recipient, the supply file. Prints the median of three
// rounds of each size, the sizes in turn, and the median of the rounds'
// ratios, which a gathering that grows linearly keeps near 10. Targets:
// 10,000 recipients under 3 s, the ratio under 12.
//
// Usage: bench_cu [--size N]: N and 10 N recipients in place of 1,000 and
// 10,000. The database is made in a temporary folder.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "ambiente_dati.h"
#include "cartella_dati.h"
#include "certificazioni.h"
#include "contesto_di_prova.h"
#include "cu_esportazioni.h"
#include "dati_demo.h"
#include "memoria_processo.h"
#include "misure.h"
#include "schede_cu.h"
#include "schema.h"
#include "versione_programma.h"

namespace {

using namespace brivanto;

constexpr int annoFiscale = 2019;
constexpr int giri = 3;

// The export never finds a card to correct here.
struct NessunaScheda final : SchedeAnagraficheCU {
  void apriCollaboratore(qint64) override {}
  void apriCentri(qint64) override {}
};

struct Comune {
  qint64 id = 0, provincia = 0, regione = 0;
  QString nome, codiceCatastale;
};

bool esegui(QSqlQuery& q, const QVariantList& valori) {
  for (int i = 0; i < valori.size(); ++i) q.bindValue(i, valori[i]);
  if (q.exec()) return true;
  std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
  return false;
}

// The agent (two centres of one tax code) and the recipients with their
// contracts and receipts, in one transaction.
bool preparaDati(AmbienteDati& db, int percipienti) {
  QSqlDatabase c = db.connessione();
  std::vector<Comune> comuni;
  {
    QSqlQuery q(c);
    if (!q.exec(QStringLiteral("select id, DistrictID, RegionID, nome, codice_catastale from cities where "
                               "codice_catastale <> '' and DistrictID > 0 order by id")))
      return false;
    while (q.next())
      comuni.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                        q.value(3).toString(), q.value(4).toString()});
  }
  if (comuni.empty()) {
    std::fprintf(stderr, "no comuni in the catalogue\n");
    return false;
  }
  const QStringList cognomi = {QStringLiteral("Rossi"),   QStringLiteral("Bianchi"), QStringLiteral("Esposito"),
                               QStringLiteral("Romano"),  QStringLiteral("Colombo"), QStringLiteral("Ricci"),
                               QStringLiteral("Marino"),  QStringLiteral("Greco"),   QStringLiteral("Bruno"),
                               QStringLiteral("Gallo"),   QStringLiteral("Conti"),   QStringLiteral("De Luca"),
                               QStringLiteral("Mancini"), QStringLiteral("Costa"),   QStringLiteral("Giordano")};
  const QStringList nomi = {QStringLiteral("Marco"), QStringLiteral("Giulia"), QStringLiteral("Luca"),
                            QStringLiteral("Sara"),  QStringLiteral("Paolo"),  QStringLiteral("Chiara"),
                            QStringLiteral("Andrea"), QStringLiteral("Elena"), QStringLiteral("Davide")};
  c.transaction();
  QSqlQuery centro(c), collaboratore(c), contratto(c), ricevuta(c), extra(c);
  const Comune& sede = comuni.front();
  bool ok = centro.prepare(QStringLiteral(
      "insert into centriSportivi (id, NomeCentro, Sigla, ragionesociale, codfiscale, ateco, indirizzo, cap, IDcomune, "
      "IDprovincia, IDregione, email, Rappr_nome, Rappr_cognome, cfRappresentante) values (?, ?, ?, 'A.S.D. Aurora', "
      "'01234567897', '93.12.00', 'Via Appia 1', '00185', ?, ?, ?, 'info@aurora.it', 'Anna', 'Bianchi', "
      "'BNCNNA70A41H501P')"));
  for (int id : {1, 2})
    ok = ok && esegui(centro, {id, QStringLiteral("Centro %1").arg(id), QStringLiteral("C%1").arg(id), sede.id,
                               sede.provincia, sede.regione});
  ok = ok &&
       collaboratore.prepare(QStringLiteral(
           "insert into dipendenti (id, nome, cognome, codFiscale, sesso, dnascita, lnascita, indirizzo, cap, IDcomune, "
           "IDprovincia, IDregione, email) values (?, ?, ?, ?, ?, ?, ?, 'Via Roma 1', '20100', ?, ?, ?, ?)")) &&
       contratto.prepare(QStringLiteral("insert into contratti (id, idDip, idCentro, IDtipoContratto) values (?, ?, ?, "
                                        "1)")) &&
       ricevuta.prepare(QStringLiteral(
           "insert into ricevute (idContratto, idDip, numRic, dataPag, annoRif, NumMeseRif, totCompenso, imponibile2, "
           "irpef2, addReg2, addCom2, netto, rimborso, totRimborsoViaggio) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
           "?, ?, ?, ?)")) &&
       extra.prepare(QStringLiteral("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (?, 2019, ?, "
                                    "'2019-06-30')"));
  for (int i = 1; ok && i <= percipienti; ++i) {
    const QString cognome = cognomi[i % cognomi.size()], nome = nomi[(i / cognomi.size()) % nomi.size()];
    const QString sesso = nome.endsWith(u'a') ? QStringLiteral("F") : QStringLiteral("M");
    // A birth day of its own: every tax code differs.
    const QDate nascita = QDate(1960, 1, 1).addDays(i);
    const Comune& natale = comuni[std::size_t(i * 7) % comuni.size()];
    const Comune& residenza = comuni[std::size_t(i * 13) % comuni.size()];
    ok = esegui(collaboratore, {i, nome, cognome,
                                demo::codiceFiscale(cognome, nome, nascita, sesso, natale.codiceCatastale), sesso,
                                nascita.toString(Qt::ISODate), natale.nome, residenza.id, residenza.provincia,
                                residenza.regione, QStringLiteral("p%1@esempio.it").arg(i)});
    // The year before is in the tables too, as in a club's database; the
    // export leaves it out.
    for (const int anno : {annoFiscale - 1, annoFiscale}) {
      const qint64 primo = 6 * qint64(i) + 3 * (anno - annoFiscale + 1);
      ok = ok && esegui(contratto, {primo, i, 1 + i % 2}) && esegui(contratto, {primo + 1, i, 1 + i % 2}) &&
           (i % 4 != 0 || esegui(contratto, {primo + 2, i, 1 + i % 2}));
      for (int mese = 1; ok && mese <= 12; ++mese) {
        const bool estate = mese > 6 && mese < 9;
        if (estate && i % 4 != 0) continue;
        const qint64 idContratto = primo + (mese <= 6 ? 0 : estate ? 2 : 1);
        const QDate pagamento = mese == 12 ? QDate(anno, 12, 20) : QDate(anno, mese + 1, 10);
        const qint64 lordo = 2000000 + 10000 * (i % 50), irpef = lordo / 5, reg = lordo / 100, com = lordo / 200;
        ok = esegui(ricevuta, {idContratto, i, mese, pagamento.toString(Qt::ISODate), anno, mese, lordo, lordo, irpef,
                               reg, com, lordo - irpef - reg - com + 50000, 50000, i % 3 == 0 ? 120000 : 0});
      }
    }
    if (ok && i % 5 == 0) ok = esegui(extra, {i, 15000000});
  }
  if (!ok) {
    c.rollback();
    return false;
  }
  return c.commit();
}

// One export of the telematic file; its seconds, negative when it failed.
double esporta(const QString& cartella, int percipienti) {
  test::ContestoDiProva c(cartella, 1, QStringLiteral("PC"), QDateTime(QDate(2020, 2, 20), QTime(9, 0)));
  if (!c.db.apri(QDir(cartella).filePath(nomeFileDatabase))) return -1;
  c.sessione.cartellaExport = QDir(cartella).filePath(QStringLiteral("Exports"));
  NessunaScheda schede;
  Certificazioni cu(c.contesto(), schede);
  QElapsedTimer t;
  t.start();
  const double processore = misure::secondiProcessore();
  cu.caricaAgenti();
  SceltaCU s;
  s.anno = annoFiscale;
  s.agente = 0;
  s.tipoExport = formatoCU::telematico;
  s.conferma = true;
  s.dataTrasmissione = QStringLiteral("20/02/2020");
  cu.creaFileEsportazione(s, {});
  const double secondi = double(t.nsecsElapsed()) / 1e9;
  std::printf("  %d recipients: %.3f s (processor %.3f s)\n", percipienti, secondi,
              misure::secondiProcessore() - processore);
  const QString atteso = QStringLiteral("(certificazioni: %1)").arg(percipienti);
  if (c.interazione.voci.isEmpty() || !c.interazione.voci.last().testo.contains(atteso)) {
    std::fprintf(stderr, "export of %d recipients: %s\n", percipienti,
                 c.interazione.voci.isEmpty() ? "no message" : qPrintable(c.interazione.voci.last().testo));
    return -1;
  }
  return secondi;
}

// A database of `percipienti` recipients in the folder.
bool prepara(const QString& cartella, int percipienti) {
  test::ContestoDiProva c(cartella, 1, QStringLiteral("PC"), QDateTime(QDate(2020, 2, 20), QTime(9, 0)));
  return c.db.apri(QDir(cartella).filePath(nomeFileDatabase)) && preparaSchema(c.db, versioneProgramma()) &&
         preparaDati(c.db, percipienti);
}

}  // namespace

int main(int argc, char* argv[]) {
  tieniMemoriaLiberata();
  const int pochi = misure::dimensione(argc, argv, 1000), tanti = 10 * pochi;
  QCoreApplication app(argc, argv);
  QTemporaryDir perPochi, perTanti;
  if (!prepara(perPochi.path(), pochi) || !prepara(perTanti.path(), tanti)) return 1;
  std::printf("CU telematic file, median of %d rounds, the two sizes in turn\n", giri);
  // Each round exports both, so a busy moment of the machine weighs on
  // both alike, and its ratio is one of the rounds' ratios.
  std::vector<double> primi, secondi, rapporti;
  for (int i = 0; i < giri; ++i) {
    const double primo = esporta(perPochi.path(), pochi);
    const double secondo = primo <= 0 ? -1 : esporta(perTanti.path(), tanti);
    if (secondo <= 0) return 1;
    primi.push_back(primo);
    secondi.push_back(secondo);
    rapporti.push_back(secondo / primo);
  }
  std::printf("cu %d: %.3f s\n", pochi, misure::mediana(primi));
  misure::stampaMisura(qPrintable(QStringLiteral("cu %1").arg(tanti)), secondi, "s", 3.0 * tanti / 10000);
  misure::stampaMisura(qPrintable(QStringLiteral("cu %1 / cu %2").arg(tanti).arg(pochi)), rapporti, "volte", 12);
  return 0;
}
