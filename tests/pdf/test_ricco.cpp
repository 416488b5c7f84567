/*
 * Checks how text with inline tags is laid out and drawn on a PDF page. The function passed to
 * disegna sets font, tags and box style and then draws; the page operators come back as a string,
 * which trova searches for words, fonts and coordinates. GetY and the current font are checked
 * inside that function, after the draw that should have moved or kept them. Tags have to be
 * defined before the draw that uses them, since an undefined one is printed as plain text. The
 * later tests give the same text different histories and compare the results, to show when an
 * earlier layout may be reused.
 */
#include <charconv>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>

#include "pdf_format.h"
#include "supporto_pdf.h"

namespace pdf {
namespace {

// A number as the page writes it, with "." whatever the locale.
float numeroPdf(const std::string& testo) {
  // from_chars leaves v untouched when no number can be read, so such a text gives 0.
  float v = 0;
  std::from_chars(testo.data(), testo.data() + testo.size(), v);
  return v;
}

// The tags every receipt defines.
void tagRicevuta(ksPDF& doc) {
  doc.SetTextTag("b", "", 0, 1, 0, "", "");
  doc.SetTextTag("u", "", 0, 4, 0, "", "");
  doc.SetTextTag("i", "", 0, 2, 0, "", "");
  // The size 10 and the bold style replace those of the surrounding text; the other tags pass size
  // 0 and an empty font name, which keep the current ones.
  doc.SetTextTag("big", "", 10, 1, 0, "", "");
}

// Returns the first capture group of each match, in page order. The expression needs a group of
// its own, even when only the number of matches counts; without one the strings come back empty.
std::vector<std::string> trova(const std::string& testo, const std::string& espressione) {
  std::vector<std::string> trovati;
  // The iterators keep a pointer to the expression, so it must be a named object that outlives the
  // loop.
  const std::regex re(espressione);
  for (auto it = std::sregex_iterator(testo.begin(), testo.end(), re); it != std::sregex_iterator(); ++it)
    trovati.push_back((*it)[1]);
  return trovati;
}

class TestoRicco : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each one draws on a page object of its own.
  test::PaginaProva pagina;
};

TEST_F(TestoRicco, EtichettaInGrassettoAllineataADestraDiUnaRigaDellaRicevuta) {
  float fine = 0;
  float larghezzaIrpef = 0;
  const std::string operatori = pagina.disegna([&](ksPDF& doc) {
    doc.SetScale(3, 1);
    doc.SetFont("Arial", 9, 0, 0);
    tagRicevuta(doc);
    doc.SetBoxStyle(1, 0, 0.1f, 0.05f, 0.1f, 0, 15, 0);
    // The reference widths are taken in bold, the style the tag will give; the plain font is set
    // again before drawing, so the bold on the page can come only from the tag.
    doc.SetFont("Arial", 9, 1, 0);
    const float larghezza = doc.GetTextWidth("Imponibile IRPEF ");
    // Width of the last word without its trailing space, in points: the white rectangle behind
    // that word must not cover the space.
    larghezzaIrpef = (doc.GetTextWidth("IRPEF ") - doc.GetTextWidth(" ")) * puntiPerCm;
    doc.SetFont("Arial", 9, 0, 0);
    // Left edge of the right-aligned text. The inner box starts at 1 + 0.1 and is 11.5 - 0.1 - 0.1
    // = 11.3 wide, so its right edge is at 12.4 cm; the text, trailing space included, ends there.
    fine = (1 + 0.1f + 11.3f - larghezza) * puntiPerCm;
    doc.DrawTextRich(1, 10, 11.5f, 0.6f, "<b>Imponibile IRPEF</b> ", 2, 2);
    EXPECT_NEAR(doc.GetY(), 10.6, 1e-5);
    EXPECT_EQ(ProvaKsPDF::CurrentRecord(doc).BaseFont, "Arial");
  });
  // The frame is the outer box in points: 1, 10, 11.5 and 0.6 cm times about 28.3465.
  EXPECT_TRUE(operatori.starts_with("28.346 283.465 325.984 17.008 re\rh S\r")) << operatori;
  EXPECT_EQ(trova(operatori, R"(\(([^)]*)\) Tj)"), (std::vector<std::string>{"Imponibile ", "IRPEF "}));
  EXPECT_EQ(trova(operatori, R"(Arial,Bold (\S+) Tf)"), (std::vector<std::string>{"9", "9"}));
  // Background and word must start at the same x: the first rectangle at the computed left edge,
  // the second where the second text matrix puts its word.
  EXPECT_EQ(trova(operatori, R"(\r(\S+) \S+ \S+ \S+ re\rf\*)"), (std::vector<std::string>{FormatNum(fine),
                                                                  trova(operatori, R"(1 0 0 -1 (\S+) \S+ Tm)")[1]}));
  EXPECT_EQ(trova(operatori, R"(\S+ \S+ (\S+) \S+ re\rf\*)")[1], FormatNum(larghezzaIrpef));
  EXPECT_EQ(trova(operatori, R"(1 1 1 rg\r\S+ \S+ \S+ \S+ (re)\rf\*)").size(), 2u);
  EXPECT_TRUE(operatori.ends_with("ET\r1 1 1 rg\r1 1 1 rg\r")) << operatori;
}

TEST_F(TestoRicco, ITagSiAnnidanoEIStiliSiCombinano) {
  const std::string operatori = pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Arial", 9, 0, 0);
    tagRicevuta(doc);
    // With style -1 and no font name this tag changes only the colour: its text stays in plain
    // Arial.
    doc.SetTextTag("rosso", "", 0, -1, 0, "Red", "");
    doc.SetTextTag("times", "Times", 0, -1, 0, "", "%0");
    doc.DrawTextRich(10, 10, 300, 0, "<b>a<i>b</i>c</b> <rosso>d</rosso> <times>e</times> <x>f</x>", 1, 1);
    EXPECT_EQ(ProvaKsPDF::CurrentFontKey(doc), "Arial");
  });
  // Leaving the inner tag returns to bold alone, so the styles are undone one level at a time.
  EXPECT_EQ(trova(operatori, R"(\+(\S+) 9 Tf)"),
            (std::vector<std::string>{"Arial,Bold", "Arial,BoldItalic", "Arial,Bold", "Arial", "TimesNewRoman",
                                      "Arial"}));
  // A space after a closing tag goes with the word before it, and the undefined tag x is drawn
  // literally, brackets included.
  EXPECT_EQ(trova(operatori, R"(\(([^)]*)\) Tj)"),
            (std::vector<std::string>{"a", "b", "c ", "d ", "e ", "<x>f</x>"}));
  EXPECT_NE(operatori.find("1 0 0 rg\rBT\r"), std::string::npos);
  EXPECT_NE(operatori.find("1 g\r"), std::string::npos);
}

TEST_F(TestoRicco, IlTagBigDaLAltezzaDellaRiga) {
  pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Arial", 8, 0, 0);
    tagRicevuta(doc);
    doc.DrawTextRich(0, 100, 200, 0, "<big>TOTALE</big> ", 1, 1);
    // The tallest piece sets the line height: 10 × 1.221 = 12.21, although the space after the tag
    // is in the 8-point font.
    EXPECT_NEAR(doc.GetY(), 100 + 12.21, 1e-4);
    doc.DrawTextRich(0, 200, 200, 0, "<b>TOTALE</b>\r\n", 1, 1);
    // The closing line break opens no second line: the height is that of one, 9.768.
    EXPECT_NEAR(doc.GetY(), 200 + 8 * 1.221, 1e-4);
    doc.DrawTextRich(0, 300, 200, 0, "   ", 1, 1);
    // Blank or empty text draws no line and leaves GetY where the previous draw put it, not at the
    // new top of 300.
    EXPECT_NEAR(doc.GetY(), 200 + 8 * 1.221, 1e-4);
    doc.DrawTextRich(0, 300, 200, 0, "", 1, 2);
    EXPECT_NEAR(doc.GetY(), 200 + 8 * 1.221, 1e-4);
  });
}

// A justified paragraph: every line but the last reaches the inner right
// edge; the first baseline is one em below the inner top and the lines are
// line spacing × line height apart.
TEST_F(TestoRicco, ParagrafoGiustificato) {
  const std::string operatori = pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Arial", 10, 0, 0);
    tagRicevuta(doc);
    doc.SetBoxStyle(1.2f, 0, 0, 0, 0, 0, 15, 0);
    doc.DrawTextRich(50, 100, 200, 0,
                     "Il sottoscritto <b>Mario Rossi</b> dichiara di aver ricevuto la somma di <b>euro 100,00</b> "
                     "a titolo di compenso per l'attivit\xE0 sportiva.",
                     64, 1);
  });
  std::map<std::string, float> finePerRiga;
  const std::regex re(R"((\S+) (\S+) (\S+) \S+ re\rf\*)");
  for (auto it = std::sregex_iterator(operatori.begin(), operatori.end(), re); it != std::sregex_iterator(); ++it) {
    // A new entry starts at 0, so the maximum ends up as the right edge of the rightmost rectangle
    // at that y. The key is the y exactly as printed.
    float& fine = finePerRiga[(*it)[2]];
    fine = std::max(fine, numeroPdf((*it)[1]) + numeroPdf((*it)[3]));
  }
  ASSERT_GE(finePerRiga.size(), 3u);
  // Only the first piece of a line starts at x = 50, so this gives one baseline per line.
  const std::vector<std::string> basi = trova(operatori, R"(1 0 0 -1 50 (\S+) Tm)");
  ASSERT_EQ(basi.size(), finePerRiga.size());
  EXPECT_EQ(basi[0], "110");
  // 1.2 × 12.21 = 14.652 below the first baseline, that is 124.652.
  EXPECT_EQ(basi[1], FormatNum(110 + 1.2f * 12.21f));
  for (std::size_t i = 0; i + 1 < basi.size(); ++i) {
    // The background rectangles of a line have their y a quarter of the line height below its
    // baseline: 110 + 3.0525 for the first.
    const float y = numeroPdf(basi[i]) + 12.21f / 4;
    EXPECT_NEAR(finePerRiga[FormatNum(y)], 250, 0.01) << basi[i];
  }
  EXPECT_LT(finePerRiga[FormatNum(numeroPdf(basi.back()) + 12.21f / 4)], 249);
}

// Texts come from the database and from imports: the codes 1 and 2, which
// stand for the tags inside the layout, are dropped from them and never read
// as a tag, whatever follows them.
TEST_F(TestoRicco, ICodiciDiControlloDelTestoNonSonoMaiTag) {
  const std::string operatori = pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Arial", 9, 0, 0);
    doc.SetTextTag("b", "", 0, 1, 0, "", "");
    float y = 10;
    // The literal is split after \x01 because the A would otherwise be read as a further hex
    // digit. The string holding a zero byte needs its length, or it would end there.
    for (const std::string& testo : {std::string("Mario \x01" "A Rossi"), std::string("\x01\x02"),
                                     std::string("\x01\0", 2), std::string("<b>x\x02</b>\x01"),
                                     std::string("\x02\x01\x01")})
      doc.DrawTextRich(10, y += 20, 300, 0, testo, 1, 1);
  });
  EXPECT_EQ(trova(operatori, R"(\(([^)]*)\) Tj)"),
            (std::vector<std::string>{"Mario ", "A ", "Rossi", std::string("\0", 1), "x"}));
  // The fifth piece is the x inside the real b tag: dropping the codes around it does not disturb
  // the tag.
  EXPECT_EQ(trova(operatori, R"(\+(\S+) 9 Tf)").at(4), "Arial,Bold");
}

// A text met again is drawn as its first layout was, also after other texts
// and after its tags were defined again as they were; a tag defined anew
// lays it out anew.
TEST_F(TestoRicco, UnTestoRipetutoSiDisponeComeLaPrimaVoltaFinoAUnTagNuovo) {
  const std::string operatori = pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Arial", 9, 0, 0);
    tagRicevuta(doc);
    doc.DrawTextRich(10, 20, 300, 0, "<b>uno</b> due", 1, 1);
    // Same text in a narrower box: it wraps, and the space at the break is dropped. The layout
    // made for 300 must not serve here, nor this one for the next draw.
    doc.DrawTextRich(10, 40, 20, 0, "<b>uno</b> due", 1, 1);
    tagRicevuta(doc);
    doc.DrawTextRich(10, 60, 300, 0, "<b>uno</b> due", 1, 1);
    doc.SetTextTag("b", "Courier", 0, 1, 0, "", "");
    doc.DrawTextRich(10, 80, 300, 0, "<b>uno</b> due", 1, 1);
  });
  EXPECT_EQ(trova(operatori, R"(\(([^)]*)\) Tj)"),
            (std::vector<std::string>{"uno ", "due", "uno", "due", "uno ", "due", "uno ", "due"}));
  // Each first baseline is the top plus the 9-point size, so 20 gives 29; only the narrow box has
  // a second line, 10.989 lower.
  EXPECT_EQ(trova(operatori, R"(1 0 0 -1 \S+ (\S+) Tm)"),
            (std::vector<std::string>{"29", "29", "49", FormatNum(49 + 9 * 1.221f), "69", "69", "89", "89"}));
  EXPECT_EQ(trova(operatori, R"(\+(\S+) 9 Tf)"),
            (std::vector<std::string>{"Arial,Bold", "Arial", "Arial,Bold", "Arial", "Arial,Bold", "Arial",
                                      "CourierNew,Bold", "Arial"}));
}

// Lines below the box's inner bottom are dropped.
TEST_F(TestoRicco, LeRigheCheNonEntranoSiScartano) {
  const std::string operatori = pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Courier", 10, 0, 0);
    // Courier characters are 6 wide at size 10, so "uno due" needs 42 and each word gets its own
    // line. Lines are 11.33 high: two take 22.66 of the 25, a third would need 33.99.
    doc.DrawTextRich(0, 0, 40, 25, "uno due tre quattro", 1, 1);
  });
  EXPECT_EQ(trova(operatori, R"(\(([^)]*)\) Tj)"), (std::vector<std::string>{"uno", "due"}));
}

// The height measured before drawing is where the drawing leaves GetY, and
// measuring changes neither the font nor the page.
TEST_F(TestoRicco, AltezzaMisurataPrimaDelDisegno) {
  const std::string paragrafo =
      "Con il ricevimento della somma <b>suindicata</b> dichiaro di null'altro avere o pretendere,\r\n<big>a "
      "qualsiasi titolo</big>, quale corrispettivo per la mia collaborazione sportiva dilettantistica per il "
      "periodo suindicato.";
  const std::string conMisura = pagina.disegna([&](ksPDF& doc) {
    doc.SetScale(3, 1);
    doc.SetFont("Arial", 8, 0, 0);
    tagRicevuta(doc);
    doc.SetBoxStyle(1.2f, 0.8f, 0.1f, 0.05f, 0.1f, 0, 15, 0);
    // Blank text measures 0, matching a draw that leaves GetY alone.
    EXPECT_EQ(doc.GetTextRichHeight(7, "   "), 0);
    const float altezza = doc.GetTextRichHeight(7, paragrafo);
    EXPECT_EQ(ProvaKsPDF::CurrentFontKey(doc), "Arial");
    EXPECT_EQ(ProvaKsPDF::CurrentFontSize(doc), 8);
    doc.DrawTextRich(2, 3, 7, 0, paragrafo, 64, 1);
    EXPECT_NEAR(doc.GetY(), 3 + altezza, 1e-4);
    // Six lines at single spacing, converted to centimetres, are about 2.07; a measure that
    // ignored wrapping would fall below this.
    EXPECT_GT(altezza, 6 * 8 * 1.221f / 28.35f) << "several lines";
  });
  // The same settings and the same draw without the measuring calls; the two setups must stay
  // identical for the comparison to mean anything.
  test::PaginaProva altra;
  const std::string senzaMisura = altra.disegna([&](ksPDF& doc) {
    doc.SetScale(3, 1);
    doc.SetFont("Arial", 8, 0, 0);
    tagRicevuta(doc);
    doc.SetBoxStyle(1.2f, 0.8f, 0.1f, 0.05f, 0.1f, 0, 15, 0);
    doc.DrawTextRich(2, 3, 7, 0, paragrafo, 64, 1);
  });
  // Each document's fonts have a prefix of their own.
  const std::regex prefisso(R"(/\w+\+)");
  EXPECT_EQ(std::regex_replace(senzaMisura, prefisso, "/"), std::regex_replace(conMisura, prefisso, "/"));
}

// A text measured and then drawn after a change of what its layout depends
// on (a tag, the line spacing, the font, the width) is laid out anew: it is
// drawn as on a page where it was never measured.
TEST_F(TestoRicco, IlDisegnoDopoUnCambioNonRiusaLaMisura) {
  const std::string testo = "Il sottoscritto <b>Mario Rossi</b> dichiara di aver ricevuto la somma di <big>euro "
                            "100,00</big> a titolo di compenso per l'attivit\xE0 sportiva.";
  const std::vector<std::pair<const char*, std::function<void(ksPDF&)>>> cambi = {
      {"tag", [](ksPDF& doc) { doc.SetTextTag("b", "Times", 12, 1, 0, "", ""); }},
      {"interlinea", [](ksPDF& doc) { doc.SetBoxStyle(2, 0, 0, 0, 0, 0, 15, 0); }},
      {"font", [](ksPDF& doc) { doc.SetFont("Courier", 9, 0, 0); }},
      {"spaziatura", [](ksPDF& doc) { doc.SetCharSpacing(0.5f); }},
  };
  const std::regex prefisso(R"(/\w+\+)");
  for (const auto& [nome, cambia] : cambi) {
    // Draws on a fresh page, with or without measuring first. The change is applied in both cases,
    // so a difference in the output can come only from a layout kept from the measurement.
    const auto disegna = [&](bool misura) {
      test::PaginaProva pagina;
      return std::regex_replace(pagina.disegna([&](ksPDF& doc) {
        doc.SetFont("Arial", 8, 0, 0);
        tagRicevuta(doc);
        doc.SetBoxStyle(1.2f, 0, 0, 0, 0, 0, 15, 0);
        // The result is not needed: the call is there to leave behind a layout made with the old
        // settings.
        if (misura) doc.GetTextRichHeight(150, testo);
        cambia(doc);
        doc.DrawTextRich(10, 10, 150, 0, testo, 64, 1);
      }), prefisso, "/");
    };
    EXPECT_EQ(disegna(true), disegna(false)) << nome;
  }
}

}  // namespace
}  // namespace pdf
