/*
 * Seeds a test database with a small club, then checks what the receipt code makes of it. The
 * constructor inserts rows whose ids line up, nuova() builds receipts on those ids without reading
 * the database, and salva() stores them through the archive. Tests on SEPA files need
 * preparaBonifici() before any file is made; bonificiSbagliati() then compares the XML on disk
 * with the stored receipts. The PDF functions share none of this state and run outside tools on a
 * given path.
 */
#include "dati_ricevute.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <QTimeZone>
#include <gtest/gtest.h>

#include "distinta_sepa.h"
#include "funzioni_testo.h"
#include "iban.h"

namespace brivanto::test {

DatiRicevute::DatiRicevute() : DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 30))) {
  c.sessione.cartellaCompensi = QDir(cartella.path()).filePath(QStringLiteral("Documenti/Compensi"));
  QDir().mkpath(c.sessione.cartellaCompensi);
  esegui("insert into centriSportivi (id, sigla, ragioneSociale, indirizzo, cap, citta, prov, codFiscale, coni) "
         "values (1, 'NORD', 'Polisportiva Nord ASD', 'Via dello Sport 1', '20121', 'Milano', 'MI', '91234567890', "
         "'12345')");
  // The surname holds a backtick in place of the apostrophe, and nuova() spells it the same way;
  // the IBAN is in lower case.
  esegui("insert into dipendenti (id, cognome, nome, lnascita, dnascita, codFiscale, indirizzo, cap, citta, prov, "
         "iban, federazione) values (1, 'D`Angelo', 'Anna', 'Torino', '1990-05-17', 'DNGNNA90E57L219X', "
         "'Corso Francia 10', '10138', 'Torino', 'TO', 'it60x0542811101000000123456', 'FIN 778'), "
         "(2, 'Rossi', 'Marco', 'Milano', '1985-01-02', 'RSSMRC85A02F205Z', 'Via Roma 1', '20100', 'Milano', 'MI', '', "
         "'')");
  // The club's own wording in place of the built-in qualifications.
  esegui("delete from qualifiche");
  esegui("insert into qualifiche (id, idTipoContratto, descrizione) values (1, 1, 'Istruttore'), "
         "(2, 2, 'Segreteria'), (3, 3, 'Rimborso forfettario')");
  esegui("insert into discipline (id, descrizione) values (2, 'Nuoto')");
  esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, dataContratto, inizio, fine, dataFineEFF) "
         "values (1, 1, 1, 1, '2025-08-25', '2025-09-01', '2026-06-30', '2026-06-30'), "
         "(2, 1, 1, 2, '2025-08-25', '2025-09-01', '2026-06-30', '2026-06-30'), "
         "(3, 2, 1, 3, '2026-03-01', '2026-03-01', '2026-03-01', '2026-03-01')");
  // Each row has the id of its contract and of its qualification, 1 to 3. nuova() relies on this,
  // as it sets all three from idContratto, and on the disciplines: 2 for row 1, 1 for the others.
  esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, idCcosti, compenso) values "
         "(1, 1, 1, 2, 1, 1, ?), (2, 2, 2, 1, 1, 1, ?), (3, 3, 3, 1, 1, 1, ?)",
         {Money::daEuro(15).valoreSQL(), Money::daEuro(500).valoreSQL(), Money::daEuro(100).valoreSQL()});
}

void DatiRicevute::preparaBonifici() {
  c.sessione.cartellaExport = cartella.filePath(QStringLiteral("Exports"));
  QDir().mkpath(c.sessione.cartellaExport);
  // Same wall-clock time as the constructor's, but tied to Rome, so the instant does not depend on
  // the time zone of the machine.
  c.orologio.imposta(QDateTime(QDate(2026, 12, 14), QTime(9, 30), QTimeZone("Europe/Rome")));
  // The sender's name holds < and &, which XML text cannot carry unescaped.
  esegui("insert into contiCorrenti (id, idCentro, Sigla, Banca, indirizzo, cap, citta, prov, iban, mittente, "
         "codCUC, ABIbanca, causale, contoDEF) values (10, 1, 'B.P.M 1', 'Banco BPM', 'Via Verdi 3', '20121', "
         "'Milano', 'MI', 'IT60X0542811101000000123456', 'Polisportiva <Nord> & C.', 'ABC12345', '05428', 'SUPP', 1)");
}

// Sums both sides by collaborator id. The XML carries no such id, so the creditor's name is the
// link between a transfer and its receipts.
QStringList DatiRicevute::bonificiSbagliati(const QStringList& cartelle, const QHash<qint64, Money>& rettifiche) {
  // Each collaborator by the creditor's name his receipts are paid with.
  QHash<QString, qint64> perNome;
  QMap<qint64, Money> ricevute, bonifici;
  QHash<qint64, QString> nomi;
  QuerySlot q(c.db, QStringLiteral("bonificiSbagliati"));
  // Names from every receipt, those deleted since they were paid too.
  EXPECT_TRUE(q.esegui(QStringLiteral("select r.idDip, r.nominativo, r.netto, r.totRimborsoViaggio, r.deleted, d.iban, "
                                      "d.intestatarioIBAN from ricevute r inner join dipendenti d on d.id = r.idDip "
                                      "where r.pagamento = 'B' and r.escludiSEPA = 0")));
  for (RisultatoSQL& r = q.rs(); !r.fine(); r.avanti()) {
    if (!ibanValido(r.testo(QStringLiteral("iban")))) continue;
    const qint64 idDip = r.intero(QStringLiteral("idDip"));
    // Built with the functions for SEPA names and trimmed, as the name read from the XML is below;
    // a key made otherwise would leave good transfers unmatched.
    const QString nome = testoSEPA(nomeCreditoreSEPA(r.testo(QStringLiteral("intestatarioIBAN")),
                                                     r.testo(QStringLiteral("nominativo"))))
                             .trimmed();
    perNome.insert(nome, idDip);
    nomi.insert(idDip, nome);
    // A deleted receipt adds zero but still creates the entry, so a transfer already sent for it
    // shows up as a difference. Each receipt is rounded to the cent before it is added, not the
    // total.
    ricevute[idDip] += r.intero(QStringLiteral("deleted")) != 0
                           ? Money()
                           : alCentesimo(r.importo(QStringLiteral("netto")) + r.importo(QStringLiteral("totRimborsoViaggio")));
  }
  QStringList sbagliati;
  // The dot does not match a line break, so the amount and the <Cdtr> after it have to be on one
  // line; the lazy match stops at the nearest creditor.
  static const QRegularExpression bonifico(
      QStringLiteral("<InstdAmt Ccy=\"EUR\">([0-9.]+)</InstdAmt>.*?<Cdtr>\\s*<Nm>([^<]*)</Nm>"));
  for (const QString& cartella : cartelle)
    for (const QFileInfo& xml : QDir(cartella).entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
      QFile file(xml.filePath());
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      for (const QRegularExpressionMatch& m : bonifico.globalMatch(QString::fromUtf8(file.readAll()))) {
        const QString nome = m.captured(2).trimmed();
        if (!perNome.contains(nome)) {
          sbagliati << xml.fileName() + QStringLiteral(": bonifico a ") + nome + QStringLiteral(", senza ricevute");
          continue;
        }
        // The XML has a decimal point where Money::leggi is given a comma: 115.00 is read as
        // 115,00.
        bonifici[perNome.value(nome)] += *Money::leggi(QString(m.captured(1)).replace(u'.', u','));
      }
    }
  // Going through the receipts alone is enough, since every name in perNome has its id in ricevute
  // too. With receipts of 100 and an adjustment of 20, only transfers of 120 pass; no transfers at
  // all count as zero.
  for (auto i = ricevute.cbegin(); i != ricevute.cend(); ++i)
    if (bonifici.value(i.key()) != i.value() + rettifiche.value(i.key()))
      sbagliati << QStringLiteral("%1: bonifici € %2, ricevute € %3")
                       .arg(nomi.value(i.key()), formatEuro(bonifici.value(i.key())), formatEuro(i.value()));
  return sbagliati;
}

FiltriBonificiSEPA bonificiDiNovembre() {
  FiltriBonificiSEPA x;
  x.filtri.competenza = true;
  x.filtri.idCentro = 1;
  x.filtri.anno = 2026;
  x.filtri.mese = 11;
  x.dataEsecuzione = QDate(2026, 12, 18);
  return x;
}

NuovaRicevuta DatiRicevute::nuova(qint64 idContratto, const QDate& dataPag, int mese, qint64 euro) const {
  NuovaRicevuta r;
  r.idContratto = idContratto;
  r.idDip = idContratto == 3 ? 2 : 1;
  r.nominativo = idContratto == 3 ? QStringLiteral("ROSSI Marco") : QStringLiteral("D`ANGELO Anna");
  r.descrContratto = QStringLiteral("NORD-Istruttore");
  r.dataPag = dataPag;
  // December paid in January belongs to the year before: month 12 paid on 10/01/2027 gives 2026.
  // Any other month takes the year of payment.
  r.annoRif = mese == 12 && dataPag.month() == 1 ? dataPag.year() - 1 : dataPag.year();
  r.numMeseRif = mese;
  r.pagamento = QStringLiteral("B");
  r.totCompenso = Money::daEuro(euro);
  r.netto = r.totCompenso;
  r.frmSource = QStringLiteral("R");
  RigaRicevuta riga;
  riga.idQualContr = idContratto;
  riga.idQualifica = idContratto;
  riga.idDisciplina = idContratto == 1 ? 2 : 1;
  riga.idSede = 1;
  riga.idCDC = 1;
  riga.qtaPrestazioni = 10;
  // A tenth of the total, to agree with the quantity of 10: 115 euros give 11.50 each.
  riga.compUnitario = Money::daEuro(euro).moltiplicato(1, 10, Money::Arrotondamento::metaLontanoDaZero);
  riga.totCompenso = r.totCompenso;
  riga.totNETTO = r.totCompenso;
  riga.proporzione = 100;
  r.righe = {riga};
  return r;
}

RicevutaSalvata DatiRicevute::salva(const NuovaRicevuta& r) {
  ArchivioRicevute archivio(contesto());
  const Esito<RicevutaSalvata> e = archivio.salva(r);
  EXPECT_TRUE(e) << e.motivo().toStdString();
  // EXPECT_TRUE lets the test run on, so a refusal returns an empty result rather than
  // dereferencing e.
  return e ? *e : RicevutaSalvata{};
}

int qpdfCheck(const QString& percorso) {
  QProcess p;
  p.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), percorso});
  p.waitForFinished(60000);
  // The exit code means nothing after a crash, hence -1. Warnings do not pass as 0 either: qpdf
  // exits with 3 for them.
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString testoPDF(const QString& percorso, bool impaginato) {
  QStringList argomenti{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
  if (impaginato) argomenti << QStringLiteral("-layout");
  QProcess p;
  // The final "-" sends the text to standard output, so no file is left beside the PDF.
  p.start(QStringLiteral("pdftotext"), argomenti << percorso << QStringLiteral("-"));
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace brivanto::test
