#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <charconv>
#include <cmath>
#include <regex>

#include "f24.h"
#include "f24_prova.h"
#include "file_testo.h"
#include "ks_pdf.h"
#include "limite_file_aperti.h"
#include "limite_grandezza_file.h"
#include "pdf_reader.h"

using namespace brivanto;
using brivanto::test::euro;

namespace {

// A PDF point is 1/72 of an inch and an inch is 2.54 cm, so a centimetre is about 28.35 points.
constexpr double puntiPerCm = 72 / 2.54;
// The order is that of the model's pages. The tests find the copy expected on page p with (p - 1)
// % 3, so reordering these breaks them.
const char* const copie[] = {"PRIMA COPIA BANCA", "SECONDA COPIA BANCA", "COPIA CONTRIBUENTE"};

// A stand-in for the official form: three pages our writer draws, each
// naming its copy.
void scriviModello(const QString& percorso, int pagine = 3) {
  pdf::ksPDF doc;
  doc.BeginDoc(QFile::encodeName(percorso).toStdString());
  doc.SetScale(3, 1);
  doc.SetFont("Arial", 9, 0, 0);
  // The page index also picks the name in copie, so pagine must not exceed 3. Fewer pages give a
  // readable PDF that is not a valid model.
  for (int i = 0; i < pagine; ++i) {
    int32_t n = 0;
    doc.BeginPage(n);
    doc.DrawText(1, 1.5f, std::string("MODELLO F24 ") + copie[i], 1);
  }
  // A fatal assertion leaves just this function, which is why the callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(doc.EndDoc());
}

struct Comando {
  int codice;
  QString uscita;
};

Comando eseguiUnito(const QString& programma, const QStringList& argomenti) {
  QProcess p;
  // Errors and normal output are read together, so what qpdf complains about ends up in the
  // message of the failed test.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programma, argomenti);
  p.waitForFinished(30000);
  return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

QString testoPagina(const QString& percorso, int pagina) {
  // The same number as first and last page limits the text to that page, counted from 1; the final
  // "-" sends it to standard output.
  return eseguiUnito("pdftotext", {"-layout", "-f", QString::number(pagina), "-l", QString::number(pagina), percorso, "-"})
      .uscita;
}

// A number of the page's content, read with a point whatever the locale.
double numero(const std::string& testo) {
  // The value stays 0 if the text does not start with a number.
  double valore = 0;
  std::from_chars(testo.data(), testo.data() + testo.size(), valore);
  return valore;
}

// A line of text as the page's content draws it: where it starts and ends
// and its baseline, in centimetres from the page's top-left corner.
struct Scritta {
  double inizio, fine, y;
  std::string testo;
};

// Reads the page's content with the PDF library's reader and measures each
// text drawn in Courier 12, whose characters are 7.2 points wide, under the
// character and word spacing in force.
std::vector<Scritta> scrittePagina(const QString& percorso, int pagina) {
  pdf::PdfReader lettore;
  const std::string file = QFile::encodeName(percorso).toStdString();
  // A file that cannot be read adds a failure through the callback; one with fewer pages than
  // asked gives an empty list, and the searches that follow then find nothing.
  if (lettore.GetInfo(file, [](const pdf::ReadError& e) { ADD_FAILURE() << e.what(); }) < pagina) return {};
  const pdf::PdfReader::OpenFile aperto(lettore);
  // Page numbers start from 1 here, while the reader's Pages start from 0.
  pdf::ReaderCursor pagine = lettore.Cursor(lettore.GetObjectText(lettore.Current()->Pages[pagina - 1].ObjectNumber));
  EXPECT_TRUE(pagine.FindKey("Contents"));
  const std::string contenuto = lettore.DecodeStream(lettore.ReadIndirectObject(pagine.ReadReference(), 0, true));

  std::vector<Scritta> scritte;
  // Spacing set by Tc or Tw holds until the next such operator, so both values live outside the
  // loop.
  double tc = 0, tw = 0;
  // One match is either a character spacing, a word spacing or a positioned text. The text matrix
  // must be the flipped one, 1 0 0 -1, which is how y can be read from the top. The string stops
  // at the first closing parenthesis, so texts holding one are not measured.
  const std::regex operatore(R"((-?[\d.]+) Tc|(-?[\d.]+) Tw|1 0 0 -1 (-?[\d.]+) (-?[\d.]+) Tm\s*\(([^)]*)\) Tj)");
  for (std::sregex_iterator o(contenuto.begin(), contenuto.end(), operatore), fine; o != fine; ++o) {
    const std::smatch& m = *o;
    if (m[1].matched) tc = numero(m[1]);
    if (m[2].matched) tw = numero(m[2]);
    // Without an x the match was a spacing operator, already stored above, and there is no text to
    // measure.
    if (!m[3].matched) continue;
    const std::string testo = m[5];
    const double x = numero(m[3]);
    const auto spazi = std::count(testo.begin(), testo.end(), ' ');
    // Character spacing is added to each character, word spacing to the spaces alone. With both at
    // zero "1234 56" is 7 x 7.2 = 50.4 points, about 1.78 cm.
    const double larghezza = double(testo.size()) * (7.2 + tc) + double(spazi) * tw;
    scritte.push_back({x / puntiPerCm, (x + larghezza) / puntiPerCm, numero(m[4]) / puntiPerCm, testo});
  }
  return scritte;
}

// Returns all the matches, since the same amount may stand in a row, in its total and in a
// balance. The comparison is exact, spaces included.
std::vector<Scritta> trova(const std::vector<Scritta>& scritte, const std::string& testo) {
  std::vector<Scritta> trovate;
  for (const Scritta& s : scritte)
    if (s.testo == testo) trovate.push_back(s);
  return trovate;
}

class StampaF24 : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folders come first: the model is written inside the program folder, and Stampa does not
    // create a missing output folder.
    ASSERT_TRUE(QDir().mkpath(programma()));
    ASSERT_TRUE(QDir().mkpath(documenti()));
    ASSERT_NO_FATAL_FAILURE(scriviModello(programma() + "/f24.dat"));
    ASSERT_NO_FATAL_FAILURE(test::fornituraClub(f));
  }
  QString programma() const { return cartella.filePath("Brivanto"); }
  QString documenti() const { return cartella.filePath("Brivanto/Documenti/F24"); }
  QStringList stampa(bool contribuente, bool banca1, bool banca2, bool separa) {
    // A refused print fails the test and returns an empty list, so callers should still check the
    // list before indexing it. Printed documents each pass through qpdf for a check of their
    // structure.
    const Esito<QStringList> scritti = f.Stampa(programma(), documenti(), contribuente, banca1, banca2, separa);
    EXPECT_TRUE(scritti) << scritti.motivo().toStdString();
    if (!scritti) return {};
    for (const QString& p : *scritti) {
      const Comando qpdf = eseguiUnito("qpdf", {"--check", p});
      EXPECT_EQ(qpdf.codice, 0) << qpdf.uscita.toStdString();
    }
    return *scritti;
  }
  // Names without their path, used to show that a print leaves no file besides the expected ones.
  QStringList scrittiInCartella() const { return QDir(documenti()).entryList(QDir::Files); }

  QTemporaryDir cartella;
  ksF24 f;
};

// Looks for the text by its right edge, because amounts are aligned there: the end stays put
// whatever the number of digits. One occurrence within 0.005 cm on both axes is enough.
void atteso(const std::vector<Scritta>& scritte, const std::string& testo, double fine, double y) {
  const std::vector<Scritta> trovate = trova(scritte, testo);
  const bool c = std::any_of(trovate.begin(), trovate.end(), [&](const Scritta& s) {
    return std::abs(s.fine - fine) < 0.005 && std::abs(s.y - y) < 0.005;
  });
  EXPECT_TRUE(c) << "\"" << testo << "\" che finisce a " << fine << " cm, riga " << y << " cm";
}

// The counterpart of atteso for texts placed by their left edge, such as signs, dates and codes.
void inizia(const std::vector<Scritta>& scritte, const std::string& testo, double inizio, double y) {
  const std::vector<Scritta> trovate = trova(scritte, testo);
  const bool c = std::any_of(trovate.begin(), trovate.end(), [&](const Scritta& s) {
    return std::abs(s.inizio - inizio) < 0.005 && std::abs(s.y - y) < 0.005;
  });
  EXPECT_TRUE(c) << "\"" << testo << "\" che inizia a " << inizio << " cm, riga " << y << " cm";
}

}  // namespace

TEST_F(StampaF24, GliImportiFinisconoNelleLoroCaselleEISaldiVengonoDalleStesseRighe) {
  // The three rows give 1234,56 for the treasury, 150 - 200 = -50 for INPS and 10 for the comune.
  // The final balance must then be 1234,56 - 50 + 10 = 1194,56.
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1234,56"), Money(), "", ""));
  ASSERT_TRUE(f.SezioneINPS(1300, "DM10", "1234567890", "012024", "012024", euro("150"), euro("200")));
  ASSERT_TRUE(f.SezioneComuni("F205", "3848", "0001", 2024, euro("10"), Money(), false, false, true, false, 0,
                              Money(), ""));
  const QStringList scritti = stampa(false, true, false, false);
  ASSERT_EQ(scritti, QStringList{documenti() + "/F24_" + test::cfClub + ".pdf"});

  const QString testo = testoPagina(scritti[0], 1);
  EXPECT_TRUE(testo.contains("MODELLO F24 PRIMA COPIA BANCA")) << testo.toStdString();
  // The gap between euro and cents is optional here, since text extraction may drop it; the exact
  // text is checked below on the page's content.
  EXPECT_TRUE(testo.contains(QRegularExpression("1234 ?56"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QRegularExpression("-50 ?00")));
  EXPECT_TRUE(testo.contains("POLISPORTIVA") || testo.contains("Polisportiva"));

  const std::vector<Scritta> s = scrittePagina(scritti[0], 1);
  // The amount is expected twice in the debit column, on its row and on the line of totals, then
  // once more as the section's balance with its sign drawn apart.
  atteso(s, "1234 56", 14.18, 8.8);
  atteso(s, "1234 56", 14.18, 11.4);
  inizia(s, "+", 17.2, 11.4);
  atteso(s, "1234 56", 20.24, 11.4);
  atteso(s, "150 00", 14.18, 12.6);
  atteso(s, "200 00", 17.2, 12.6);
  atteso(s, "150 00", 14.18, 14.35);
  atteso(s, "200 00", 17.2, 14.35);
  // A negative balance has the sign in its own place and also in front of the amount.
  inizia(s, "-", 17.2, 14.35);
  atteso(s, "-50 00", 20.24, 14.35);
  // The advance mark, centred on its box.
  const std::vector<Scritta> x = trova(s, "X");
  // Of the four flags passed for the comune just the third is true, so a second X would mean that
  // another box was marked.
  ASSERT_EQ(x.size(), 1u);
  EXPECT_NEAR((x[0].inizio + x[0].fine) / 2, 3.75, 0.005);
  EXPECT_NEAR(x[0].y, 18.55, 0.005);
  // The final balance is the form's net, as in the telematic file.
  atteso(s, "1194 56", 20.24, 25.3);
  inizia(s, "16032024", 1.1, 27.8);
  // The text starts at the IBAN's check digits, without the country letters.
  inizia(s, "60X0542811101000000123456", 4.85, 28.6);
  inizia(s, test::cfClub.toStdString(), 4.1, 4.2);
}

// A contributor whose name's accent arrived as a combining mark is printed
// with the accented letter, not the letter and "?".
TEST_F(StampaF24, UnAccentoCombinatoSiStampaComeLaLetteraAccentata) {
  // The club prepared by SetUp is discarded, because this contributor is a person. The sender, the
  // form and the contributor are set again before the row is added.
  f = ksF24();
  f.Fornitura(0);
  ASSERT_TRUE(f.FornitoreNPF(test::cfClub, "Polisportiva Esempio", "Milano", "MI", "Via Roma 1", "20100", "", "", "",
                             ""));
  ASSERT_TRUE(f.AggiungiDelega(QDate(2024, 3, 16), test::ibanClub));
  // The name arrives as "o" followed by U+0300, two code points, and the page must show the single
  // letter "ò".
  ASSERT_TRUE(f.ContribuentePF("VRDNCL80A01H501Z", "Verdi", QString::fromUtf8("Nicolo\u0300"), "M", QDate(1980, 1, 1),
                               QString::fromUtf8("Forli\u0300"), "FC", "Roma", "RM", "00178", "Via Appia 5"));
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  const QStringList scritti = stampa(true, false, false, false);
  ASSERT_EQ(scritti.size(), 1);
  const QString testo = testoPagina(scritti[0], 1);
  EXPECT_TRUE(testo.contains(QString::fromUtf8("Nicolò")) && testo.contains(QString::fromUtf8("Forlì")))
      << testo.toStdString();
}

TEST_F(StampaF24, DueDelegheInUnDocumentoConLeTreCopieInOrdine) {
  // A form holds six treasury rows, so the seventh opens a second one without any call to
  // AggiungiDelega.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  const QStringList scritti = stampa(true, true, true, false);
  ASSERT_EQ(scritti.size(), 1);
  EXPECT_EQ(eseguiUnito("pdfinfo", {scritti[0]}).uscita.contains(QRegularExpression("Pages: +6\n")), true);
  for (int p = 1; p <= 6; ++p) {
    const QString testo = testoPagina(scritti[0], p);
    // Pages go form by form, not copy by copy: page 4 is the first bank copy of the second form.
    // The account to debit appears on the first bank copy alone.
    EXPECT_TRUE(testo.contains(copie[(p - 1) % 3])) << p;
    EXPECT_EQ(testo.contains("60X0542811101000000123456"), (p - 1) % 3 == 0) << p;
  }
  // Pages 1 and 4 are the first copies of the two forms, which hold six rows and one.
  EXPECT_EQ(trova(scrittePagina(scritti[0], 1), "1040").size(), 6u);
  EXPECT_EQ(trova(scrittePagina(scritti[0], 4), "1040").size(), 1u);
  EXPECT_EQ(scrittiInCartella(), QStringList{"F24_" + test::cfClub + ".pdf"});
}

TEST_F(StampaF24, SeparaScriveUnDocumentoPerDelegaConLaSolaCopiaDelContribuente) {
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  const QStringList scritti = stampa(true, false, false, true);
  const QString base = documenti() + "/F24_" + test::cfClub;
  // Separate documents take a five-digit number starting from 1, in the order of the forms.
  ASSERT_EQ(scritti, QStringList({base + "_00001.pdf", base + "_00002.pdf"}));
  for (const QString& p : scritti) {
    EXPECT_TRUE(eseguiUnito("pdfinfo", {p}).uscita.contains(QRegularExpression("Pages: +1\n")));
    const QString testo = testoPagina(p, 1);
    EXPECT_TRUE(testo.contains("COPIA CONTRIBUENTE")) << testo.toStdString();
    // The contributor's copy does not show the account to debit.
    EXPECT_FALSE(testo.contains("60X0542811101000000123456"));
  }
  EXPECT_EQ(scrittiInCartella().size(), 2);
}

// One document per form, more of them than the usual limit of open files
// lets a process hold: all printed and put in place.
TEST_F(StampaF24, PiuDocumentiDelLimiteDeiFileAperti) {
  constexpr int deleghe = 1150;
  // Six rows of the treasury make a form.
  for (int i = 0; i < 6 * deleghe; ++i) ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  // Declared outside the block so that the result outlives the limit and can be checked after it.
  Esito<QStringList> scritti = QStringList();
  {
    test::LimiteFileAperti limite(1024);
    // Stampa is called directly: the fixture's helper would also start qpdf for each of the 1150
    // documents.
    scritti = f.Stampa(programma(), documenti(), true, false, false, true);
  }
  ASSERT_TRUE(scritti) << scritti.motivo().toStdString();
  EXPECT_EQ(scritti->size(), deleghe);
  EXPECT_EQ(scrittiInCartella().size(), deleghe);
  EXPECT_EQ(QFileInfo(scritti->back()).fileName(), "F24_" + test::cfClub + "_01150.pdf");
}

TEST_F(StampaF24, SenzaCopiaOSenzaModelloNonSiScriveNulla) {
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  EXPECT_EQ(f.Stampa(programma(), documenti(), false, false, false, false).motivo(),
            "Scegliere almeno una copia del modulo F24 da stampare.");

  // The messages show the folder with the system's own separators, so the expected text is built
  // the same way.
  const QString dove = QDir::toNativeSeparators(programma());
  ASSERT_TRUE(QFile::remove(programma() + "/f24.dat"));
  const QString manca = f.Stampa(programma(), documenti(), true, true, true, false).motivo();
  EXPECT_EQ(manca, QString::fromUtf8("Manca il modello del modulo F24.\r\n\r\nCopiare il modello F24 ufficiale in "
                                     "formato PDF (tre pagine: prima copia per la banca, seconda copia per la "
                                     "banca, copia per il contribuente) nella cartella\r\n") +
                       dove + "\r\ncon il nome \"f24.dat\" e riprovare.");

  // A readable PDF with two pages is refused too, with a message different from that of a missing
  // model.
  ASSERT_NO_FATAL_FAILURE(scriviModello(programma() + "/f24.dat", 2));
  EXPECT_EQ(f.Stampa(programma(), documenti(), true, false, false, false).motivo(),
            QString::fromUtf8("Il file \"f24.dat\" della cartella\r\n") + dove +
                QString::fromUtf8("\r\nnon è il modello F24 in formato PDF con le sue tre pagine.\r\n\r\nSostituirlo "
                                  "con il modello F24 ufficiale e riprovare."));
  // None of the three refusals has left a file behind.
  EXPECT_TRUE(scrittiInCartella().isEmpty());

  // With no forms there is nothing to print, which counts as success with an empty list. The
  // two-page model is still in place and does not matter here.
  ksF24 vuoto;
  const Esito<QStringList> nessuna = vuoto.Stampa(programma(), documenti(), true, true, true, false);
  ASSERT_TRUE(nessuna);
  EXPECT_TRUE(nessuna->isEmpty());
}

TEST_F(StampaF24, UnaCartellaCheNonSiPuoScrivereLasciaIlVecchioFileELoDice) {
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  const QString manca = cartella.filePath("manca");
  const Esito<QStringList> scritti = f.Stampa(programma(), manca, true, false, false, false);
  ASSERT_FALSE(scritti);
  const QString file = manca + "/F24_" + test::cfClub + ".pdf";
  EXPECT_EQ(scritti.motivo(), messaggioFileNonCreato(file, file + ": il percorso non esiste"));
  // The missing output folder is reported and not created.
  EXPECT_FALSE(QDir(manca).exists());
}

// A disk that refuses the document's bytes (here past the greatest file the
// system allows) is told with the document's path and the reason in Italian.
TEST_F(StampaF24, UnaScritturaRifiutataDiceIlMotivoInItaliano) {
  ASSERT_TRUE(f.SezioneErario("1040", "0001", 2024, euro("1"), Money(), "", ""));
  Esito<QStringList> scritti = QStringList();
  {
    // The limit is kept small enough for the document to exceed it, and lasts just for this block.
    test::LimiteGrandezzaFile limite(1000);
    scritti = f.Stampa(programma(), documenti(), true, false, false, false);
  }
  const QString file = documenti() + "/F24_" + test::cfClub + ".pdf";
  EXPECT_EQ(scritti.motivo(), messaggioFileNonCreato(file, file + ": il file supera la grandezza che il disco consente"));
  // The part written before the refusal must not remain in the folder, either under the final name
  // or under another.
  EXPECT_TRUE(scrittiInCartella().isEmpty());
}
