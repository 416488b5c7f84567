// The PDF printer: files by month and by receipt, what each page reads
// back as, the yearly limits, pages that do not fit, files put in place
// whole. Every PDF written passes qpdf --check.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <QRegularExpression>
#include <memory>
#include <gtest/gtest.h>

#include "cartella_sola_lettura.h"
#include "composizione_ricevuta.h"
#include "dati_ricevute.h"
#include "file_in_uso.h"
#include "file_testo.h"
#include "limite_grandezza_file.h"
#include "stampa_ricevute_pdf.h"
#include "testi_ricevuta.h"

using namespace brivanto;

namespace {

// Prints receipts to PDF and checks the result from outside: the files in the folder, the text
// read back from them, the paths stored in the database, the messages shown and the files opened.
// The fixture saves receipts, composes them into a run and hands the run to the printer, which
// writes either one file per month or one per receipt and returns how many receipts it printed.
// Later tests make a step fail, such as creating the folder, writing the bytes, replacing an older
// file or storing the paths, and check that count, files, database and message still agree.
struct StampaPDF : test::DatiRicevute {
  StampaPDF() {
    c.impostazioni.opzNumRic = 1;
    c.impostazioni.opzBollo = 1;
    c.impostazioni.opzIBAN = 1;
    esegui("update dipendenti set intestatarioIBAN = 'Anna D`Angelo' where id = 1");
  }
  // A sports receipt with withholding.
  qint64 sportiva(const QDate& dataPag, int mese, qint64 euro = 1500) {
    // Withholding is fixed at 115,00 + 6,15 = 121,15 whatever the gross: 1.500 gives a net of
    // 1.378,85 and 900 gives 778,85. A gross below 121,15 would make the net negative.
    NuovaRicevuta r = nuova(1, dataPag, mese, euro);
    r.ritenute.irpef = Money::daEuro(115);
    r.ritenute.addreg = Money::daCentesimi(615);
    r.ritenute.imponibileTotale = Money::daEuro(500);
    r.netto = Money::daEuro(euro) - Money::daCentesimi(12115);
    r.periodoRif = QStringLiteral("corsi & gare");
    return salva(r).id;
  }
  const GiroStampaRicevute& giro(const QList<qint64>& ids) {
    // Each call replaces the run held by the fixture, so the returned reference is good only until
    // the next call, including the one made inside stampa.
    giro_ = std::make_unique<GiroStampaRicevute>(contesto());
    for (qint64 id : ids) EXPECT_TRUE(giro_->preparaRicevuta(id));
    return *giro_;
  }
  int stampa(const QList<qint64>& ids, bool perRicevuta, bool apri = false) {
    // Composes a fresh run at every call. Tests that must change something between composing and
    // printing call giro and the printer themselves.
    return stampaRicevutePDF(contesto(), giro(ids), cartellaPDF, perRicevuta, apri);
  }
  // The text of a written file, after qpdf has checked it.
  QString testo(const QString& nome, bool impaginato = false) {
    // The check does not stop the test, so the text is still read from a file that qpdf rejects,
    // and both results show.
    const QString percorso = QDir(cartellaPDF).filePath(nome);
    EXPECT_EQ(test::qpdfCheck(percorso), 0) << percorso.toStdString();
    return test::testoPDF(percorso, impaginato);
  }
  QStringList scritti() const {
    // Paths are relative to the print folder and sorted, because the directory walk promises no
    // order. A folder that does not exist gives an empty list.
    QStringList nomi;
    for (QDirIterator it(cartellaPDF, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
      nomi << QDir(cartellaPDF).relativeFilePath(it.next());
    nomi.sort();
    return nomi;
  }
  // Builds the same string that the fake actions record for an opened file, so the two can be
  // compared directly.
  QString apri(const QString& nome) const {
    return QStringLiteral("apri ") + QUrl::fromLocalFile(QDir(cartellaPDF).filePath(nome)).toString();
  }

  // A folder with an apostrophe: the path goes into the database bound.
  QString cartellaPDF = cartella.filePath(QStringLiteral("Ricevute dell'anno"));
  // Keeps the composed run alive after giro returns a reference to it.
  std::unique_ptr<GiroStampaRicevute> giro_;
};

// Pages end with a form feed, so the last one leaves an empty part, which is dropped. A page with
// no text at all would also go uncounted.
QStringList pagine(const QString& testo) { return testo.split(u'\f', Qt::SkipEmptyParts); }

}  // namespace

TEST(StampaRicevutePDF, UnFilePerMeseApertoAppenaFinito) {
  StampaPDF f;
  const qint64 marzo = f.sportiva(QDate(2025, 3, 10), 3);
  // Two rates, each closed by a semicolon, are expected on paper as "(1,23%; 1,58%)", without the
  // last separator.
  f.esegui("update ricevute set list_addreg = '1,23%;1,58%;' where id = ?", {marzo});
  const qint64 aprile = f.salva(f.nuova(2, QDate(2025, 4, 10), 4, 500)).id;
  const qint64 forfait = f.salva(f.nuova(3, QDate(2025, 3, 12), 3, 100)).id;
  // Handed over out of order on purpose: the files come out by month, and within March D'Angelo
  // comes before Rossi. The result counts the three receipts, not the two files.
  EXPECT_EQ(f.stampa({aprile, forfait, marzo}, false, true), 3);
  EXPECT_EQ(f.scritti(), (QStringList{"2025-03-COMPENSI.PDF", "2025-04-COMPENSI.PDF"}));
  EXPECT_EQ(f.c.azioni.eventi, (QStringList{f.apri("2025-03-COMPENSI.PDF"), f.apri("2025-04-COMPENSI.PDF")}));
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());

  // March: Anna D'Angelo's receipt, her stored backticks printed as the
  // apostrophes they stand for, then Marco Rossi's flat-rate one.
  EXPECT_FALSE(f.testo("2025-03-COMPENSI.PDF").contains(u'`'));
  const QStringList marzoPagine = pagine(f.testo("2025-03-COMPENSI.PDF"));
  ASSERT_EQ(marzoPagine.size(), 2);
  const QString& ricevuta = marzoPagine[0];
  // Line breaks become single spaces before the search, so a sentence is found wherever the layout
  // wraps it.
  for (const char* atteso :
       {"RICEVUTA", "DNGNNA90E57L219X", "D'Angelo Anna", "Corso Francia 10", "Marzo 2025", "Spett.le",
        "Polisportiva Nord ASD", "il/la sottoscritto/a D'ANGELO Anna", "dichiara di ricevere",
        "Numero: 1/2025 - Periodo di riferimento: Marzo 2025 corsi & gare", "Compenso lordo (ex art. L. 342/2000)",
        "€ 1.500,00", "€ 500,00", "€ 115,00", "€ 6,15", "(solo per importi superiori a € 10.000,00 annui e fino a € "
        "30.658,28)", "COMPENSO NETTO", "€ 1.378,85", "Marca da bollo su originale",
        "Modalità di pagamento preferita: Bonifico (it60x0542811101000000123456 intestato a ANNA D'ANGELO)",
        "Con il ricevimento della somma suindicata", "Data, 10/03/2025", "Firma ____",
        "AUTOCERTIFICAZIONE", "Il/La sottoscritto/a D'Angelo Anna dichiara",
        "superano il limite annuo di € 10.000,00", "Addizionale regionale (1,23%; 1,58%)"})
    EXPECT_TRUE(QString(ricevuta).replace(u'\n', u' ').simplified().contains(QString::fromUtf8(atteso))) << atteso;
  // Without surcharge rates the surcharges print without parentheses.
  EXPECT_TRUE(ricevuta.contains(QStringLiteral("Addizionale regionale"))) << ricevuta.toStdString();
  EXPECT_FALSE(ricevuta.contains(QStringLiteral("( )")) || ricevuta.contains(QStringLiteral("()")))
      << ricevuta.toStdString();
  // The flat-rate receipt in the words of its own layout.
  const QString forfettario = QString(marzoPagine[1]).replace(u'\n', u' ').simplified();
  // The sports receipt in the same file uses other words, such as "la somma di" being absent from
  // its expected text, so these phrases show that the layout is chosen per receipt and not per
  // file.
  for (const char* atteso : {"RICEVUTA", "Il/La sottoscritto/a ROSSI Marco nato/a a Milano il 02/01/1985",
                             "Codice Fiscale RSSMRC85A02F205Z", "DICHIARA di ricevere",
                             "dalla società Polisportiva Nord ASD", "la somma di € 100,00 per rimborsi forfetari",
                             "il giorno", "Milano lì, 12/03/2025", "AUTOCERTIFICAZIONE",
                             "NON superano il previsto limite annuo di € 10.000,00"})
    EXPECT_TRUE(forfettario.contains(QString::fromUtf8(atteso))) << atteso;
  EXPECT_FALSE(forfettario.contains("forfait"));
  // One phrase of the administrative contract is enough to tell that April used its layout.
  EXPECT_TRUE(f.testo("2025-04-COMPENSI.PDF").contains("In riferimento al contratto di collaborazione"));
}

// A surname stored with its accent as a combining mark, as pasted text
// comes, prints as the accented letter, not as the letter and "?".
TEST(StampaRicevutePDF, UnAccentoCombinatoSiStampaComeLaLetteraAccentata) {
  StampaPDF f;
  // The letter o followed by U+0300 has to be composed into one character before printing, as the
  // expected capital Ò is a single letter.
  f.esegui("update dipendenti set cognome = ? where id = 2", {QString::fromUtf8("Nicolo\u0300")});
  const qint64 id = f.salva(f.nuova(3, QDate(2025, 3, 12), 3, 100)).id;
  EXPECT_EQ(f.stampa({id}, false), 1);
  const QString testo = f.testo("2025-03-COMPENSI.PDF").replace(u'\n', u' ').simplified();
  EXPECT_TRUE(testo.contains(QString::fromUtf8("Il/La sottoscritto/a NICOLÒ Marco"))) << testo.toStdString();
}

// Two receipts of one contract and month: each has its own file, and each
// keeps the path of its own.
TEST(StampaRicevutePDF, UnFilePerRicevutaConIlSuoNome) {
  // The first two share person, month and contract, so they want the same name and the second
  // takes _2. The third is on contract 2: the number after ID is the contract's, not the
  // receipt's.
  StampaPDF f;
  const qint64 prima = f.sportiva(QDate(2025, 3, 10), 3, 1500);
  const qint64 seconda = f.sportiva(QDate(2025, 3, 20), 3, 900);
  const qint64 altra = f.salva(f.nuova(2, QDate(2025, 3, 10), 3, 500)).id;
  EXPECT_EQ(f.stampa({prima, seconda, altra}, true), 3);
  const QString cartella = QStringLiteral("2025/03/");
  EXPECT_EQ(f.scritti(),
            (QStringList{cartella + "2025-03-DNGNNA90E57L219X-ID1.PDF", cartella + "2025-03-DNGNNA90E57L219X-ID1_2.PDF",
                         cartella + "2025-03-DNGNNA90E57L219X-ID2.PDF"}));
  // Turns the full path stored with a receipt into one relative to the print folder, to compare it
  // with the names on disk.
  const auto nomeFile = [&f](qint64 id) {
    return QDir(f.cartellaPDF).relativeFilePath(f.colonna(QStringLiteral("select nomeFile from ricevute where id = %1").arg(id)));
  };
  EXPECT_EQ(nomeFile(prima), cartella + "2025-03-DNGNNA90E57L219X-ID1.PDF");
  EXPECT_EQ(nomeFile(seconda), cartella + "2025-03-DNGNNA90E57L219X-ID1_2.PDF");
  EXPECT_EQ(nomeFile(altra), cartella + "2025-03-DNGNNA90E57L219X-ID2.PDF");
  // The stored path is the full one, and the apostrophe in the folder name must come back
  // unchanged.
  EXPECT_TRUE(f.colonna("select nomeFile from ricevute where id = " + QString::number(prima))
                  .startsWith(f.cartellaPDF + '/'));
  // The nets tell the receipts apart: 1.378,85 from 1.500 and 778,85 from 900. Checking both in
  // both files catches swapped paths as well as a file holding two receipts.
  const QString uno = f.testo(nomeFile(prima)), due = f.testo(nomeFile(seconda));
  EXPECT_TRUE(uno.contains("1.378,85") && !uno.contains("778,85"));
  EXPECT_TRUE(due.contains("778,85") && !due.contains("1.378,85"));
  EXPECT_TRUE(f.c.azioni.eventi.isEmpty()) << "not opened";
}

// The limits of the payment year, in the withholding rows and in the
// self-certification.
TEST(StampaRicevutePDF, LimitiDellAnnoDiPagamento) {
  StampaPDF f;
  const qint64 del2017 = f.sportiva(QDate(2017, 3, 10), 3);
  const qint64 del2018 = f.sportiva(QDate(2018, 3, 10), 3);
  ASSERT_EQ(f.stampa({del2017, del2018}, false), 2);
  // In both years the upper limit is the exemption plus 20.658,28: 7.500,00 gives 28.158,28 and
  // 10.000,00 gives 30.658,28. The last column is the other year's exemption, which must not
  // appear anywhere in the file.
  const struct {
    const char* file;
    const char* esenzione;
    const char* massima;
    const char* dellAltroAnno;
  } casi[] = {{"2017-03-COMPENSI.PDF", "7.500,00", "28.158,28", "10.000,00"},
              {"2018-03-COMPENSI.PDF", "10.000,00", "30.658,28", "7.500,00"}};
  for (const auto& c : casi) {
    const QString t = f.testo(c.file).replace(u'\n', u' ').simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("superiori a € %1 annui e fino a € %2)").arg(c.esenzione, c.massima)))
        << c.file;
    EXPECT_TRUE(t.contains(QStringLiteral("superiori a € %1 annui)").arg(c.massima))) << c.file;
    EXPECT_TRUE(t.contains(QStringLiteral("NON superano il limite annuo di € %1").arg(c.esenzione))) << c.file;
    EXPECT_FALSE(t.contains(c.dellAltroAnno)) << c.file;
  }
}

TEST(StampaRicevutePDF, TrePrestazioniSuDueRighe) {
  StampaPDF f;
  // Set before the run is composed, so that the option holds for both composing and printing.
  f.c.impostazioni.opzSportRick = 1;
  const qint64 id = f.sportiva(QDate(2025, 3, 10), 3);
  f.esegui("update ricevute set SportRick = '<li>Nuoto: 150,00 € (15,00 € x 10)</li><li>Tennis: 20,00 € (10,00 € x "
           "2)</li><li>Padel: 5,00 € (5,00 € x 1)</li>' where id = ?",
           {id});
  ASSERT_EQ(f.stampa({id}, false), 1);
  // Read in layout mode, which keeps entries printed side by side on one line of text; the checks
  // on rows below depend on it.
  const QStringList righe = f.testo("2025-03-COMPENSI.PDF", true).split(u'\n');
  // Gives the first line holding the text, or -1. Two missing texts would both give -1 and compare
  // equal, so the heading is checked first and the first service must come after it.
  const auto riga = [&righe](const char* voce) {
    for (qsizetype i = 0; i < righe.size(); ++i)
      if (righe[i].contains(QString::fromUtf8(voce))) return i;
    return qsizetype(-1);
  };
  EXPECT_GE(riga("DETTAGLIO DELLE PRESTAZIONI"), 0);
  EXPECT_GT(riga("» Nuoto: 150,00 € (15,00 € x 10)"), riga("DETTAGLIO DELLE PRESTAZIONI"));
  // Services go two to a row: Nuoto and Tennis share the first, Padel opens the second.
  EXPECT_EQ(riga("» Tennis: 20,00 €"), riga("» Nuoto"));
  EXPECT_EQ(riga("» Padel: 5,00 €"), riga("» Nuoto") + 1);
  EXPECT_FALSE(righe.value(riga("» Padel")).contains("Tennis"));
}

// A list of services too long for one page goes on: nothing is drawn below
// the foot, each further page is headed by the tax code, and the
// self-certification follows whole.
TEST(StampaRicevutePDF, IlSeguitoVaSullaPaginaDopo) {
  StampaPDF f;
  f.c.impostazioni.opzSportRick = 1;
  const qint64 id = f.sportiva(QDate(2025, 3, 10), 3);
  QString elenco;
  // At two services a row, 120 of them need 60 rows, more than the first page has room for.
  for (int i = 1; i <= 120; ++i) elenco += QStringLiteral("<li>Corso numero %1: 10,00 € (10,00 € x 1)</li>").arg(i);
  f.esegui("update ricevute set SportRick = ? where id = ?", {elenco, id});
  ASSERT_EQ(f.stampa({id}, false), 1);
  const QString testo = f.testo("2025-03-COMPENSI.PDF");
  const QStringList fogli = pagine(testo);
  ASSERT_GE(fogli.size(), 2);
  // Starts from the second page, since only continuation pages have to open with the tax code.
  for (qsizetype i = 1; i < fogli.size(); ++i) EXPECT_TRUE(fogli[i].startsWith("DNGNNA90E57L219X")) << i;
  // The colon matters: "Corso numero 1:" does not match 10 or 120, so the first and the last
  // service are each really looked for.
  for (const char* atteso : {"Corso numero 1:", "Corso numero 120:", "Con il ricevimento", "Data, 10/03/2025",
                             "AUTOCERTIFICAZIONE", "NON superano il limite annuo"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
  // Every word inside the page, above a margin at its foot.
  QProcess riquadri;
  // With -bbox, pdftotext writes the box of each word in points measured from the top of the page,
  // so yMax is the word's lower edge.
  riquadri.start("pdftotext", {"-bbox", QDir(f.cartellaPDF).filePath("2025-03-COMPENSI.PDF"), "-"});
  riquadri.waitForFinished(60000);
  const QString parole = QString::fromUtf8(riquadri.readAllStandardOutput());
  const QRegularExpression yMax(QStringLiteral("yMax=\"([0-9.]+)\""));
  int contate = 0;
  for (const QRegularExpressionMatch& m : yMax.globalMatch(parole)) {
    ++contate;
    // 28,7 cm at 72 points per 2,54 cm is about 813,5 points; a word reaching lower has run into
    // the foot margin.
    EXPECT_LT(m.captured(1).toDouble(), 28.7 * 72 / 2.54);
  }
  // Without this floor the loop would pass on no output at all. The 120 services alone give about
  // nine words each, over a thousand.
  EXPECT_GT(contate, 500);
}

// A travel-only receipt shows its travel rows and no compensation or
// self-certification; the ordinary one after it shows them.
TEST(StampaRicevutePDF, SoloViaggioPoiOrdinaria) {
  StampaPDF f;
  f.esegui("insert into rimborsiViaggio (id, percorso, modello, targa, km, aci, giorni, pedaggi, biglietti, "
           "vittoalloggio, TotRicevute, TestoAltro, altro, totRimborso) values (4, 'Milano-Como', 'Panda', 'AB123CD', "
           "50, 4200, 2, 100000, 0, 150000, 1, 'Parcheggio', 50000, 720000)");
  // No compensation at all, only the 72,00 of the travel sheet: 42,00 for the car, 10,00 tolls,
  // 5,00 parking and 15,00 board.
  NuovaRicevuta viaggio = f.nuova(2, QDate(2025, 3, 5), 3, 0);
  viaggio.idRimborsoViaggio = 4;
  viaggio.totRimborsoViaggio = Money::daEuro(72);
  viaggio.pagamento = QStringLiteral("C");
  const qint64 soloViaggio = f.salva(viaggio).id;
  const qint64 ordinaria = f.sportiva(QDate(2025, 3, 10), 3);
  // The ordinary receipt is handed over first, yet the travel one, paid on the 5th and not the
  // 10th, is expected on the first page. That order shows that what it hides does not stay hidden
  // for the next receipt.
  ASSERT_EQ(f.stampa({ordinaria, soloViaggio}, false), 2);
  const QStringList fogli = pagine(f.testo("2025-03-COMPENSI.PDF"));
  ASSERT_EQ(fogli.size(), 2);
  const QString primo = QString(fogli[0]).replace(u'\n', u' ').simplified();
  for (const char* atteso :
       {"DETTAGLIO DELLE SPESE DI VIAGGIO E TRASFERIMENTO", "Percorso: Milano-Como", "Modello auto: Panda targa: AB123CD",
        "Km: 50 x Euro (tariffa ACI): 0,42 x gg: 2", "€ 42,00", "Pedaggi autostradali", "€ 10,00", "Parcheggio",
        "€ 5,00", "Spese pernottamenti e pasti (allegate n. 1 ricevute fiscali)", "€ 15,00",
        "TOTALE RIMBORSI VIAGGIO", "€ 72,00", "COMPENSO NETTO", "TOTALE", "Modalità di pagamento preferita: Contanti"})
    EXPECT_TRUE(primo.contains(QString::fromUtf8(atteso))) << atteso;
  EXPECT_FALSE(primo.contains("Imponibile IRPEF"));
  EXPECT_FALSE(primo.contains("AUTOCERTIFICAZIONE"));
  EXPECT_TRUE(fogli[1].contains("Imponibile IRPEF"));
  EXPECT_TRUE(fogli[1].contains("AUTOCERTIFICAZIONE"));
}

TEST(StampaRicevutePDF, NessunaRicevutaNessunaCartella) {
  StampaPDF f;
  // A receipt exists but is not in the run, so printing nothing comes from the empty run and not
  // from an empty archive.
  f.sportiva(QDate(2025, 3, 10), 3);
  // Opening is asked for, yet with no receipt there is no file to open and not even the folder is
  // created.
  EXPECT_EQ(f.stampa({}, false, true), 0);
  EXPECT_FALSE(QFileInfo::exists(f.cartellaPDF));
  EXPECT_TRUE(f.c.azioni.eventi.isEmpty());
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());
}

// A viewer that holds the old file keeps reading it whole; the new file
// takes its name in one step and nothing is left beside it.
TEST(StampaRicevutePDF, IlFileNuovoPrendeIlPostoDelVecchioIntero) {
  StampaPDF f;
  const qint64 id = f.sportiva(QDate(2025, 3, 10), 3);
  ASSERT_EQ(f.stampa({id}, false), 1);
  // Held open across the reprint and read only afterwards: rewriting the file in place would
  // change what this handle sees.
  QFile vecchio(QDir(f.cartellaPDF).filePath("2025-03-COMPENSI.PDF"));
  ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
  const qint64 altra = f.salva(f.nuova(2, QDate(2025, 3, 11), 3, 500)).id;
  ASSERT_EQ(f.stampa({id, altra}, false), 2);
  const QByteArray letto = vecchio.readAll();
  // The old document is still complete from its header to its end mark, while the name now leads
  // to the new one with two pages.
  EXPECT_TRUE(letto.startsWith("%PDF") && letto.trimmed().endsWith("%%EOF"));
  EXPECT_EQ(pagine(f.testo("2025-03-COMPENSI.PDF")).size(), 2);
  EXPECT_EQ(f.scritti(), QStringList{"2025-03-COMPENSI.PDF"});
}

TEST(StampaRicevutePDF, CartellaNonScrivibile) {
  StampaPDF f;
  const qint64 id = f.sportiva(QDate(2025, 3, 10), 3);
  // The print folder must already exist to be made read-only; what then fails is creating 2025/03
  // inside it.
  QDir().mkpath(f.cartellaPDF);
  {
    // The block limits the protection to the print, so the checks that follow run on an ordinary
    // folder.
    test::CartellaSolaLettura solaLettura(f.cartellaPDF);
    EXPECT_EQ(f.stampa({id}, true), 0);
  }
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_TRUE(f.c.interazione.voci[0].testo.startsWith(
      QString::fromUtf8("Non è stato possibile creare il file \r\n") + f.cartellaPDF +
      QString::fromUtf8("/2025/03/2025-03-DNGNNA90E57L219X-ID1.PDF: non è stato possibile creare la cartella ") +
      f.cartellaPDF + QString::fromUtf8("/2025/03 (permesso negato).\r\n\r\nVerificare che la cartella")))
      << f.c.interazione.voci[0].testo.toStdString();
  EXPECT_TRUE(f.scritti().isEmpty());
  EXPECT_EQ(f.colonna(QStringLiteral("select nomeFile from ricevute where id = %1").arg(id)), "");
}

// A disk that refuses the document's bytes is told with the document's
// path and the reason in Italian.
TEST(StampaRicevutePDF, UnaScritturaRifiutataDiceIlMotivoInItaliano) {
  StampaPDF f;
  // Saved and composed before the limit applies, so that the refusal falls on the printing and not
  // on preparing the receipt.
  const GiroStampaRicevute& giro = f.giro({f.sportiva(QDate(2025, 3, 10), 3)});
  {
    test::LimiteGrandezzaFile limite(1000);
    EXPECT_EQ(stampaRicevutePDF(f.contesto(), giro, f.cartellaPDF, false, false), 0);
  }
  const QString pdf = QDir(f.cartellaPDF).filePath("2025-03-COMPENSI.PDF");
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo,
            messaggioFileNonCreato(pdf, pdf + ": il file supera la grandezza che il disco consente"));
  // Nothing is left under the document's name or any other: a partly written file must not remain.
  EXPECT_TRUE(f.scritti().isEmpty());
}

// One file per receipt, a reprint whose second file cannot be replaced
// (another computer holds it open on a share that refuses to replace it):
// the first took its place and is counted and registered, the others kept
// their older files, and the message says so.
TEST(StampaRicevutePDF, UnFileCheNonPrendeIlPostoDelVecchioFermaQuelliDopo) {
  StampaPDF f;
  const QList<qint64> ricevute{f.sportiva(QDate(2025, 3, 10), 3), f.sportiva(QDate(2025, 4, 10), 4),
                               f.sportiva(QDate(2025, 5, 10), 5)};
  ASSERT_EQ(f.stampa(ricevute, true), 3);
  const QStringList file = f.scritti();
  ASSERT_EQ(file.size(), 3);
  // Replaces each PDF with seven known bytes, so that an untouched file can be told from one
  // printed again.
  for (const QString& nome : file) {
    QFile vecchio(QDir(f.cartellaPDF).filePath(nome));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly) && vecchio.write("vecchio") == 7);
  }
  // Starts at a value no print returns, so the later check cannot pass on a count that was not
  // set.
  int stampate = -1;
  {
    test::FileInUso inUso(QDir(f.cartellaPDF).filePath(file[1]));
    if (!inUso.pronto()) GTEST_SKIP() << "no mount namespace of its own";
    stampate = f.stampa(ricevute, true);
  }
  // March took its place before April failed, and May is not put in place after the failure, so
  // only one receipt counts.
  EXPECT_EQ(stampate, 1);
  const QString aprile = QDir(f.cartellaPDF).filePath(file[1]);
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo,
            QString::fromUtf8("Non è stato possibile creare il file \r\n") + aprile +
                QString::fromUtf8(": il file è in uso.\r\n\r\nVerificare che la cartella non sia protetta da scrittura "
                                  "oppure che il documento sia già aperto da un altro programma.\r\n\r\nEffettuare le "
                                  "opportune verifiche e riprovare.\r\n\r\nDocumenti creati: 1 su 3 (dove c'era già un "
                                  "file con lo stesso nome, ne hanno preso il posto):\r\n"
                                  "2025-03-DNGNNA90E57L219X-ID1.PDF\r\n\r\nDocumenti non creati: 2, da "
                                  "2025-04-DNGNNA90E57L219X-ID1.PDF in poi (dove c'era già un file con lo stesso nome, è "
                                  "rimasto com'era)."));
  // The first print had registered all three. After the reprint only March names a file; April and
  // May are empty, even though their older files are still on disk.
  EXPECT_EQ(f.colonna("select nomeFile from ricevute order by id"),
            QDir(f.cartellaPDF).filePath(file[0]) + ",,");
  // The same three names as before: no temporary file stays beside them.
  EXPECT_EQ(f.scritti(), file);
  EXPECT_TRUE(f.testo(file[0]).contains("RICEVUTA"));
  for (const QString& nome : file.mid(1)) {
    QFile vecchio(QDir(f.cartellaPDF).filePath(nome));
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), "vecchio") << nome.toStdString();
  }
}

// One file per month, a reprint whose April file cannot be replaced: March
// and May are printed, counted and opened, April is not.
TEST(StampaRicevutePDF, UnMeseCheNonPrendeIlPostoDelVecchioNonSiContaNeSiApre) {
  StampaPDF f;
  const QList<qint64> ricevute{f.sportiva(QDate(2025, 3, 10), 3), f.sportiva(QDate(2025, 4, 10), 4),
                               f.sportiva(QDate(2025, 5, 10), 5)};
  // Printed without opening, so the events checked below come only from the reprint.
  ASSERT_EQ(f.stampa(ricevute, false), 3);
  int stampate = -1;
  {
    test::FileInUso inUso(QDir(f.cartellaPDF).filePath("2025-04-COMPENSI.PDF"));
    if (!inUso.pronto()) GTEST_SKIP() << "no mount namespace of its own";
    stampate = f.stampa(ricevute, false, true);
  }
  // Unlike one file per receipt, a month that fails does not stop the later ones: March and May
  // give one receipt each.
  EXPECT_EQ(stampate, 2);
  EXPECT_EQ(f.c.azioni.eventi, (QStringList{f.apri("2025-03-COMPENSI.PDF"), f.apri("2025-05-COMPENSI.PDF")}));
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_TRUE(f.c.interazione.voci[0].testo.startsWith(QString::fromUtf8("Non è stato possibile creare il file \r\n") +
                                                      QDir(f.cartellaPDF).filePath("2025-04-COMPENSI.PDF") +
                                                      QString::fromUtf8(": il file è in uso.")));
}

// The paths are stored together once the files are written: when they
// cannot be, no receipt names a file and the run counts none.
TEST(StampaRicevutePDF, PercorsiNonRegistrati) {
  StampaPDF f;
  const qint64 prima = f.sportiva(QDate(2025, 3, 10), 3), seconda = f.sportiva(QDate(2025, 4, 10), 4);
  const GiroStampaRicevute& giro = f.giro({prima, seconda});
  // Refused only after the receipts are saved and the run composed, which leaves storing the paths
  // as the step that fails.
  test::rifiutaScritture(f.c.db.connessione(), "ricevute", "update");
  // Both documents could be written, but the count follows the registered paths, so it is zero.
  EXPECT_EQ(stampaRicevutePDF(f.contesto(), giro, f.cartellaPDF, true, false), 0);
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_TRUE(f.c.interazione.voci[0].testo.contains("Codice errore")) << f.c.interazione.voci[0].testo.toStdString();
  // Two receipts, both with an empty path, joined by one comma: the paths are stored for all or
  // for none.
  EXPECT_EQ(f.colonna("select nomeFile from ricevute order by id"), ",");
}

// A flat-rate receipt whose contract lost its centre is left out and told
// by name, with the apostrophe its stored backtick stands for.
TEST(StampaRicevutePDF, UnaRicevutaSenzaDatiSiSaltaENominata) {
  StampaPDF f;
  const qint64 id = f.sportiva(QDate(2025, 3, 10), 3);
  // Composed while the data are still whole, so the receipt is in the run when the two updates
  // take its contract's centre away.
  const GiroStampaRicevute& g = f.giro({id});
  // This marker in testo1 is what makes the sports receipt count as a flat-rate one.
  f.esegui("update ricevute set testo1 = ? where id = ?", {QVariant(marcatoreForfait), id});
  f.esegui("update contratti set idCentro = 99 where id = 1");
  stampaRicevutePDF(f.contesto(), g, f.cartellaPDF, false, false);
  ASSERT_FALSE(f.c.interazione.voci.isEmpty());
  // The message ends with the list of receipts left out, one being "D'Angelo Anna Marzo 2025":
  // name, then reference month and year.
  EXPECT_TRUE(f.c.interazione.voci.first().testo.endsWith(":\r\nD'Angelo Anna Marzo 2025"))
      << f.c.interazione.voci.first().testo.toStdString();
}
