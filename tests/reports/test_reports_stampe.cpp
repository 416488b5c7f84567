// The reports window's logic: the filters of each report, the checks of a
// run in their order, the dispatch, the export folder and the personal
// models' duplication and deletion.
#include <QDir>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "f24_ritenute.h"
#include "money.h"
#include "reports_stampe.h"

using namespace brivanto;

namespace {

// The filters a report enables, as the letters of the table below.
QString lettere(const FiltriReport& f) {
  QString s;
  // The letters come out in the order of this list, whatever the report, so the expected strings
  // below must keep it: C S T Q K D M Y A P R V X.
  const std::pair<bool, char> voci[] = {{f.centro, 'C'},        {f.sede, 'S'},   {f.tipoContratto, 'T'},
                                        {f.qualifica, 'Q'},     {f.centroCosto, 'K'}, {f.collaboratore, 'D'},
                                        {f.mese, 'M'},          {f.anno, 'Y'},   {f.annoSportivo, 'A'},
                                        {f.date, 'P'},          {f.competenzaCassa, 'R'}, {f.csv, 'V'},
                                        {f.svuotaDate, 'X'}};
  for (const auto& [acceso, lettera] : voci)
    if (acceso) s += QLatin1Char(lettera);
  return s;
}

// The clock is fixed at 14 December 2026, 9:30. File names, the list of years and the check on the
// transfer date all depend on it.
struct Lancio : ::testing::Test {
  Lancio() {
    // Both folders lie inside the test's temporary one, so that a test can list what a run has
    // written, or check that it wrote nothing.
    d.c.sessione.cartellaReports = d.cartella.filePath("Reports");
    d.c.sessione.cartellaExport = d.cartella.filePath("Exports");
    QDir().mkpath(d.c.sessione.cartellaReports);
    QDir().mkpath(d.c.sessione.cartellaExport);
    d.c.sessione.idUtenteCorrente = 1;
    d.esegui("insert into centriSportivi (id, NomeCentro, deleted) values (1, 'Palestra', 0), (2, 'Piscina', 0)");
  }
  // Goes from the number of a report to the id of its row, which is what scegliStandard wants. It
  // reads the list in memory, so popolaReports must have run first; a number not in the list gives
  // 0.
  qint64 modello(int numero) {
    for (const ModelloReport& m : r.standard())
      if (m.idReport == numero) return m.id;
    return 0;
  }
  // The tests check messages through this; with none shown yet it gives an empty string instead of
  // reading the last item of an empty list.
  QString ultimoMessaggio() const {
    return d.c.interazione.voci.isEmpty() ? QString() : d.c.interazione.voci.last().testo;
  }
  // Parameters that pass the general checks. The month matches the clock, and the transfer date is
  // the current day, the earliest one accepted.
  ParametriReport annoCorrente() const {
    ParametriReport p;
    p.anno = 2026;
    p.mese = 12;
    p.dataBonifico = "14/12/2026";
    return p;
  }

  // Must come before the window's logic, which is built on its context. The function passed there
  // always answers the same choice, so no test waits for a user.
  test::DatiAperti d{QDateTime(QDate(2026, 12, 14), QTime(9, 30))};
  ReportsStampe r{d.c.contesto(), [] { return SceltaContratto::orda; }};
};

}  // namespace

TEST(FiltriReport, ComeLaTabellaDeiReport) {
  const std::pair<int, const char*> attesi[] = {
      {1, "CSTDMYAPR"},    {2, "CSTDMYAPRV"},  {3, "CSTMYAPR"},     {4, "CMYRX"},      {5, "CSTQKYAX"},
      {6, "CSTMYX"},       {7, "CSYVX"},       {8, "CSTQKDMYAPRV"}, {9, "CSTKMYRX"},   {10, "CSTKDMYAPR"},
      {11, "CSTMYX"},      {12, "CSTDMYPRVX"}, {13, "CKMYV"},       {14, "CSQKDMYVX"}, {15, "CTMYX"},
      {16, "CSTDMYAPRV"},  {17, "CSTDMYAPRV"}, {18, "CSTKDMYAPR"},  {19, "CSTMYAPR"},  {20, "CSTMYAPR"},
      {21, "CSTKDMYAPR"},  {22, "CSTDMYAPRV"}};
  for (const auto& [numero, filtri] : attesi) EXPECT_EQ(lettere(filtriReport(numero, false)), filtri) << numero;
  // Having the export filter and having it ticked are two things: report 2 has the letter V too,
  // but starts without the tick.
  EXPECT_TRUE(filtriReport(22, false).spuntaCSV);
  EXPECT_EQ(filtriReport(22, false).didascaliaCSV, "Esporta il report in formato TXT nella cartella");
  EXPECT_FALSE(filtriReport(2, false).spuntaCSV);
  EXPECT_TRUE(filtriReport(12, false).bonifico);
  EXPECT_EQ(filtriReport(12, false).didascaliaPulsante, "Crea XML");
  EXPECT_EQ(filtriReport(12, false).didascaliaCSV, "Crea il file XML nella cartella");
  // The second argument is the installation's F24 option; report 4 shows the F24 fields only with
  // it.
  EXPECT_FALSE(filtriReport(4, false).f24);
  EXPECT_TRUE(filtriReport(4, true).f24);
  EXPECT_TRUE(filtriReport(8, false).meseCorrente);
  EXPECT_EQ(filtriReport(6, false).didascaliaPeriodo, "Periodo di scadenza del contratto");
  EXPECT_EQ(filtriReport(11, false).didascaliaPeriodo, "Periodo di stipula del contratto");
  EXPECT_EQ(filtriReport(15, false).didascaliaPeriodo, "Periodo di fine contratto");
  // A number past the known ones enables no filter, rather than falling back on those of another
  // report.
  EXPECT_EQ(lettere(filtriReport(23, false)), "");

  // Only the first pair is spelled out: the type of the list is deduced from it, and the braces
  // that follow are converted to that type.
  for (const auto& [tipo, filtri] : {std::pair{"DR", "CSTDMYAPRV"}, {"DQ", "CSTQKDMYAPRV"}, {"DC", "CSTDMYAPV"},
                                     {"CQ", "CSTQKMYAPRV"}, {"CR", "CSTMYAPRV"}}) {
    const FiltriReport f = filtriModelloPersonale(tipo);
    EXPECT_EQ(lettere(f), filtri) << tipo;
    EXPECT_TRUE(f.modificaModello);
    // Of these five types, DC alone asks for a reference date, and it alone lacks the R filter.
    // The conversion to QString is needed: comparing two const char* would compare addresses and
    // not text.
    EXPECT_EQ(f.dataRiferimento, QString(tipo) == "DC");
  }
}

TEST_F(Lancio, ElenchiDeiReportEPeriodi) {
  // An idReport of 0 marks a personal model; the built-in ones carry their own number. This is how
  // one table feeds both lists.
  d.esegui("insert into modelliReport (titolo, idReport, idUtente) values ('Mio report', 0, 1)");
  ASSERT_TRUE(r.popolaReports());
  EXPECT_EQ(r.standard().size(), 22);
  ASSERT_EQ(r.personali().size(), 1);
  EXPECT_EQ(r.personali()[0].titolo, "Mio report");
  // From the year after the clock's down to 2016: 2027 - 2016 + 1 = 12 entries, the newest first.
  EXPECT_EQ(r.anni().size(), 12);
  EXPECT_EQ(r.anni().first(), 2027);
  EXPECT_EQ(r.anni().last(), 2016);
  EXPECT_EQ(r.anniSportivi().size(), 9);
  // In December 2026 the current sports year is the one begun in September, and it heads the list.
  EXPECT_EQ(r.anniSportivi().first(), "set. 2026 - ago. 2027");
}

TEST_F(Lancio, ControlliInOrdine) {
  ASSERT_TRUE(r.popolaReports());
  // The second argument is the number of items in the centre list, which matters only to reports
  // that require a centre.
  EXPECT_EQ(r.visualizza(annoCorrente(), 3).focus(), "lRepStandard");
  EXPECT_EQ(ultimoMessaggio(), "Selezionare un report dalla lista!");

  r.scegliStandard(modello(1));
  ParametriReport p = annoCorrente();
  // With year, month and dates all empty there is no period to report on.
  p.anno = 0;
  p.mese = 0;
  EXPECT_FALSE(r.visualizza(p, 3));
  EXPECT_EQ(ultimoMessaggio(), "Per poter creare un report è necessario specificare una data");
  p = annoCorrente();
  // 31 February has the right form but isn't a real date. The end is wrong as well, yet the focus
  // goes to the start, which is checked first.
  p.dataDal = "31/02/2026";
  p.dataAl = "xx";
  EXPECT_EQ(r.visualizza(p, 3).focus(), "tDataDAL");
  EXPECT_EQ(ultimoMessaggio(), "La data indicata non è valida!");
  // Now that the start is good, the check reaches the end date, still "xx".
  p.dataDal = "01/02/2026";
  EXPECT_EQ(r.visualizza(p, 3).focus(), "tDataAL");
  // A single date isn't enough. The focus goes to the start field even though the empty one is the
  // end.
  p.dataAl.clear();
  EXPECT_EQ(r.visualizza(p, 3).focus(), "tDataDAL");
  EXPECT_EQ(ultimoMessaggio(), "E' necessario specificare sia la data di inizio che di fine");
  p = annoCorrente();
  p.esportaCSV = true;
  // The folder is never created. The path in the message ends with a slash that the parameter
  // doesn't have: it is added before the check.
  p.cartellaCSV = d.cartella.filePath("manca");
  EXPECT_FALSE(r.visualizza(p, 3));
  EXPECT_EQ(ultimoMessaggio(), "Il percorso " + d.cartella.filePath("manca") + "/ non esiste!");
  EXPECT_EQ(d.righe("select count(*) from logOperazioni"), "0") << "no log line before the checks pass";
  // Nothing highlighted, or the lists built anew: no report is chosen.
  r.scegliStandard(-1);
  EXPECT_EQ(r.visualizza(annoCorrente(), 3).focus(), "lRepStandard");
  // Rebuilding the lists drops the choice made here, so a caller must choose again after each
  // popolaReports.
  r.scegliStandard(modello(1));
  ASSERT_TRUE(r.popolaReports());
  EXPECT_EQ(r.visualizza(annoCorrente(), 3).focus(), "lRepStandard");
}

TEST_F(Lancio, IlSinteticoGiraERegistraLaRiga) {
  ASSERT_TRUE(r.popolaReports());
  r.scegliStandard(modello(1));
  ASSERT_TRUE(r.visualizza(annoCorrente(), 3));
  // The name is made of the report's prefix and the clock: 14 December 2026 at 9:30:00 gives
  // 14dic2026-093000.
  EXPECT_EQ(QDir(d.c.sessione.cartellaReports).entryList(QDir::Files),
            QStringList{"repSintetico_14dic2026-093000.html"});
  EXPECT_EQ(d.righe("select descrizione from logOperazioni where sezione = 'Reports'"), "Stampa report Report sintetico");
}

TEST_F(Lancio, IMensiliENumeriSconosciuti) {
  // Its number isn't 0, so it goes into the standard list, where modello finds it, although no
  // built-in report has number 40.
  d.esegui("insert into modelliReport (titolo, idReport) values ('Futuro', 40)");
  ASSERT_TRUE(r.popolaReports());
  r.scegliStandard(modello(19));
  ASSERT_TRUE(r.visualizza(annoCorrente(), 3));
  // One of the monthly reports, recognised by its prefix.
  EXPECT_TRUE(QDir(d.c.sessione.cartellaReports).entryList(QDir::Files).value(0).startsWith("repMensileCDC_"));
  r.scegliStandard(modello(40));
  EXPECT_EQ(r.idReportCorrente(), 40);
  EXPECT_FALSE(r.visualizza(annoCorrente(), 3));
  EXPECT_EQ(ultimoMessaggio(), "Il report scelto non è disponibile in questa versione del programma.")
      << "a number past the built-in ones is not a personal model";
}

TEST_F(Lancio, CentroRichiestoEBonifici) {
  ASSERT_TRUE(r.popolaReports());
  r.scegliStandard(modello(4));
  // The list has three items and none is chosen, so the report can't tell which centre is meant.
  EXPECT_EQ(r.visualizza(annoCorrente(), 3).focus(), "cCentri");
  EXPECT_EQ(ultimoMessaggio(), "Per questo report è necessario specificare il centro sportivo.");
  EXPECT_EQ(d.righe("select count(*) from logOperazioni"), "1") << "the log line comes before the report's checks";
  ASSERT_TRUE(r.visualizza(annoCorrente(), 1)) << "a centre list of one item asks for none";
  // A single file: the run refused above left nothing behind.
  EXPECT_EQ(QDir(d.c.sessione.cartellaReports).entryList(QDir::Files),
            QStringList{"repRitenuteFiscali_14dic2026-093000.html"});

  r.scegliStandard(modello(12));
  ParametriReport p = annoCorrente();
  // The day before the clock's date, hence in the past.
  p.dataBonifico = "13/12/2026";
  EXPECT_EQ(r.visualizza(p, 3).focus(), "tDataBonifico");
  EXPECT_EQ(ultimoMessaggio(), "La data di esecuzione non può essere retroattiva!");
  p.dataBonifico = "3x/12/2026";
  EXPECT_EQ(r.visualizza(p, 3).focus(), "tDataBonifico");
  EXPECT_EQ(ultimoMessaggio(), "La data di esecuzione del bonifico non è valida!");
  // The current day is accepted, and only then is the missing centre noticed: the date is checked
  // before the centre.
  p.dataBonifico = "14/12/2026";
  EXPECT_EQ(r.visualizza(p, 3).focus(), "cCentri");
  EXPECT_EQ(ultimoMessaggio(), "Specificare un centro sportivo!");
  p.idCentro = 1;
  p.centro = "Palestra";
  // The count is taken before the run so as to prove that it shows one message and no question.
  qsizetype prima = d.c.interazione.voci.size();
  // The run counts as successful although no file is made; the message says why.
  EXPECT_TRUE(r.visualizza(p, 3)) << "nothing to pay: nothing to confirm";
  ASSERT_EQ(d.c.interazione.voci.size(), prima + 1);
  EXPECT_EQ(ultimoMessaggio(), "Il centro sportivo non ha un conto corrente da cui effettuare i bonifici, pertanto il "
                               "file SEPA non è stato creato.");

  // One receipt of December, paid on the 10th, from the centre's account:
  // the question comes before anything is written, with the account's
  // transfers and total, and No writes nothing.
  d.esegui("insert into contiCorrenti (id, idCentro, Sigla, iban, mittente, codCUC, ABIbanca, causale, contoDEF) "
           "values (10, 1, 'Bpm', 'IT60X0542811101000000123456', 'Palestra', 'ABC12345', '05428', 'SUPP', 1)");
  d.esegui("insert into dipendenti (id, cognome, nome, iban) values (1, 'Rossi', 'Anna', "
           "'IT60X0542811101000000123456')");
  d.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto) values (1, 1, 1, 1)");
  // The net is read from text, "1234,5", and comes back in the question as 1.234,50. The receipt
  // is paid in December and refers to December, so it is picked under both criteria.
  d.esegui("insert into ricevute (idContratto, idDip, nominativo, dataPag, annoRif, meseRif, NumMeseRif, numRic, "
           "pagamento, netto, deleted) values (1, 1, 'ROSSI Anna', '2026-12-10', 2026, 'Dicembre', 12, 1, 'B', ?, 0)",
           {Money::leggi(QStringLiteral("1234,5"))->valoreSQL()});
  prima = d.c.interazione.voci.size();
  // No reply is queued in interazione, and the run ends as after a No.
  EXPECT_FALSE(r.visualizza(p, 3)) << "the question answered No";
  ASSERT_EQ(d.c.interazione.voci.size(), prima + 1);
  // The account's short name is stored as "Bpm" and shown in capitals; "bonifico" is singular
  // because there is one transfer.
  EXPECT_EQ(ultimoMessaggio(),
            "Confermi la creazione del file XML per effettuare i pagamenti tramite bonifici SEPA\r\nper il centro "
            "sportivo Palestra\r\nper il mese di dicembre 2026 con riferimento Competenza (mese di riferimento delle "
            "ricevute)\r\ncon data di esecuzione lunedì 14 dicembre 2026?\r\n\r\n- conto corrente BPM: 1 bonifico "
            "per un totale di € 1.234,50");
  // No is the default button, so that pressing Enter by habit doesn't create payments.
  EXPECT_TRUE(d.c.interazione.voci.last().noPredefinito);
  EXPECT_FALSE(QDir(d.c.sessione.cartellaExport + "/BonificiSEPA").exists());
  // A receipt is tied to its transfer through idBonificoSEPA. After a No it must stay null, or the
  // receipt would look as if it were already in a file.
  EXPECT_EQ(d.righe("select count(*) from ricevute where idBonificoSEPA is not null"), "0");
  p.perCassa = true;
  EXPECT_FALSE(r.visualizza(p, 3));
  EXPECT_TRUE(ultimoMessaggio().contains("\r\nper il mese di dicembre 2026 con riferimento Cassa (data di pagamento "
                                         "delle ricevute)\r\n"))
      << "Cassa picks receipts by payment date";
}

// The accounting exports run from the launcher; the SportRick one wants a
// centre.
TEST_F(Lancio, LeEsportazioniContabili) {
  ASSERT_TRUE(r.popolaReports());
  r.scegliStandard(modello(16));
  // The run returns true although nothing is exported: the missing accounting data are told in a
  // message and aren't a failed check.
  ASSERT_TRUE(r.visualizza(annoCorrente(), 3));
  EXPECT_EQ(ultimoMessaggio(), "Prima di poter utilizzare questa funzionalità è necessario inserire i dati contabili");
  r.scegliStandard(modello(17));
  ASSERT_TRUE(r.visualizza(annoCorrente(), 3));
  // The export goes to its own folder, not to the one for the pages.
  EXPECT_EQ(QDir(d.c.sessione.cartellaExport).entryList({"exportAthenaRicevute_*.csv"}, QDir::Files).size(), 1);
  r.scegliStandard(modello(18));
  EXPECT_FALSE(r.visualizza(annoCorrente(), 3));
  EXPECT_EQ(ultimoMessaggio(), "Per questo report è necessario specificare il centro sportivo.");
  // With one item in the centre list the check passes without a choice, and the run gets as far as
  // finding no receipts.
  ASSERT_TRUE(r.visualizza(annoCorrente(), 1));
  EXPECT_EQ(ultimoMessaggio(), "Non è presente alcuna ricevuta per i criteri selezionali!");
  r.scegliStandard(modello(22));
  ASSERT_TRUE(r.visualizza(annoCorrente(), 3));
  EXPECT_EQ(ultimoMessaggio(), "Non è presente alcuna ricevuta per i criteri selezionali!");
}

// With the installation's option, report 4 checks the period, the payment
// date and the debit account, then makes the F24 before the withholding-tax
// report.
TEST_F(Lancio, IlModuloF24ConLOpzione) {
  // Set before the report is chosen, because scegliStandard returns the filters already adjusted
  // to the option.
  d.c.impostazioni.opzF24Ritenute = 1;
  ASSERT_TRUE(r.popolaReports());
  EXPECT_TRUE(r.scegliStandard(modello(4)).f24);
  ParametriReport p = annoCorrente();
  // The centre is given from the start, so the checks that follow are only those of the F24.
  p.idCentro = 1;
  p.mese = 0;
  EXPECT_EQ(r.visualizza(p, 3).focus(), "cMesi");
  EXPECT_EQ(ultimoMessaggio(), "Specificare il periodo di riferimento.");
  p.mese = 11;
  // There is no month 13: the text has the form of a date but not the value of one.
  p.dataF24 = "16/13/2026";
  EXPECT_EQ(r.visualizza(p, 3).focus(), "tDataF24");
  EXPECT_EQ(ultimoMessaggio(), "Specificare la data di esecuzione del pagamento.");
  // With a good date the only thing still missing is the debit account.
  p.dataF24 = "16/12/2026";
  EXPECT_EQ(r.visualizza(p, 3).focus(), "cContiCorrenti");
  EXPECT_EQ(ultimoMessaggio(), contoF24Mancante);
  p.idContoAddebito = 1;
  // At least one new message is expected and its text isn't compared, because no account row is
  // inserted and the F24's outcome isn't the point here.
  const qsizetype prima = d.c.interazione.voci.size();
  ASSERT_TRUE(r.visualizza(p, 3));
  ASSERT_GE(d.c.interazione.voci.size(), prima + 1) << "the F24's own message";
  // Filtered by prefix, so that other files in the folder don't upset the count.
  EXPECT_EQ(QDir(d.c.sessione.cartellaReports).entryList(QDir::Files).filter("repRitenuteFiscali_").size(), 1)
      << "then the withholding-tax report, whatever the F24 gave";
}

TEST_F(Lancio, LaCartellaDiEsportazioneRestaAllUtente) {
  // The folder is kept on the row of the current user, whose id is 1 in this fixture and matches
  // the row inserted below.
  d.c.impostazioni.loginRichiesto = true;
  d.esegui("insert into utenti (id, utente) values (1, 'segreteria')");
  // The apostrophe is deliberate: put as it is into the text of an SQL statement, it would end the
  // string and break the update.
  const QString cartella = d.cartella.filePath("l'export");
  QDir().mkpath(cartella);
  // Before the user has chosen a folder, the session's own is proposed, with a slash at the end.
  EXPECT_EQ(r.cartellaExportIniziale(), d.c.sessione.cartellaExport + "/");
  ASSERT_TRUE(r.popolaReports());
  r.scegliStandard(modello(1));
  ParametriReport p = annoCorrente();
  p.esportaCSV = true;
  // Given without the final slash; it is stored with it both in the session and in the database,
  // so the later comparisons add one. Report 1 has no export filter, and the folder is remembered
  // all the same.
  p.cartellaCSV = cartella;
  ASSERT_TRUE(r.visualizza(p, 3));
  EXPECT_EQ(d.c.sessione.cartellaExportUtente, cartella + "/");
  EXPECT_EQ(d.righe("select opz_exportdir from utenti where id = 1"), cartella + "/");
  EXPECT_EQ(r.cartellaExportIniziale(), cartella + "/");
}

TEST_F(Lancio, DuplicaEdEliminaUnModelloPersonale) {
  d.esegui("insert into modelliReport (id, titolo, aggregazione, valori, idReport, idUtente) values "
           "(500, 'Compensi per collaboratore', 'D', 'R', 0, 1)");
  // Here idReport is the id of the model's row, 500, and not the number 0 that marks it as
  // personal. Field 9 is deleted and must not reach the copy.
  d.esegui("insert into selfReports (idReport, idCampo, tipo, ordine, deleted) values (500, 7, 'A', 0, 0), "
           "(500, 8, 'V', 0, 0), (500, 9, 'V', 1, 1)");
  // Yes answers queued for the two actions below, duplication and deletion.
  d.c.interazione.risposte = {true, true};
  QString proposto;
  // The function receives the proposed title and returns the one typed; being optional, it can
  // also return none.
  const EsitoAzione<qint64> copia = r.duplica(500, [&proposto](const QString& p) {
    proposto = p;
    return std::optional<QString>("Copia d'un \"report\" al 100% molto lungo davvero");
  });
  ASSERT_TRUE(copia);
  EXPECT_EQ(proposto, "Copia di Compensi per collaboratore");
  // The apostrophe becomes a backquote, the double quotes and the percent sign are dropped, and
  // then the title is cut at 35 characters. The cut comes last: done on the text as typed, it
  // would end at "molto l".
  EXPECT_EQ(d.righe(QString("select titolo from modelliReport where id = %1").arg(*copia)),
            "Copia d`un report al 100 molto lung");
  EXPECT_EQ(d.righe(QString("select idCampo from selfReports where idReport = %1 order by idCampo").arg(*copia)),
            "7,8")
      << "the live fields, under the id of the copy's own row";
  EXPECT_EQ(ultimoMessaggio(), "Report duplicato!");

  ASSERT_TRUE(r.elimina(500));
  EXPECT_EQ(d.righe("select deleted from modelliReport where id = 500"), "1");
  // The lowest value is 1 only if every field of the model is marked deleted. The rows stay in the
  // table.
  EXPECT_EQ(d.righe("select min(deleted) from selfReports where idReport = 500"), "1");
  ASSERT_TRUE(r.popolaReports());
  ASSERT_EQ(r.personali().size(), 1);
  // The one model left is the copy: deleting the source doesn't touch it.
  EXPECT_NE(r.personali()[0].id, 500);
  EXPECT_EQ(d.righe("select descrizione from logOperazioni order by id"),
            QString("Duplicato report personalizzato Compensi per collaboratore [id: %1] in nuovo report Copia d`un "
                    "report al 100 molto lung,Eliminato report personalizzato Compensi per collaboratore [id: 500]")
                .arg(*copia));
}

TEST_F(Lancio, SenzaIlDirittoIModelliNonSiToccano) {
  d.c.impostazioni.loginRichiesto = true;
  // The rights count only when a login is required, so both lines are needed to get a user without
  // this one.
  d.c.sessione.funzioniUtente = "11111110";
  EXPECT_FALSE(r.elimina(1));
  EXPECT_TRUE(ultimoMessaggio().startsWith("L'utente non è autorizzato ad effettuare modifiche."));
  // The refusal must come before any write: the row is still live.
  EXPECT_EQ(d.righe("select deleted from modelliReport where id = 1"), "0");
}

// A personal model runs through the engine once the cost centres are
// aligned; "Nuovo" and "Modifica" open the designer for a user with the
// right.
TEST_F(Lancio, UnModelloPersonaleGiraEIlDesignerSiApre) {
  d.esegui("insert into modelliReport (id, titolo, aggregazione, valori, idReport) values (500, 'Miei', 'D', 'R', 0)");
  // The field's id is looked up by name in the table of the available fields, so the test doesn't
  // depend on how they are numbered.
  d.esegui("insert into selfReports (idReport, idCampo, tipo, ordine, deleted) "
           "select 500, id, 'A', 0, 0 from campiReport where nome = 'Cognome'");
  ASSERT_TRUE(r.popolaReports());
  r.scegliPersonale(500);
  ASSERT_TRUE(r.visualizza(annoCorrente(), 3));
  // Personal models share one prefix, repSelf, whatever their title.
  EXPECT_EQ(QDir(d.c.sessione.cartellaReports).entryList(QDir::Files), QStringList{"repSelf_14dic2026-093000.html"});
  EXPECT_EQ(d.righe("select descrizione from ccosti where descrizione = 'non definito'"), "non definito");
  // No login is required in this test, so the current user isn't held back as in the previous one.
  EXPECT_TRUE(r.nuovoOModifica());
}
