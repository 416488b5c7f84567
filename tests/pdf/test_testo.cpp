/*
 * Checks plain text: measured widths and heights, single lines, justified or fitted lines, and
 * wrapped boxes. Most tests draw through the page fixture and compare the operators that come
 * back, whole or in fragments, with positions worked out from the glyph widths of Arial and
 * Courier. GetY, read inside the drawing function, tells where a box ended. A font has to be set
 * before measuring or drawing, otherwise widths and heights are 0 and no operator is written. The
 * last test closes the circle by extracting the text from the finished file.
 */
#include <gtest/gtest.h>

#include "pdf_format.h"
#include "supporto_pdf.h"

namespace pdf {
namespace {

class Testo : public ::testing::Test {
 protected:
  test::PaginaProva pagina;
};

TEST_F(Testo, IntestazioneCentrataDellaRicevuta) {
  float larghezza = 0;
  std::string prefisso;
  const std::string operatori = pagina.disegna([&](ksPDF& doc) {
    doc.SetScale(3, 1);
    doc.SetFont("Arial", 14, 1, 0);
    larghezza = doc.GetTextWidth("R I C E V U T A") * puntiPerCm;
    prefisso = ProvaKsPDF::ResourcePrefix(doc);
    doc.DrawText(10.5f, 5, "R I C E V U T A", 4);
    EXPECT_FLOAT_EQ(doc.GetY(), 5);
  });
  // Glyph widths are in thousandths of the font size: the letters add up to 5111 and the seven
  // spaces to 1946, so 7057 × 14 / 1000 = 98.798 points.
  EXPECT_NEAR(larghezza, (722 + 278 + 722 + 667 + 667 + 722 + 611 + 722 + 7 * 278) * 14 / 1000.0, 0.001);
  // Alignment 4 centres the text on the given x: 10.5 cm is about 297.64 points, less half the
  // width gives about 248.24.
  EXPECT_EQ(operatori, "0 0 0 rg\rBT\r/" + prefisso + "Arial,Bold 14 Tf \r1 0 0 -1 " +
                           FormatNum(10.5f * puntiPerCm - larghezza / 2) + " 141.732 Tm\r(R I C E V U T A) Tj\rET\r1 1 1 rg\r");
}

TEST_F(Testo, LarghezzeEAltezze) {
  ksPDF doc;
  // No font has been set on this document, so both measures are 0.
  EXPECT_EQ(doc.GetTextWidth("AB"), 0);
  EXPECT_EQ(doc.GetTextHeight(), 0);
  pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Arial", 10, 0, 0);
    EXPECT_NEAR(doc.GetTextHeight(), 12.21, 1e-4);
    doc.SetCharSpacing(2);
    doc.SetTextHorizontalScaling(120);
    // Character spacing counts after the last letter too, and the scaling applies to the whole:
    // (13.34 + 2 × 2) × 1.2 = 20.808.
    EXPECT_NEAR(doc.GetTextWidth("AB"), 20.808, 1e-4);
    doc.SetWordSpacing(3);
    // Word spacing is added once, for the single space, while character spacing is added for all
    // three characters.
    EXPECT_NEAR(doc.GetTextWidth("A B"), ((667 * 2 + 278) * 10 / 1000.0 + 3 + 3 * 2) * 1.2, 1e-4);
    doc.SetScale(3, 1);
    EXPECT_NEAR(doc.GetTextHeight(), 12.21 / puntiPerCm, 1e-5);
  });
}

TEST_F(Testo, OperatoriDiSpaziaturaEAzzeramentoAPaginaNuova) {
  const std::string operatori = pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Courier", 10, 0, 0);
    doc.SetCharSpacing(7.3f);
    doc.SetWordSpacing(-3);
    doc.SetTextHorizontalScaling(120);
    int32_t n = 0;
    doc.BeginPage(n);
    // The new page keeps the font but not the spacings: two Courier letters of 6 give 12. With the
    // old settings still in force it would be (12 + 2 × 7.3) × 1.2 = 31.92.
    EXPECT_EQ(doc.GetTextWidth("AB"), 12);
  });
  EXPECT_EQ(operatori, "7.3 Tc\r-3 Tw\r120 Tz\r");
}

// A justified line loses its doubled and trailing spaces; the free width is
// shared among its gaps through the word spacing.
TEST_F(Testo, LaRigaGiustificataDivideLaLarghezzaLibera) {
  std::string prefisso;
  const std::string operatori = pagina.disegna([&](ksPDF& doc) {
    doc.SetFont("Arial", 10, 0, 0);
    prefisso = ProvaKsPDF::ResourcePrefix(doc);
    ProvaKsPDF::EmitTextLine(doc, 10, 20, 200, "a  b c ", 0, 64);
    EXPECT_NEAR(ProvaKsPDF::CurrentX(doc), 210, 1e-3);
    // A single word has no gap to widen, so it is written without word spacing; dividing the free
    // width by its gaps would be a division by zero.
    ProvaKsPDF::EmitTextLine(doc, 10, 40, 200, "abc", 0, 64);
    doc.DrawText(30, 60, "d", 64);
  });
  const float lettere = (556 + 556 + 500) * 10 / 1000.0f;
  // Word spacing comes on top of the normal width of a space, so the two spaces are subtracted as
  // well: (200 - 16.12 - 5.56) / 2 = 89.16.
  const std::string gap = FormatNum((200 - lettere - 2 * 2.78f) / 2);
  EXPECT_NE(operatori.find("1 0 0 -1 10 20 Tm\r" + gap + " Tw (a b c) Tj 0 Tw\r"), std::string::npos) << operatori;
  EXPECT_NE(operatori.find("1 0 0 -1 10 40 Tm\r(abc) Tj\r"), std::string::npos);
  EXPECT_NE(operatori.find("1 0 0 -1 30 60 Tm\r(d) Tj\r"), std::string::npos);
}

TEST_F(Testo, LeRigheAdattateSiComprimonoOSiAllargano) {
  const std::string operatori = pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Courier", 10, 0, 0);
    // The ten letters are 60 wide. Flag 128 only shrinks: into 30 they go at 50%, while a width of
    // 120 leaves them as they are. Flag 256 stretches them to 200%.
    ProvaKsPDF::EmitTextLine(doc, 0, 10, 30, "AAAAAAAAAA", 0, 128);
    ProvaKsPDF::EmitTextLine(doc, 0, 20, 120, "AAAAAAAAAA", 0, 128);
    ProvaKsPDF::EmitTextLine(doc, 0, 30, 120, "AAAAAAAAAA", 0, 256);
    // An empty line has width 0, from which no scaling can be computed: it is written without one.
    ProvaKsPDF::EmitTextLine(doc, 0, 40, 120, "", 0, 256);
  });
  EXPECT_NE(operatori.find("50 Tz (AAAAAAAAAA) Tj 100 Tz\r"), std::string::npos) << operatori;
  EXPECT_NE(operatori.find("1 0 0 -1 0 20 Tm\r(AAAAAAAAAA) Tj\r"), std::string::npos);
  EXPECT_NE(operatori.find("200 Tz (AAAAAAAAAA) Tj  100 Tz\r"), std::string::npos);
  EXPECT_NE(operatori.find("1 0 0 -1 0 40 Tm\r() Tj\r"), std::string::npos);
}

TEST_F(Testo, LeDecorazioniSeguonoIlTestoDisegnato) {
  const std::string operatori = pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Courier", 16, 4 + 8 + 16, 0);
    doc.SetColorText("Blue");
    doc.DrawText(100, 50, "AB", 2);
  });
  // Alignment 2 ends the text at x = 100: two letters of 9.6 are 19.2 wide, so it starts at 80.8.
  // The lines are drawn from that point on the baseline, with positive y below it, in the text
  // colour.
  EXPECT_TRUE(operatori.ends_with("(AB) Tj\rET\rq\r0 0 1 RG\r1 w \r1 0 0 1 80.8 50 cm\r0 2 m 19.2 2 l S\r"
                                  "0 -12.8 m 19.2 -12.8 l S\r0 -4.8 m 19.2 -4.8 l S\rQ\r1 1 1 rg\r"))
      << operatori;
}

TEST_F(Testo, SenzaFontNienteTesto) {
  EXPECT_EQ(pagina.disegna([](ksPDF& doc) { doc.DrawText(10, 10, "senza font", 0); }), "");
}

TEST_F(Testo, IlBoxScendeDelleSueRigheODellaSuaAltezza) {
  pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Arial", 10, 0, 0);
    // Just wide enough for two words, so the six words make three lines.
    const float riga = doc.GetTextWidth("uno due") + 1;
    EXPECT_EQ(doc.DrawTextBox(10, 100, riga, 0, "uno due uno due uno due", 1, 1), "");
    EXPECT_NEAR(doc.GetY(), 100 + 3 * 12.21, 1e-3);
    doc.SetScale(3, 1);
    doc.DrawTextBox(1, 5, 10, 2, "due unità", 1, 2);
    // A given height decides where GetY ends, however few lines the text fills: 5 + 2 = 7.
    EXPECT_NEAR(doc.GetY(), 7, 1e-5);
    doc.DrawTextBox(1, 5, 10, 0, "", 1, 2);
    // An empty box of no given height still moves GetY to its top, unlike DrawTextRich, which
    // leaves it alone.
    EXPECT_NEAR(doc.GetY(), 5, 1e-5);
  });
}

TEST_F(Testo, IlBoxRestituisceCioCheNonEEntrato) {
  pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Arial", 10, 0, 0);
    const float larghezza = doc.GetTextWidth("aaa") + 1;
    // The box holds one line. When the cut falls inside a paragraph the returned rest begins with
    // a zero byte; when it falls at a line break, as in the next case, it does not. The explicit
    // length 9 keeps that byte in the expected string.
    EXPECT_EQ(doc.DrawTextBox(0, 0, larghezza, 12.21f, "aaa bbb\r\nccc", 1, 1), std::string("\0bbb\r\nccc", 9));
    EXPECT_EQ(doc.DrawTextBox(0, 0, larghezza, 12.21f, "aaa\r\nbbb\r\nccc", 1, 1), "bbb\r\nccc");
    EXPECT_EQ(doc.DrawTextBox(0, 0, larghezza, 1, std::string("\0bbb", 4), 1, 1), "");
  });
}

// An empty line keeps one space and its height; a word wider than the box
// stands alone on its line.
TEST_F(Testo, RigheParagrafiEParoleLungheNelBox) {
  std::string prefisso;
  const std::string operatori = pagina.disegna([&](ksPDF& doc) {
    doc.SetFont("Courier", 10, 0, 0);
    doc.DrawTextBox(0, 0, 60, 0, "uno\r\n\r\ndue lunghissimaparola tre", 1, 1);
    // Ten characters fit in 60, so the lines are "uno", the empty one, "due", the 17-letter word
    // and "tre".
    EXPECT_NEAR(doc.GetY(), 5 * 11.33, 1e-3);
  });
  EXPECT_NE(operatori.find("Tm\r(uno) Tj"), std::string::npos);
  EXPECT_NE(operatori.find("Tm\r( ) Tj"), std::string::npos);
  // Three lines above take 33.99, and the Courier baseline is 8.33 below the top of its line at
  // this size: 42.32.
  EXPECT_NE(operatori.find("1 0 0 -1 0 42.32 Tm\r(lunghissimaparola) Tj"), std::string::npos) << operatori;
  EXPECT_NE(operatori.find("1 0 0 -1 0 53.65 Tm\r(tre) Tj"), std::string::npos);
}

TEST_F(Testo, BoxCentratoNelleDueDirezioniEIncorniciato) {
  const std::string operatori = pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Courier", 100, 0, 0);
    doc.SetBoxStyle(-1, 0, 10, 10, 10, 10, 15, 0);
    doc.DrawTextBox(0, 0, 400, 300, "AB", 36, 2);
    doc.SetBoxStyle(1, 0, 0, 0, 0, 0, 15, 0);
  });
  // Inner box 380 × 280 from (10, 10); the line is 113.3 high, 120 wide.
  EXPECT_TRUE(operatori.starts_with("0 0 400 300 re\rh S\r0 0 0 rg\rBT\r")) << operatori;
  // Across, 10 + (380 - 120) / 2 = 140. Down, the line starts at 10 + (280 - 113.3) / 2 = 93.35
  // and its baseline is 83.3 lower, at 176.65.
  EXPECT_NE(operatori.find("1 0 0 -1 140 176.65 Tm\r(AB) Tj"), std::string::npos) << operatori;
}

// Every kind of text drawn on a receipt-like page reads back, in order.
TEST_F(Testo, ITestiSiRileggonoInOrdine) {
  const std::string paragrafo =
      "Il sottoscritto dichiara di aver ricevuto la somma indicata a titolo di compenso per "
      "l'attivit\xE0 sportiva dilettantistica svolta nel mese.\r\nSeconda riga.";
  pagina.disegna([&](ksPDF& doc) {
    doc.SetScale(3, 1);
    doc.SetFont("Arial", 14, 1, 0);
    doc.DrawText(10.5f, 1.5f, "Ricevuta", 4);
    doc.SetFont("Arial", 10, 0, 0);
    doc.SetBoxStyle(1.2f, 0.8f, 0, 0, 0, 0, 15, 0);
    doc.DrawTextBox(1, 2, 19, 0, paragrafo, 64, 1);
    doc.SetBoxStyle(1, 0, 0.1f, 0.05f, 0.1f, 0, 15, 0);
    doc.SetTextTag("b", "", 0, 1, 0, "", "");
    // Placing each piece below the end of the previous one makes the top-to-bottom reading order
    // equal to the drawing order.
    doc.DrawTextRich(1, doc.GetY() + 0.5f, 11.5f, 0.6f, "<b>Imponibile IRPEF</b> ", 2, 2);
    doc.DrawText(20, doc.GetY() + 1, "Firma", 2);
  });
  // The accented letter is the single byte E0 in the source string, so the extraction must also
  // give Latin-1 for the bytes to match.
  const std::string letto = test::esegui("pdftotext -layout -enc Latin1 " + pagina.percorso() + " -").uscita;
  // Wrapping, justification and the layout mode change spaces and line breaks, and a form feed
  // ends the page; both sides are compared without them.
  const auto compatta = [](const std::string& testo) {
    std::string compatto;
    for (char c : testo)
      if (c != '\r' && c != '\n' && c != ' ' && c != '\f') compatto += c;
    return compatto;
  };
  EXPECT_EQ(compatta(letto), compatta("Ricevuta" + paragrafo + "Imponibile IRPEF Firma")) << letto;
}

}  // namespace
}  // namespace pdf
