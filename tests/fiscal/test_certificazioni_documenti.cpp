/*
 * Checks how a saved telematic file becomes PDFs and how the summary letters are printed, judged
 * by the messages, files, log rows and folder openings they leave behind. The fixture saves a
 * supply through ksCU, a test hands its path to creaPdfCU, and the last recorded message and the
 * contents of the documents folder tell the outcome. The PDF also needs a template in the program
 * folder, which a test creates itself, so that its absence can be tried too. The letters start
 * from the database instead: a collaborator and a receipt are stored, the agents loaded, and the
 * user's choice checked before printing.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "cu_dati_prova.h"
#include "cu_prova.h"
#include "file_in_uso.h"
#include "ks_pdf.h"
#include "sessione.h"

using namespace brivanto;
using namespace brivanto::test;

namespace {

class DocumentiCU : public ::testing::Test {
 protected:
  void SetUp() override {
    // The documents get a folder of their own below the export folder, so documenti() does not
    // count the supply cu.tel, which is saved one level up.
    club.d.c.sessione.cartellaCU = club.export_.filePath("DocCU");
  }
  // The name is the same at each call, so a later supply takes the place of the earlier one: use
  // the file before asking for another year.
  QString fornitura(const char* anno) {
    ksCU cu = fornituraProva();
    cu.Percettore(percettoreProva("Rossi", "RSSMRA80A01H501U"));
    cu.Certificazione(certificazioneProva("100"));
    EXPECT_TRUE(cu.Salva(anno, club.export_.path(), "cu.tel"));
    return club.export_.filePath("cu.tel");
  }
  // A failed ASSERT leaves this helper alone and not the test, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void modello() {
    pdf::ksPDF doc;
    doc.BeginDoc(QFile::encodeName(QDir(club.d.c.sessione.cartellaProgramma).filePath("cu2020.dat")).toStdString());
    // The pages can stay blank, since the tests look at file names and first bytes and not at the
    // printed text.
    for (int i = 0; i < 2; ++i) {
      int32_t n = 0;
      doc.BeginPage(n);
    }
    ASSERT_TRUE(doc.EndDoc());
  }
  // Refers to the last entry of the list itself, so at least one message must have been recorded
  // before the call.
  const RegistroInterazione::Voce& ultima() const { return club.d.c.interazione.voci.last(); }
  QStringList documenti() const { return QDir(club.d.c.sessione.cartellaCU).entryList(QDir::Files); }

  ClubCU club;
};

}  // namespace

// Model years before 2019 and files that are no supply are refused with
// the same message; an unreadable file names its line.
TEST_F(DocumentiCU, PdfSoloDal2019EFileIllegibili) {
  // 2018 is the year just below the first one accepted, 2019.
  club.cu.creaPdfCU(fornitura("2018"), false, {});
  EXPECT_EQ(ultima().testo, QStringLiteral("Siamo spiacenti, ma la stampa è disponibile solo per le C.U. dal 2019 in poi"));
  EXPECT_EQ(ultima().icona, Icona::avviso);
  QFile f(club.export_.filePath("nulla.tel"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("X\r\nY\r\nZ\r\n");
  f.close();
  club.cu.creaPdfCU(f.fileName(), false, {});
  EXPECT_TRUE(ultima().testo.startsWith(QStringLiteral("Siamo spiacenti")));
  QByteArray rotto = contenuto(fornitura("2020"));
  // A field is an eight-character code followed by a 16-character value. The bad amount is padded
  // to 16 so that the record keeps its length and the amount is the one thing wrong. It sits in
  // the fourth line, which the message must name.
  const qsizetype lordo = rotto.indexOf("AU001004");
  rotto.replace(lordo + 8, 16, QByteArray("dieci").leftJustified(16));
  // Opening for writing alone empties the file, so nothing of the three short lines remains.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(rotto);
  f.close();
  club.cu.creaPdfCU(f.fileName(), false, {});
  EXPECT_TRUE(ultima().testo.contains(QStringLiteral("alla riga 4"))) << ultima().testo.toStdString();
  EXPECT_EQ(ultima().icona, Icona::errore);
  // Covers all three attempts above, as none of them may leave a file behind.
  EXPECT_TRUE(documenti().isEmpty());
}

// Without the template the user reads where to put it; with it, the PDF is
// written, named in the message, and the folder opened.
TEST_F(DocumentiCU, PdfDellaCUConESenzaModello) {
  const QString file = fornitura("2020");
  // Runs before modello(), while the template is still absent from the program folder.
  club.cu.creaPdfCU(file, false, {});
  EXPECT_TRUE(ultima().testo.contains(QStringLiteral("\"cu2020.dat\""))) << ultima().testo.toStdString();
  EXPECT_TRUE(documenti().isEmpty());
  ASSERT_NO_FATAL_FAILURE(modello());
  club.cu.creaPdfCU(file, false, {});
  EXPECT_EQ(ultima().titolo, QStringLiteral("Certificazione UNICA 2020"));
  EXPECT_TRUE(ultima().testo.startsWith(QStringLiteral("Il PDF della Certificazione UNICA è stato creato correttamente!")));
  EXPECT_TRUE(ultima().testo.contains(QStringLiteral("01234567897_CU_2020.pdf")));
  // The name is made of the agent's tax code and the model year, and the first attempt must have
  // added no file.
  EXPECT_EQ(documenti(), QStringList{QStringLiteral("01234567897_CU_2020.pdf")});
  EXPECT_EQ(club.d.c.azioni.eventi.last(),
            QStringLiteral("apri ") + QUrl::fromLocalFile(club.d.c.sessione.cartellaCU).toString());
}

// A reprint of one PDF per recipient whose third file cannot be replaced
// (another computer holds it open on a share that refuses to replace it):
// the message says why, which took the place of their older files and
// which kept them, and not that no PDF was made.
TEST_F(DocumentiCU, UnPdfCheNonPrendeIlPostoDelVecchioFermaQuelliDopo) {
  ksCU cu = fornituraProva();
  // The five recipients share one tax code, so the number at the end of the file name is what
  // keeps their PDFs apart.
  for (int i = 0; i < 5; ++i) {
    cu.Percettore(percettoreProva("Rossi", "RSSMRA80A01H501U"));
    cu.Certificazione(certificazioneProva("100"));
  }
  ASSERT_TRUE(cu.Salva("2020", club.export_.path(), "cu.tel"));
  ASSERT_NO_FATAL_FAILURE(modello());
  club.cu.creaPdfCU(club.export_.filePath("cu.tel"), true, {});
  ASSERT_EQ(documenti().size(), 5) << ultima().testo.toStdString();
  const auto percorso = [this](int i) {
    return QDir(club.d.c.sessione.cartellaCU).filePath(QStringLiteral("RSSMRA80A01H501U_CU_2020_0000%1.pdf").arg(i));
  };
  // The PDFs just made are overwritten with a seven-byte marker, so that a replaced file (starting
  // with "%PDF") can be told from one left as it was.
  for (int i = 1; i <= 5; ++i) {
    QFile vecchio(percorso(i));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly) && vecchio.write("vecchio") == 7);
  }
  {
    // Lives for this block only, so it is destroyed before the files are read back below. Where
    // the hold cannot be set up the test is skipped, as the reprint would then meet no obstacle.
    test::FileInUso inUso(percorso(3));
    if (!inUso.pronto()) GTEST_SKIP() << "no mount namespace of its own";
    club.cu.creaPdfCU(club.export_.filePath("cu.tel"), true, {});
  }
  EXPECT_EQ(ultima().icona, Icona::errore);
  // The run stops at the third file: 1 and 2 are done, while 3, 4 and 5 are not, hence "2 su 5"
  // and "3, da ..._00003.pdf in poi".
  EXPECT_EQ(ultima().testo,
            QString::fromUtf8("Non è stato possibile creare il file \r\n") + percorso(3) +
                QString::fromUtf8(": il file è in uso.\r\n\r\nVerificare che la cartella non sia protetta da scrittura "
                                  "oppure che il documento sia già aperto da un altro programma.\r\n\r\nEffettuare le "
                                  "opportune verifiche e riprovare.\r\n\r\nDocumenti creati: 2 su 5 (dove c'era già un "
                                  "file con lo stesso nome, ne hanno preso il posto):\r\n"
                                  "RSSMRA80A01H501U_CU_2020_00001.pdf\r\nRSSMRA80A01H501U_CU_2020_00002.pdf\r\n\r\n"
                                  "Documenti non creati: 3, da RSSMRA80A01H501U_CU_2020_00003.pdf in poi (dove c'era "
                                  "già un file con lo stesso nome, è rimasto com'era)."));
  EXPECT_EQ(documenti().size(), 5);
  // Files 1 and 2 are now PDFs; 3 to 5 still hold the marker, even though 4 and 5 were not in use.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(contenuto(percorso(i)).startsWith("%PDF"), i < 3) << i;
}

// The letters' checks in order, then the log, the notice and the letters.
TEST_F(DocumentiCU, RiepilogoControllaPoiStampa) {
  const qint64 id = club.collaboratore(QStringLiteral("Maria"), QStringLiteral("Verdi"),
                                       QStringLiteral("VRDMRA80A41H501U"));
  club.ricevuta(id, "100", "100", "20");
  club.cu.caricaAgenti();
  SceltaCU s = club.scelta(0);
  s.conferma = false;
  club.cu.stampaRiepilogo(s, QStringLiteral("10/03/2020"));
  EXPECT_EQ(ultima().testo,
            QStringLiteral("Prima di procedere è necessario accettare la dichiarazione di presa visione"));
  s.conferma = true;
  // 31 February has the form of a date but is no day of the calendar. The focus names the input to
  // go back to.
  EXPECT_EQ(club.cu.validaRiepilogo(s, QStringLiteral("31/02/2020"))->focus, QStringLiteral("tDataLettera"));
  // An agent is chosen by its index in the loaded list, so -1 stands for no choice and 0 for the
  // first.
  s.agente = -1;
  EXPECT_EQ(club.cu.validaRiepilogo(s, QStringLiteral("10/03/2020"))->focus, QStringLiteral("cCentri"));
  s.agente = 0;
  club.cu.stampaRiepilogo(s, QStringLiteral("10/03/2020"));
  // One file in all also shows that the refused attempt above printed nothing.
  ASSERT_EQ(documenti().size(), 1);
  EXPECT_TRUE(documenti().front().startsWith(QStringLiteral("Certificazione_")));
  EXPECT_TRUE(club.d.righe(QStringLiteral("select descrizione from logOperazioni"))
                  .contains(QStringLiteral("Stampa lettere di certificazione per anno 2019 del centro C.F.: "
                                           "01234567897 - AUR; ARC")));
}
