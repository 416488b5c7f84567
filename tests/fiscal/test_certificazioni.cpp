/*
 * Runs the CU screen's logic from the choice of year and format to the files written, on a small
 * club whose figures are known. A typical test adds cards and receipts, loads the agents, asks for
 * an export and then examines the folder, the messages shown and the forms opened. The agents must
 * be loaded after the centres are changed and before the export, because the choice names an agent
 * by its position in that list. CSV files are split by a small parser here, while the telematic
 * file is read back with the same class that models the supply.
 */
#include <QSqlQuery>
#include <algorithm>
#include <gtest/gtest.h>

#include "cp1252.h"
#include "cu_dati_prova.h"
#include "cu_esportazioni.h"
#include "cu_kscu.h"
#include "cu_prova.h"
#include "cu_riepilogo.h"
#include "ricerche.h"

using namespace brivanto;
using namespace brivanto::test;

namespace {

// Holds the separator of the CSV files and an apostrophe, the two characters most likely to split
// or alter a field.
const QString nomeDifficile = QString::fromUtf8("D'Angelo; Rossi");

// The fields of one line of a ";" file, double quotes taken as every CSV
// reader takes them.
QStringList campiCSV(const QString& riga) {
  // Starts with one empty field, so a line with n separators gives n + 1 fields and an empty line
  // gives one.
  QStringList campi{QString()};
  bool virgolette = false;
  for (qsizetype i = 0; i < riga.size(); ++i) {
    const QChar c = riga[i];
    // Inside quotes a doubled quote is one literal quote. This case has to come before the plain
    // toggle, which would otherwise close and reopen the field and lose the character: "a""b;c";d
    // gives a"b;c and d.
    if (virgolette && c == u'"' && i + 1 < riga.size() && riga[i + 1] == u'"') {
      campi.back() += u'"';
      ++i;
    } else if (c == u'"') {
      // A single quote mark only opens or closes the quoted part and is not kept in the value.
      virgolette = !virgolette;
    } else if (c == u';' && !virgolette) {
      // Reached only outside quotes; a semicolon within them falls through to the last branch and
      // stays in the field.
      campi << QString();
    } else {
      campi.back() += c;
    }
  }
  return campi;
}

}  // namespace

TEST(Certificazioni, AnniDalloScorsoAOttoAnniPrima) {
  ClubCU club;
  // The test clock stands in March 2020, so the list ends with 2019 and goes back to 2012, eight
  // years in ascending order.
  EXPECT_EQ(club.cu.anni(), (QList<int>{2012, 2013, 2014, 2015, 2016, 2017, 2018, 2019}));
  EXPECT_EQ(club.cu.annoPredefinito(), 2019);
}

TEST(Certificazioni, FormatiOffertiPerAnno) {
  ClubCU club;
  // Collects the format numbers in the order they are offered, so a changed order fails as much as
  // a missing format.
  const auto tipi = [&club](int anno) {
    QList<int> t;
    for (const FormatoCU& f : club.cu.formati(anno)) t << f.tipo;
    return t;
  };
  EXPECT_EQ(tipi(2014), (QList<int>{1}));
  EXPECT_EQ(tipi(2015), (QList<int>{1, 2}));
  EXPECT_EQ(tipi(2017), (QList<int>{1, 3, 4, 5, 6}));
  EXPECT_EQ(tipi(2018), (QList<int>{1, 5, 6, 9, 10, 11}));
  EXPECT_EQ(tipi(2019), (QList<int>{1, 5, 6, 10, 11, 12}));
  // The current year still offers the one format common to the years checked here.
  EXPECT_EQ(tipi(2020), (QList<int>{1}));
  // The choice of field 6 is open for 2019 and closed for 2018, in line with the code table of the
  // next test.
  EXPECT_TRUE(Certificazioni::sceltaCampo6(2019));
  EXPECT_FALSE(Certificazioni::sceltaCampo6(2018));
}

TEST(Certificazioni, CodiceAltreSommeNonSoggettePerAnno) {
  // The year decides first and the choice second: for 2015 to 2017 and for 2020 this same text
  // gives 3, 6, 7 and 7. In 2019 alone, among the cases below, the code follows the digit the text
  // begins with.
  const QString otto = QStringLiteral("8 - Redditi esenti (somme che non costituiscono reddito)");
  const struct {
    int anno;
    QString campo6;
    const char* atteso;
  } casi[] = {{2014, {}, "3"}, {2015, otto, "3"}, {2016, otto, "6"}, {2017, otto, "7"},
              {2019, otto, "8"}, {2019, QStringLiteral("7 - Altri redditi"), "7"}, {2020, otto, "7"}};
  for (const auto& c : casi) EXPECT_EQ(codiceAltreSomme(c.anno, c.campo6), QLatin1String(c.atteso)) << c.anno;
}

TEST(Certificazioni, ControlliPrimaDellEsportazioneInOrdine) {
  ClubCU club;
  // Needed before any validation, since the choice points to agent 0 of this list.
  club.cu.caricaAgenti();
  // Each case starts from a good choice and spoils one thing, then expects the start of the
  // message and the name of the control that should receive the focus. An empty focus means that
  // no control is named.
  const struct {
    std::function<void(SceltaCU&)> cambia;
    const char* messaggio;
    const char* focus;
  } casi[] = {
      {[](SceltaCU& s) { s.conferma = false; }, "Prima di procedere è necessario accettare", ""},
      {[](SceltaCU& s) { s.agente = -1; }, "Specificare un centro sportivo!", "cCentri"},
      {[](SceltaCU& s) { s.tipoExport = 0; }, "Specificare un formato di compatibilità del file!", "listSoftware"},
      {[](SceltaCU& s) { s.dataTrasmissione.clear(); }, "La data di trasmissione non è valida!", "tDtrasmissione"},
      {[](SceltaCU& s) {
         s.intermediario = true;
         // Too short: 14 characters, where a person's code has 16.
         s.cfIntermediario = QStringLiteral("RSSMRA80A01H50");
       },
       "Il codice fiscale dell'intermediario non è valido!", "tCFintermediario"},
      {[](SceltaCU& s) {
         s.intermediario = true;
         // The right length, but with a wrong final check character; the accepted code further
         // down differs only there.
         s.cfIntermediario = QStringLiteral("RSSMRA80A01H501X");
       },
       "Il codice fiscale dell'intermediario non è valido!", "tCFintermediario"},
      {[](SceltaCU& s) {
         s.intermediario = true;
         // Eleven digits with a wrong check digit: the accepted number ends in 7 instead of 1.
         s.cfIntermediario = QStringLiteral("01234567891");
       },
       "Il codice fiscale dell'intermediario non è valido!", "tCFintermediario"},
      {[](SceltaCU& s) {
         s.intermediario = true;
         s.cfIntermediario = QStringLiteral("RSSMRA80A01H501U");
         // The code is good here, so the check moves on to the date, which has no such day or
         // month.
         s.dataImpegno = QStringLiteral("32/13/2019");
       },
       "La data di impegno non è valida!", "tDimpegno"},
      {[](SceltaCU& s) {
         s.intermediario = true;
         // No commitment date is set, and the answer is the message for a date too early, not the
         // one for an invalid date.
         s.cfIntermediario = QStringLiteral("RSSMRA80A01H501U");
       },
       "La data di impegno non può essere inferiore al 01/01/2018!", "tDimpegno"},
      {[](SceltaCU& s) {
         s.intermediario = true;
         s.cfIntermediario = QStringLiteral("RSSMRA80A01H501U");
         // The last day refused; the good choice below uses the following day, so both sides of
         // the limit are covered.
         s.dataImpegno = QStringLiteral("31/12/2017");
       },
       "La data di impegno non può essere inferiore al 01/01/2018!", "tDimpegno"},
  };
  for (const auto& c : casi) {
    SceltaCU s = club.scelta(formatoCU::telematico);
    c.cambia(s);
    // The result holds a refusal when something is wrong and is empty when the choice is accepted,
    // hence the EXPECT_FALSE on good choices below.
    const auto rifiuto = club.cu.valida(s);
    // Stops the test before the refusal is dereferenced.
    ASSERT_TRUE(rifiuto) << c.messaggio;
    EXPECT_TRUE(rifiuto->motivo.startsWith(QString::fromUtf8(c.messaggio))) << rifiuto->motivo.toStdString();
    EXPECT_EQ(rifiuto->focus, QLatin1String(c.focus));
    EXPECT_EQ(rifiuto->icona, Icona::errore);
  }
  SceltaCU buona = club.scelta(formatoCU::telematico);
  buona.intermediario = true;
  buona.cfIntermediario = QStringLiteral("RSSMRA80A01H501U");
  buona.dataImpegno = QStringLiteral("01/01/2018");
  EXPECT_FALSE(club.cu.valida(buona));
  // A company or an assistance centre files with its 11 digits.
  buona.cfIntermediario = QStringLiteral("01234567897");
  EXPECT_FALSE(club.cu.valida(buona));
  // Only the telematic file asks for the sender.
  SceltaCU csv = club.scelta(formatoCU::generico);
  csv.dataTrasmissione.clear();
  EXPECT_FALSE(club.cu.valida(csv));
  // Without right 7 nothing else is looked at.
  club.d.c.impostazioni.loginRichiesto = true;
  // Rights are read by position: the first six are granted and the seventh is 0.
  club.d.c.sessione.funzioniUtente = QStringLiteral("111111000000000");
  const auto negato = club.cu.valida(club.scelta(formatoCU::generico));
  ASSERT_TRUE(negato);
  EXPECT_TRUE(negato->motivo.startsWith(QStringLiteral("L'utente non è autorizzato")));
}

// Centres of one tax code are one agent; a centre without a code is named
// in a message and left out.
TEST(Certificazioni, UnSostitutoPerCodiceFiscale) {
  ClubCU club;
  // The code is a single blank, which must count as missing just as an empty one would.
  club.d.esegui("insert into centriSportivi (id, NomeCentro, Sigla, codfiscale) values (3, 'Senza codice', 'SC', ' ')");
  club.d.esegui("insert into centriSportivi (id, NomeCentro, Sigla, codfiscale) values (4, 'Altro', 'ALT', '09876543217')");
  club.cu.caricaAgenti();
  ASSERT_EQ(club.cu.agenti().size(), 2);
  // The text lists the short names of both centres under their shared code, and the ids follow in
  // the same order.
  EXPECT_EQ(club.cu.agenti()[0].testo, QStringLiteral("C.F.: 01234567897 - AUR; ARC"));
  EXPECT_EQ(club.cu.agenti()[0].idCentri, (QList<qint64>{1, 2}));
  EXPECT_EQ(club.cu.agenti()[1].codiceFiscale, QStringLiteral("09876543217"));
  // One message, for the centre without a code; the two that share one raise no warning.
  ASSERT_EQ(club.d.c.interazione.voci.size(), 1);
  EXPECT_TRUE(club.d.c.interazione.voci[0].testo.startsWith(
      QStringLiteral("Non è stato inserito il Codice Fiscale del centro sportivo: Senza codice. ")));
}

// A card that lacks what the CU needs stops the export before any file and
// is opened for correction.
TEST(Certificazioni, SchedaIncompletaApreIlCollaboratore) {
  const struct {
    const char* modifica;
    const char* difetto;
  } casi[] = {
      {"update dipendenti set codFiscale = 'RSSMRA80A01H50'", "- campo CODICE FISCALE errato o mancante"},
      {"update dipendenti set IDcomune = 0", "- campo COMUNE DI RESIDENZA errato o mancante"},
      {"update dipendenti set sesso = ' '", "- campo SESSO mancante"},
      {"update dipendenti set estero = 1, citta = ''", "- campo PAESE ESTERO DI RESIDENZA errato o mancante"},
  };
  // A new club for each case, because the updates have no WHERE clause and the defects would pile
  // up.
  for (const auto& c : casi) {
    ClubCU club;
    const qint64 id = club.collaboratore("Maria", "Verdi", "VRDMRA80A41H501U");
    // The card needs a receipt in the year: without one there would be nobody to certify and its
    // defects would not come up.
    club.ricevuta(id, "100", "100", "20");
    club.d.esegui(QLatin1String(c.modifica));
    club.cu.caricaAgenti();
    club.cu.creaFileEsportazione(club.scelta(formatoCU::generico), {});
    ASSERT_EQ(club.d.c.interazione.voci.size(), 1) << c.difetto;
    EXPECT_EQ(club.d.c.interazione.voci[0].testo,
              QStringLiteral("L'esportazione non può essere effettuata perché sono stati evidenziati i seguenti errori "
                             "nella scheda di Verdi Maria\r\n") +
                  QString::fromUtf8(c.difetto));
    // The form is opened once, on the faulty card, which also becomes the current collaborator of
    // the session.
    EXPECT_EQ(club.schede.collaboratori, QList<qint64>{id});
    EXPECT_EQ(club.d.c.sessione.idDipCorrente, id);
    EXPECT_TRUE(club.file().isEmpty());
  }
}

// A name holding ";" and an apostrophe stays one field, whole, in every CSV
// format, in Windows-1252 with CR LF; the amounts are the receipts' sums.
TEST(Certificazioni, IFormatiCSVConservanoOgniNome) {
  // Column numbers are counted from 1, hence the `- 1` where they are used as indexes below.
  const struct {
    int tipo;
    const char* file;
    int campi;
    int cognome;
    int lordo;
  } formati[] = {{formatoCU::generico, "Export2019_CSV_cf01234567897.csv", 40, 5, 20},
                 {formatoCU::teamSystem, "Export2019_TEAMSYSTEM_cf01234567897.csv", 89, 2, 27},
                 {formatoCU::inaz, "Export2019_INAZ_cf01234567897.csv", 74, 4, 25}};
  for (const auto& f : formati) {
    ClubCU club;
    const qint64 id = club.collaboratore(QStringLiteral("Maria"), nomeDifficile, QStringLiteral("DNGMRA80A41H501V"));
    club.ricevuta(id, "1000", "600", "120", "50", "30");
    // With the receipt above this makes 1.234,56: the sum tests both the cents and the thousands
    // separator.
    club.ricevuta(id, "234,56", "0", "0");
    club.cu.caricaAgenti();
    club.cu.creaFileEsportazione(club.scelta(f.tipo), {});
    ASSERT_EQ(club.file(), QStringList{QLatin1String(f.file)});
    const QByteArray byte = club.leggi(QLatin1String(f.file));
    // As many line feeds as CR LF pairs means that no line ends in a bare line feed.
    EXPECT_EQ(byte.count('\n'), byte.count("\r\n"));
    const QStringList r = righe(byte);
    // The heading and one recipient: two receipts of the same card are merged into a single line.
    ASSERT_EQ(r.size(), 2) << f.file;
    // The heading must have as many fields as the data, or the columns would no longer match their
    // names.
    EXPECT_EQ(campiCSV(r[0]).size(), f.campi);
    const QStringList campi = campiCSV(r[1]);
    ASSERT_EQ(campi.size(), f.campi) << r[1].toStdString();
    EXPECT_EQ(campi[f.cognome - 1], nomeDifficile);
    EXPECT_EQ(campi[f.lordo - 1], QStringLiteral("1.234,56"));
    // Looks through all the messages, so the test does not depend on where the success notice
    // falls among them.
    EXPECT_TRUE(std::any_of(club.d.c.interazione.voci.cbegin(), club.d.c.interazione.voci.cend(), [](const auto& v) {
      return v.testo.startsWith(QStringLiteral("Esportazione effettuata con successo!"));
    }));
  }
}

TEST(Certificazioni, FormatoGenericoCampoPerCampo) {
  ClubCU club;
  const qint64 id = club.collaboratore(QStringLiteral("Maria"), QStringLiteral("Verdi"), QStringLiteral("VRDMRA80A41H501U"));
  club.ricevuta(id, "1000", "600", "120", "50", "30");
  club.cu.caricaAgenti();
  club.cu.creaFileEsportazione(club.scelta(formatoCU::generico), {});
  const QStringList campi = campiCSV(righe(club.leggi(QStringLiteral("Export2019_CSV_cf01234567897.csv")))[1]);
  EXPECT_EQ(campi.mid(0, 19).join(u'|'),
            QStringLiteral("2019|28/02/2020|00:00:01|Maria|Verdi|01/01/1980|Roma|RM|F|VRDMRA80A41H501U|0||Via Po 3|Roma|"
                           "H501|08|RM|00100|N"));
  // Gross, non-taxed, the final part (none), the part on account, totals,
  // refunds, travel, the two funds, the two nets and the other payers.
  EXPECT_EQ(campi.mid(19).join(u'|'), QStringLiteral("1.000,00|400,00|0,00|0,00|0,00|0,00|600,00|120,00|0,00|0,00|600,00|"
                                                     "120,00|0,00|0,00|50,00|30,00|0,00|0,00|880,00|960,00|0,00"));
}

// A code kept in small letters or with blanks on the card is written as the
// agency reads it.
TEST(Certificazioni, CodiceFiscaleScrittoInMaiuscoloSenzaSpazi) {
  ClubCU club;
  // Small letters, a leading blank and one in the middle: trimming the ends alone would not be
  // enough.
  const qint64 id = club.collaboratore(QStringLiteral("Maria"), QStringLiteral("Verdi"), QStringLiteral(" vrdmra80a41 h501u"));
  club.ricevuta(id, "1000", "600", "120");
  club.cu.caricaAgenti();
  club.cu.creaFileEsportazione(club.scelta(formatoCU::generico), {});
  const QStringList campi = campiCSV(righe(club.leggi(QStringLiteral("Export2019_CSV_cf01234567897.csv")))[1]);
  // Guards the index below in case the line comes out short.
  ASSERT_GT(campi.size(), 9);
  EXPECT_EQ(campi[9], QStringLiteral("VRDMRA80A41H501U"));
}

// Format 2 for 2015, with a recipient resident abroad and its closing notice.
TEST(Certificazioni, Inaz2015ResidenteAllEstero) {
  ClubCU club;
  const qint64 id = club.collaboratore(QStringLiteral("Maria"), nomeDifficile, QStringLiteral("DNGMRA80A41Z404S"));
  // For a resident abroad `citta` holds the country and the three Italian place ids are cleared.
  club.d.esegui("update dipendenti set estero = 1, citta = 'Francia', IDcomune = 0, IDprovincia = 0, IDregione = 0");
  club.ricevuta(id, "100", "100", "20");
  // The helper pays receipts in 2019, so the payment day is moved. The reference year stays 2019,
  // which shows that by default the payment day decides the year.
  club.d.esegui("update ricevute set dataPag = '2015-05-31'");
  club.cu.caricaAgenti();
  SceltaCU s = club.scelta(formatoCU::inaz2015);
  s.anno = 2015;
  club.cu.creaFileEsportazione(s, {});
  const QStringList campi = campiCSV(righe(club.leggi(QStringLiteral("Export2015_INAZ_cf01234567897.csv")))[1]);
  ASSERT_EQ(campi.size(), 45);
  EXPECT_EQ(campi[0], QStringLiteral("LA-2015"));
  EXPECT_EQ(campi[3], nomeDifficile);
  // The card still gives Roma as the place of birth, so the EE for abroad does not come from that
  // field.
  EXPECT_EQ(campi[8], QStringLiteral("EE"));
  // Five empty fields: joining them leaves just the four bars.
  EXPECT_EQ(campi.mid(9, 5).join(u'|'), QStringLiteral("||||"));
  EXPECT_EQ(campi.mid(17, 3).join(u'|'), QStringLiteral("Francia|Via Po 3|????"));
  EXPECT_EQ(campi[25], QStringLiteral("3"));
  EXPECT_TRUE(club.d.c.interazione.voci.last().testo.startsWith(
      QStringLiteral("Se all'interno del file Export2015_INAZ_cf01234567897.csv")));
}

// "RSS MRA…" and "RSSMRA…" are one tax code: two cards with it stop the
// export with both names, and nothing is left in the folder.
TEST(Certificazioni, CodiceFiscaleDiDuePersoneFermaSenzaLasciareNulla) {
  // Both kinds of output are tried, since each writes its file in its own way and both must clean
  // up.
  for (int tipo : {formatoCU::generico, formatoCU::telematico}) {
    ClubCU club;
    // This card has a code of its own that sorts before the repeated one, so the fault does not
    // lie with the first recipient.
    const qint64 a = club.collaboratore(QStringLiteral("Anna"), QStringLiteral("Aresti"), QStringLiteral("ARSNNA80A41H501D"));
    const qint64 b = club.collaboratore(QStringLiteral("Mario"), QStringLiteral("Rossi"), QStringLiteral("RSSMRA80A01H501U"));
    const qint64 c = club.collaboratore(QStringLiteral("Mario"), QStringLiteral("Rossi bis"), QStringLiteral("RSS MRA 80A01 H501U"));
    for (qint64 id : {a, b, c}) club.ricevuta(id, "100", "100", "20");
    club.cu.caricaAgenti();
    club.cu.creaFileEsportazione(club.scelta(tipo), {});
    ASSERT_FALSE(club.d.c.interazione.voci.isEmpty());
    // The anomaly is expected as the last message, whatever was shown before it.
    const QString m = club.d.c.interazione.voci.last().testo;
    EXPECT_TRUE(m.startsWith(QStringLiteral("E' stata riscontrata un'anomalia nell'elenco dei collaboratori. Il codice "
                                            "fiscale RSSMRA80A01H501U è associato a più persone: \r\n- Mario Rossi\r\n"
                                            "- Mario Rossi bis\r\n\r\nUtilizzare")))
        << m.toStdString();
    EXPECT_TRUE(club.file().isEmpty()) << club.file().join(u',').toStdString();
    QSqlQuery q(club.d.c.db.connessione());
    // The query has to fail: its success would mean that a table named `certificazioni` had been
    // left in the database.
    EXPECT_FALSE(q.exec(QStringLiteral("select count(*) from certificazioni")));
  }
}

// The year's sums: by payment day within the year, or by reference year
// with OPZ_CALCOLO 1, on the days that bound it; retired receipts and
// cards left out of the CU count for nothing; the cards of one tax code
// are summed as one, in tax-code order.
TEST(Certificazioni, SommeDellAnnoPerCodiceFiscale) {
  ClubCU club;
  const qint64 rossi = club.collaboratore(QStringLiteral("Mario"), QStringLiteral("Rossi"), QStringLiteral("RSSMRA80A01H501U"));
  const qint64 bis = club.collaboratore(QStringLiteral("Mario"), QStringLiteral("Rossi bis"), QStringLiteral("rss mra 80a01 h501u"));
  const qint64 aresti = club.collaboratore(QStringLiteral("Anna"), QStringLiteral("Aresti"), QStringLiteral("ARSNNA80A41H501D"));
  const qint64 escluso = club.collaboratore(QStringLiteral("Ugo"), QStringLiteral("Escluso"), QStringLiteral("SCLUGO80A01H501J"));
  club.d.esegui("update dipendenti set escludiCU = 1 where id = ?", {escluso});
  // Used in place of the club's own helper, which fixes both payment day and reference year to
  // 2019. Amounts are given in whole euro and stored in ten-thousandths, hence the factor 10000.
  const auto ricevuta = [&](qint64 idDip, const char* pagata, int anno, qint64 lordo, int eliminata = 0) {
    club.d.esegui("insert into ricevute (idContratto, idDip, dataPag, annoRif, totCompenso, deleted) values (?, ?, ?, "
                  "?, ?, ?)",
                  {idDip * 10, idDip, QLatin1String(pagata), anno, lordo * 10000, eliminata});
  };
  // The amounts are powers of two, so a total tells exactly which receipts were counted.
  ricevuta(aresti, "2018-12-31", 2018, 1);
  ricevuta(aresti, "2019-01-01", 2018, 2);
  // Retired, though both its dates fall in 2019: its 4 must be missing from either total.
  ricevuta(aresti, "2019-06-30", 2019, 4, 1);
  ricevuta(aresti, "2019-12-31", 2019, 8);
  ricevuta(aresti, "2020-01-01", 2019, 16);
  ricevuta(rossi, "2019-03-10", 2019, 32);
  ricevuta(bis, "2019-04-10", 2019, 64);
  ricevuta(escluso, "2019-05-10", 2019, 128);
  Ricerche ricerche(club.d.c.db, club.d.c.impostazioni);
  RaccoltaCU raccolta(club.d.c.db, club.d.c.impostazioni, ricerche);
  RichiestaCU r;
  r.idCentri = {1, 2};
  r.anno = 2019;
  // By payment day the receipts of 2 and 8 count, giving 10; by reference year those of 8 and 16,
  // giving 24. The shared tax code gives 32 + 64 = 96 either way, and the 128 of the excluded card
  // never shows.
  for (const auto& [riferimento, aresti2019] : {std::pair{0, 10}, std::pair{1, 24}}) {
    // Changed after the collector is built, which must therefore read the setting at each call.
    club.d.c.impostazioni.opzCalcolo = riferimento;
    const auto somme = raccolta.somme(r);
    ASSERT_TRUE(somme) << somme.motivo().toStdString();
    QStringList lette;
    // Back from ten-thousandths to whole euro; nothing is lost, since the receipts were whole
    // amounts.
    for (const SommeCU& s : *somme) lette << s.codiceFiscale + u'=' + QString::number(s.lordo.decimillesimi() / 10000);
    EXPECT_EQ(lette, (QStringList{QStringLiteral("ARSNNA80A41H501D=%1").arg(aresti2019),
                                  QStringLiteral("RSSMRA80A01H501U=96")}))
        << riferimento;
  }
}

TEST(Certificazioni, AnnoSenzaRicevuteScriveSoloLIntestazione) {
  ClubCU club;
  club.cu.caricaAgenti();
  club.cu.creaFileEsportazione(club.scelta(formatoCU::teamSystem), {});
  // The file is still written, with its heading alone, and the message explains why it holds
  // nothing more.
  EXPECT_EQ(righe(club.leggi(QStringLiteral("Export2019_TEAMSYSTEM_cf01234567897.csv"))).size(), 1);
  EXPECT_EQ(club.d.c.interazione.voci.last().testo,
            QStringLiteral("Non sono presenti informazioni per l'anno e per il centro sportivo selezionato."));
}

// The telematic file: records of 1,900 bytes, Z counting the recipients, a
// difficult name whole, born abroad as "EE", reimbursed expenses held, and
// the intermediary remembered on every centre of the agent.
TEST(Certificazioni, FileTelematicoConIntermediario) {
  ClubCU club;
  const qint64 a = club.collaboratore(QStringLiteral("Maria"), nomeDifficile, QStringLiteral("DNGMRA80A41Z404S"));
  // A surname stored with the backtick that stands for a typed apostrophe.
  const qint64 b = club.collaboratore(QStringLiteral("Luca"), QStringLiteral("Bell`Acqua"), QStringLiteral("BNCLCU85B12H501A"));
  club.ricevuta(a, "1000", "600", "120", "50", "30");
  club.ricevuta(b, "300", "0", "0");
  club.cu.caricaAgenti();
  SceltaCU s = club.scelta(formatoCU::telematico);
  s.intermediario = true;
  s.cfIntermediario = QStringLiteral("RSSMRA80A01H501U");
  s.dataImpegno = QStringLiteral("15/03/2020");
  club.cu.creaFileEsportazione(s, {});
  ASSERT_EQ(club.file(), QStringList{QStringLiteral("2020_cf01234567897.tel")}) << club.d.c.interazione.voci.last().testo.toStdString();
  const QString percorso = QDir(club.export_.filePath(QStringLiteral("CU"))).filePath(QStringLiteral("2020_cf01234567897.tel"));
  const QByteArrayList record = recordDelFile(percorso);
  // One record A and one B, a D and an H for each of the two recipients, and the closing Z: 1 + 1
  // + 4 + 1 = 7.
  ASSERT_EQ(record.size(), 7);
  // The reader has taken off CR and LF, so these two bytes are added back; the next check on the
  // whole file confirms that they are there.
  for (const QByteArray& r : record) EXPECT_EQ(r.size() + 2, 1900);
  EXPECT_EQ(club.leggi(QStringLiteral("2020_cf01234567897.tel")).size(), 7 * 1900);
  // Positions 34 to 42 and 52 to 60 of the closing record, counted from 1, hold the two counts of
  // recipients, padded with zeros to nine digits.
  EXPECT_EQ(record.back().mid(33, 9), "000000002");
  EXPECT_EQ(record.back().mid(51, 9), "000000002");
  ksCU letta;
  // The supply carries 2020, the year of sending, though the receipts are of 2019.
  ASSERT_EQ(*letta.ImportTelematico(percorso), QStringLiteral("2020"));
  // The sender's record B: the intermediary, its commitment as ddmmyyyy.
  EXPECT_TRUE(record[1].contains("RSSMRA80A01H501U"));
  EXPECT_TRUE(record[1].contains("15032020"));
  // Recipients come in tax-code order, not in order of insertion: the second card added is at 0
  // and the first at 1.
  ASSERT_EQ(letta.percettori().size(), 2u);
  const DatiPercettore& maria = letta.percettori()[1];
  EXPECT_EQ(maria.anagrafica.cognome, nomeDifficile.toUpper());
  EXPECT_EQ(maria.anagrafica.provinciaNascita, QStringLiteral("EE"));
  // The file writes the apostrophe, never the backtick.
  EXPECT_EQ(letta.percettori()[0].anagrafica.cognome, QStringLiteral("BELL'ACQUA"));
  EXPECT_FALSE(club.leggi(QStringLiteral("2020_cf01234567897.tel")).contains('`'));
  // Record 5 is the H of the second recipient, after A, B and the first D and H pair. Refund and
  // travel are added together, 50 + 30 = 80, and set to the right in a field of 16 characters.
  EXPECT_TRUE(record[5].contains("AU001020           80,00")) << record[5].toStdString();
  // Gross less the taxable part: 1000 - 600 = 400.
  EXPECT_EQ(maria.certificazione.altreSomme, euro("400"));
  // No choice for field 6 was made, and 2019 then falls back to code 7.
  EXPECT_EQ(maria.certificazione.codice, 7);
  // Both centres are updated, not just the first, because either may stand for the agent later.
  EXPECT_EQ(club.d.righe("select tipoinvio || ' ' || cfIntermediario || ' ' || dataImpegno from centriSportivi order by id"),
            QStringLiteral("10 RSSMRA80A01H501U 15/03/2020,10 RSSMRA80A01H501U 15/03/2020"));
  // Read back through the class as well, since this is what the screen offers the next time.
  const InvioCU offerto = club.cu.invioSalvato(0);
  EXPECT_TRUE(offerto.intermediario);
  EXPECT_EQ(offerto.dataImpegno, QStringLiteral("15/03/2020"));
}

// Tax codes typed with blanks or in small letters are the same codes: the
// centres of one agent stay one agent, and the sender is remembered on them
// and offered again, kept as every tax code is.
TEST(Certificazioni, IlMittenteSiRicordaComunqueSiaScrittoIlCodice) {
  ClubCU club;
  // A blank in front and one inside here, a trailing one on the other centre: compared as typed,
  // the two codes would make two agents.
  club.d.esegui("update centriSportivi set codfiscale = ' 0123456 7897' where id = 1");
  club.d.esegui("update centriSportivi set codfiscale = '01234567897 ' where id = 2");
  const qint64 a = club.collaboratore(QStringLiteral("Luca"), QStringLiteral("Bianchi"), QStringLiteral("BNCLCU85B12H501A"));
  club.ricevuta(a, "300", "0", "0");
  club.cu.caricaAgenti();
  ASSERT_EQ(club.cu.agenti().size(), 1);
  EXPECT_EQ(club.cu.agenti()[0].codiceFiscale, QStringLiteral("01234567897"));
  EXPECT_EQ(club.cu.agenti()[0].idCentri, (QList<qint64>{1, 2}));
  SceltaCU s = club.scelta(formatoCU::telematico);
  s.intermediario = true;
  s.cfIntermediario = QStringLiteral(" rssmra80a01 h501u");
  s.dataImpegno = QStringLiteral("15/03/2020");
  club.cu.creaFileEsportazione(s, {});
  ASSERT_EQ(club.file(), QStringList{QStringLiteral("2020_cf01234567897.tel")})
      << club.d.c.interazione.voci.last().testo.toStdString();
  // Stored in capitals without blanks, not as it was typed in the choice.
  EXPECT_EQ(club.d.righe("select tipoinvio || ' ' || cfIntermediario from centriSportivi order by id"),
            QStringLiteral("10 RSSMRA80A01H501U,10 RSSMRA80A01H501U"));
  const InvioCU offerto = club.cu.invioSalvato(0);
  EXPECT_TRUE(offerto.intermediario);
  EXPECT_EQ(offerto.cfIntermediario, QStringLiteral("RSSMRA80A01H501U"));
  // Written straight to the table in an untidy form, to show that the code is also put in order
  // when read, not only when saved.
  club.d.esegui("update centriSportivi set cfIntermediario = 'rssmra80a01h501u '");
  EXPECT_EQ(club.cu.invioSalvato(0).cfIntermediario, QStringLiteral("RSSMRA80A01H501U"));
}

// Sending directly marks the centres and keeps the intermediary's data.
TEST(Certificazioni, FileTelematicoInvioDiretto) {
  ClubCU club;
  // An intermediary left from an earlier sending, which the direct one must neither use nor erase.
  club.d.esegui("update centriSportivi set cfIntermediario = 'RSSMRA80A01H501U', dataImpegno = '01/02/2019'");
  const qint64 a = club.collaboratore(QStringLiteral("Luca"), QStringLiteral("Bianchi"), QStringLiteral("BNCLCU85B12H501A"));
  club.ricevuta(a, "300", "0", "0");
  club.cu.caricaAgenti();
  SceltaCU s = club.scelta(formatoCU::telematico);
  // For 2019 this choice decides the code, so the file must carry 8 instead of the default 7.
  s.campo6 = QStringLiteral("8 - Redditi esenti (somme che non costituiscono reddito)");
  club.cu.creaFileEsportazione(s, {});
  ksCU letta;
  ASSERT_TRUE(letta.ImportTelematico(QDir(club.export_.filePath(QStringLiteral("CU"))).filePath(QStringLiteral("2020_cf01234567897.tel"))));
  // Supplier type 1 with the agent's own tax code: the stored intermediary has not slipped into
  // the file.
  EXPECT_EQ(letta.datiInvio().tipoFornitore, 1);
  EXPECT_EQ(letta.datiInvio().codiceFiscale, QStringLiteral("01234567897"));
  EXPECT_EQ(letta.percettori()[0].certificazione.codice, 8);
  // The sending type becomes 1 on both centres while the intermediary's code stays, ready for a
  // later sending through it.
  EXPECT_EQ(club.d.righe("select tipoinvio || ' ' || cfIntermediario from centriSportivi order by id"),
            QStringLiteral("1 RSSMRA80A01H501U,1 RSSMRA80A01H501U"));
}

// An agent without its representative opens the centres form on the
// centre that lacks it; no file.
TEST(Certificazioni, SostitutoIncompletoApreICentri) {
  ClubCU club;
  // Only the second centre lacks its activity code, so the check has to look at every centre of
  // the agent and not just at the first.
  club.d.esegui("update centriSportivi set ateco = '' where id = 2");
  const qint64 a = club.collaboratore(QStringLiteral("Luca"), QStringLiteral("Bianchi"), QStringLiteral("BNCLCU85B12H501A"));
  club.ricevuta(a, "300", "0", "0");
  club.cu.caricaAgenti();
  club.cu.creaFileEsportazione(club.scelta(formatoCU::telematico), {});
  // The agent is named in capitals here, though the table holds the name in mixed case.
  EXPECT_EQ(club.d.c.interazione.voci.last().testo,
            QStringLiteral("Il codice attività ATECO del centro 'A.S.D. AURORA' non è stato indicato.\r\n"
                           "Aggiornare i dati prima di proseguire!"));
  // The form opens on centre 2, where the value is missing, and not on the first centre of the
  // agent.
  EXPECT_EQ(club.schede.centri, QList<qint64>{2});
  EXPECT_TRUE(club.file().isEmpty());
}
