#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cu_prova.h"
#include "file_testo.h"
#include "ks_pdf.h"
#include "limite_file_aperti.h"
#include "limite_grandezza_file.h"

using namespace brivanto;
using namespace brivanto::test;

namespace {

// A stand-in for the official form of a model year: two pages our writer
// draws, each naming itself.
void scriviModello(const QString& percorso, int pagine = 2) {
  pdf::ksPDF doc;
  doc.BeginDoc(QFile::encodeName(percorso).toStdString());
  doc.SetScale(3, 1);
  doc.SetFont("Arial", 9, 0, 0);
  for (int i = 1; i <= pagine; ++i) {
    int32_t n = 0;
    doc.BeginPage(n);
    doc.DrawText(1, 28, "MODELLO CU PAGINA " + std::to_string(i), 1);
  }
  ASSERT_TRUE(doc.EndDoc());
}

QString esegui(const QString& programma, const QStringList& argomenti, int* codice = nullptr) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programma, argomenti);
  p.waitForFinished(30000);
  if (codice) *codice = p.exitCode();
  return QString::fromUtf8(p.readAll());
}

QString testoPagina(const QString& percorso, int pagina) {
  return esegui("pdftotext",
                {"-layout", "-f", QString::number(pagina), "-l", QString::number(pagina), percorso, "-"});
}

int pagine(const QString& percorso) { return esegui("qpdf", {"--show-npages", percorso}).trimmed().toInt(); }

class StampaCU : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(documenti()));
    ASSERT_NO_FATAL_FAILURE(scriviModello(cartella.filePath("cu2020.dat")));
  }
  QString documenti() const { return cartella.filePath("Documenti/CU"); }
  // A supply written by Salva and read back, as the screen prints it.
  ksCU letta(ksCU scritta) {
    EXPECT_TRUE(scritta.Salva("2020", cartella.path(), "fornitura.tel"));
    ksCU cu;
    const Esito<QString> anno = cu.ImportTelematico(cartella.filePath("fornitura.tel"));
    EXPECT_EQ(anno ? *anno : anno.motivo(), QStringLiteral("2020"));
    return cu;
  }
  DocumentiSostituiti stampa(const ksCU& cu, bool separa) {
    return cu.Stampa("2020", cartella.path(), documenti(), separa,
                     [this](int fatti, int totale) { avanzamento << QStringLiteral("%1/%2").arg(fatti).arg(totale); });
  }

  QTemporaryDir cartella;
  QStringList avanzamento;
};

CertificazioneCU certificazioneCompleta() {
  CertificazioneCU c = certificazioneProva("12.345,67");
  c.ritenuteAcconto = euro("1.234,57");
  c.addRegionaleAcconto = euro("56,78");
  c.addComunaleAcconto = euro("9,1");
  return c;
}

}  // namespace

// One document for the supply: the agent's and the recipients' data on
// page 1, the amounts on page 2, for every recipient in order.
TEST_F(StampaCU, UnDocumentoConDuePaginePerPercipiente) {
  ksCU scritta = fornituraProva();
  scritta.Percettore(percettoreProva("Rossi", "RSSMRA80A01H501U"));
  scritta.Certificazione(certificazioneCompleta());
  scritta.Percettore(percettoreProva("Verdi", "VRDMRA80A01H501Q"));
  scritta.Certificazione(certificazioneProva("500"));
  const ksCU cu = letta(scritta);
  const DocumentiSostituiti scritti = stampa(cu, false);
  ASSERT_TRUE(scritti) << scritti.errore.toStdString();
  const QString pdf = QDir(documenti()).filePath("01234567897_CU_2020.pdf");
  ASSERT_EQ(scritti.percorsi, QStringList{pdf});
  int codice = -1;
  esegui("qpdf", {"--check", pdf}, &codice);
  EXPECT_EQ(codice, 0);
  EXPECT_EQ(pagine(pdf), 4);

  const QString p1 = testoPagina(pdf, 1);
  EXPECT_TRUE(p1.contains("MODELLO CU PAGINA 1"));
  // Dates with two blanks in place of each "/", however pdftotext spaces them.
  for (const char* atteso : {"2019", "01234567897", "A\\.S\\.D\\. POLISPORTIVA FORL", "RSSMRA80A01H501U", "ROSSI",
                             "MARIO", "01\\s+01\\s+1980", "ROMA", "BIANCHI ANNA",
                             "28\\s+02\\s+2020", "931200", "SEGRETERIA@POLISPORTIVA\\.IT"})
    EXPECT_TRUE(p1.contains(QRegularExpression(QLatin1String(atteso)))) << atteso << "\n" << p1.toStdString();
  const QString p2 = testoPagina(pdf, 2);
  EXPECT_TRUE(p2.contains("MODELLO CU PAGINA 2"));
  for (const char* atteso : {"RSSMRA80A01H501U", "0 1", "12345,67", "1234,57", "56,78", "9,10"})
    EXPECT_TRUE(p2.contains(QLatin1String(atteso))) << atteso << "\n" << p2.toStdString();
  EXPECT_FALSE(p2.contains("12.345")) << "no thousands separator";
  EXPECT_TRUE(testoPagina(pdf, 3).contains("VERDI"));
  EXPECT_TRUE(testoPagina(pdf, 4).contains("500,00"));
  EXPECT_EQ(avanzamento, (QStringList{"0/2", "1/2", "2/2", "0/0"}));
}

// Names stored with combining accents: each letter is drawn, and counted
// against its field's characters, as the one accented letter.
TEST_F(StampaCU, NomiConAccentiCombinatiComeLettereIntere) {
  ksCU cu = fornituraProva();
  AnagraficaPercettore p = percettoreProva("", "RSSMRA80A01H501U");
  p.cognome = QString(24, u'X') + QStringLiteral("AMA") + QChar(0x300) + QStringLiteral("TO");  // 30 letters
  p.nome = QStringLiteral("Nicolo") + QChar(0x300);
  cu.Percettore(p);
  cu.Certificazione(certificazioneProva("100"));
  const DocumentiSostituiti scritti = stampa(cu, false);
  ASSERT_TRUE(scritti) << scritti.errore.toStdString();
  const QString p1 = testoPagina(scritti.percorsi.front(), 1);
  EXPECT_TRUE(p1.contains(QString(24, u'X') + QStringLiteral("AMÀTO"))) << p1.toStdString();
  EXPECT_TRUE(p1.contains(QStringLiteral("NICOLÒ"))) << p1.toStdString();
  EXPECT_FALSE(p1.contains(u'?')) << p1.toStdString();
}

// Causale G prints its year; altre somme 0 hides the code even when set;
// zero amounts stay blank.
TEST_F(StampaCU, AnnoDellaCausaleGECodiceSoloConAltreSomme) {
  ksCU scritta = fornituraProva();
  scritta.Percettore(percettoreProva("Rossi", "RSSMRA80A01H501U"));
  CertificazioneCU c = certificazioneProva("100");
  c.causale = "G";
  c.anno = "2017";
  c.codice = 8;
  scritta.Certificazione(c);
  const DocumentiSostituiti scritti = stampa(letta(scritta), false);
  ASSERT_TRUE(scritti) << scritti.errore.toStdString();
  const QString p2 = testoPagina(scritti.percorsi.front(), 2);
  EXPECT_TRUE(p2.contains("2017"));
  EXPECT_TRUE(p2.contains("100,00"));
  EXPECT_FALSE(p2.contains(QRegularExpression("\\b8\\b"))) << p2.toStdString();
  EXPECT_FALSE(p2.contains(QRegularExpression("(^|\\s)0,00"))) << p2.toStdString();
}

// One file per recipient, named after its tax code in capitals and its
// number; a tax code another program wrote keeps only letters and digits.
TEST_F(StampaCU, UnFilePerPercipienteConNomeSicuro) {
  ksCU cu = fornituraProva();
  for (int i = 1; i <= 12; ++i) {
    cu.Percettore(percettoreProva("Rossi", i == 12 ? "rssmra80a01h501u" : "RSSMRA80A01H501U"));
    cu.Certificazione(certificazioneProva("100"));
  }
  const DocumentiSostituiti scritti = stampa(cu, true);
  ASSERT_TRUE(scritti) << scritti.errore.toStdString();
  ASSERT_EQ(scritti.percorsi.size(), 12);
  EXPECT_EQ(QFileInfo(scritti.percorsi.back()).fileName(), QStringLiteral("RSSMRA80A01H501U_CU_2020_00012.pdf"));
  EXPECT_EQ(pagine(scritti.percorsi.back()), 2);

  ksCU estranea = fornituraProva();
  AnagraficaPercettore p = percettoreProva("Rossi", "");
  p.codiceFiscale = "../../x/RSS*";
  estranea.Percettore(p);
  estranea.Certificazione(certificazioneProva("100"));
  const DocumentiSostituiti sicuro = stampa(estranea, true);
  ASSERT_TRUE(sicuro) << sicuro.errore.toStdString();
  EXPECT_EQ(QFileInfo(sicuro.percorsi.front()).fileName(), QStringLiteral("XRSS_CU_2020_00001.pdf"));
  EXPECT_EQ(QFileInfo(sicuro.percorsi.front()).absolutePath(), QDir(documenti()).absolutePath());
}

// A large club's year: more documents than the usual limit of open files
// lets a process hold, one per recipient, all printed and put in place.
TEST_F(StampaCU, PiuDocumentiDelLimiteDeiFileAperti) {
  ksCU cu = fornituraProva();
  constexpr int percipienti = 1150;
  for (int i = 1; i <= percipienti; ++i) {
    cu.Percettore(percettoreProva("Rossi", "RSSMRA80A01H501U"));
    cu.Certificazione(certificazioneProva("100"));
  }
  DocumentiSostituiti scritti;
  {
    test::LimiteFileAperti limite(1024);
    scritti = stampa(cu, true);
  }
  ASSERT_TRUE(scritti) << scritti.errore.toStdString();
  EXPECT_EQ(scritti.percorsi.size(), percipienti);
  EXPECT_EQ(QDir(documenti()).entryList(QDir::Files | QDir::Hidden).size(), percipienti);
  EXPECT_EQ(pagine(scritti.percorsi.back()), 2);
}

// The template that cannot be read half way (no file can be opened any
// more) is told in Italian, with the document and the template.
TEST_F(StampaCU, UnModelloCheNonSiLeggeENominatoInItaliano) {
  {
    // UBSan checks the type of the reader's failure the first time one is
    // reported, through a pipe that a process at its open-file limit cannot
    // make: one is reported first, while files can still be opened.
    pdf::ksPDF doc;
    std::string titolo, soggetto, autore;
    int16_t cifrato = 0, pdfa = 0;
    ASSERT_EQ(doc.GetInfo(cartella.filePath("manca.pdf").toStdString(), titolo, soggetto, autore, cifrato, pdfa), 0);
  }
  ksCU cu = fornituraProva();
  cu.Percettore(percettoreProva("Rossi", "RSSMRA80A01H501U"));
  cu.Certificazione(certificazioneProva("100"));
  DocumentiSostituiti scritti;
  {
    // The print's lock, the document's temporary and the writer's file, not
    // the template.
    test::LimiteFileAperti limite(3, true);
    scritti = stampa(cu, true);
  }
  const QString documento = QDir(documenti()).filePath("RSSMRA80A01H501U_CU_2020_00001.pdf");
  EXPECT_EQ(scritti.errore,
            messaggioFileNonCreato(documento, documento + ": non è stato possibile leggere il file " +
                                                  cartella.filePath("cu2020.dat") + " (troppi file aperti)"));
  EXPECT_TRUE(QDir(documenti()).isEmpty());
}

// Without the template the user reads which file to put where, and
// nothing is written; a supply without recipients writes nothing.
TEST_F(StampaCU, SenzaModelloOSenzaPercipientiNessunFile) {
  ksCU cu = fornituraProva();
  EXPECT_TRUE(stampa(cu, false));
  EXPECT_TRUE(QDir(documenti()).isEmpty());
  cu.Percettore(percettoreProva("Rossi", "RSSMRA80A01H501U"));
  cu.Certificazione(certificazioneProva("100"));
  ASSERT_TRUE(QFile::remove(cartella.filePath("cu2020.dat")));
  const DocumentiSostituiti senza = stampa(cu, false);
  ASSERT_FALSE(senza);
  EXPECT_TRUE(senza.errore.contains("\"cu2020.dat\"")) << senza.errore.toStdString();
  EXPECT_TRUE(senza.errore.contains(QDir::toNativeSeparators(cartella.path())));
  ASSERT_NO_FATAL_FAILURE(scriviModello(cartella.filePath("cu2020.dat"), 1));
  EXPECT_FALSE(stampa(cu, false));
  EXPECT_TRUE(QDir(documenti()).isEmpty());
}

// A disk that refuses the document's bytes is told with the document's
// path and the reason in Italian.
TEST_F(StampaCU, UnaScritturaRifiutataDiceIlMotivoInItaliano) {
  ksCU cu = fornituraProva();
  cu.Percettore(percettoreProva("Rossi", "RSSMRA80A01H501U"));
  cu.Certificazione(certificazioneProva("100"));
  DocumentiSostituiti scritti;
  {
    LimiteGrandezzaFile limite(1000);
    scritti = stampa(cu, false);
  }
  const QString pdf = QDir(documenti()).filePath("01234567897_CU_2020.pdf");
  EXPECT_EQ(scritti.errore, messaggioFileNonCreato(pdf, pdf + ": il file supera la grandezza che il disco consente"));
  EXPECT_TRUE(QDir(documenti()).isEmpty());
}
