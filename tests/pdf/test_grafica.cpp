/*
 * Parses colours into their internal form and draws text, lines, rectangles and nested spaces to
 * compare the page operators they yield. Most drawing tests pass a lambda to the fixture's page,
 * which runs it on a ksPDF and returns the operators as one string. Exact matches also catch an
 * operator too many; searches look only at the order around one step.
 */
#include <gtest/gtest.h>

#include "colors.h"
#include "supporto_pdf.h"

namespace pdf {
namespace {

// Repeats the text; zero or a negative count gives an empty string.
std::string operator*(const std::string& testo, int volte) {
  std::string ripetuto;
  for (int i = 0; i < volte; ++i) ripetuto += testo;
  return ripetuto;
}

TEST(LetturaColori, LeggeOgniForma) {
  // The first character of the form tells RGB (#), grey (%) and CMYK (@) apart. Grey counts as ink
  // and is not clamped: %25 gives 1 - 0.25 = 0.75 and %150 gives -0.5. Four @ values are
  // percentages, three are bytes over 255.
  const struct {
    const char* colore;
    const char* forma;
  } casi[] = {
      {"#E0E0E0", "#0.878 0.878 0.878"}, {"#e0e0e0", "#0.878 0.878 0.878"}, {"#fff", "#0 0.059 1"},
      {"#FF8000ab", "#1 0.502 0"},       {"  bLaCk ", "#0 0 0"},            {"LightGreen", "#0.565 0.933 0.565"},
      {"red|#000000", "#1 0 0"},         {"%25", "%0.75"},                  {"%150", "%-0.5"},
      {"%abc", "%1"},                    {"@0;0;0;100", "@0 0 0 1"},        {"@255;128;0", "#1 0.502 0"},
      {"@12,5;0;0;0", "@0.125 0 0 0"},   {"@10;20;30", "#0.039 0.078 0.118"}, {"@1;2", ""},
      {"", ""},
  };
  // An empty form is still a value: "@1;2" must give "", not nullopt.
  for (const auto& caso : casi) EXPECT_EQ(ParseColor(caso.colore), std::optional<std::string>(caso.forma)) << caso.colore;
}

// A colour that is none of the forms has no internal form at all, so that no
// invalid operator can reach a page.
TEST(LetturaColori, RifiutaCioCheNonSaLeggere) {
  // Forty nines exceed the largest float, about 3.4e38.
  const std::string grande(40, '9');
  for (const std::string& colore : {std::string("#12zz34"), std::string("#"), std::string("Verdolino"),
                                    std::string("CS-RGB|#ff0000"), "%" + grande, "@0;" + grande + ";0"})
    EXPECT_EQ(ParseColor(colore), std::nullopt) << colore;
}

class Grafica : public ::testing::Test {
 protected:
  test::PaginaProva pagina;
};

TEST_F(Grafica, IColoriSiScrivonoAttornoAlTestoCheDipingono) {
  const std::string operatori = pagina.disegna([](ksPDF& doc) {
    doc.SetFont("Arial", 10, 0, 0);
    doc.SetColorText("@0;0;0;100");
    doc.DrawText(0, 10, "k", 0);
    doc.SetColorText("%150");
    doc.DrawText(0, 20, "g", 0);
    // An unknown name leaves the previous colour in force, so g2 is drawn in -0.5 grey too.
    doc.SetColorText("nessuno");
    doc.DrawText(0, 30, "g2", 0);
    doc.SetColorText("White");
    doc.DrawText(0, 40, "w", 0);
  });
  EXPECT_NE(operatori.find("0 0 0 1 k\rBT\r"), std::string::npos) << operatori;
  EXPECT_NE(operatori.find("(k) Tj\rET\r1 1 1 rg\r"), std::string::npos);
  EXPECT_NE(operatori.find("-0.5 g\rBT\r"), std::string::npos);
  // First and last match differ only if the grey is written for both texts.
  EXPECT_NE(operatori.find("-0.5 g\rBT\r/"), operatori.rfind("-0.5 g\rBT\r/"));
  // White is already the fill colour, so nothing is restored after ET.
  EXPECT_TRUE(operatori.ends_with("1 0 0 -1 0 40 Tm\r(w) Tj\rET\r")) << operatori;
}

TEST_F(Grafica, SpessoreDellaLineaInUnitaUtente) {
  EXPECT_EQ(pagina.disegna([](ksPDF& doc) {
    doc.SetScale(3, 1);
    // 0.01 cm × 28.346 = 0.283 points; the negative width after it writes nothing.
    doc.SetLineWidth(.01f);
    doc.SetLineWidth(-1);
  }), "0.283 w\r");
}

TEST_F(Grafica, RettangoliSempliciArrotondatiEPerLato) {
  // In opzioni, 1 drops the stroke, 2 closes the path, 4 fills even-odd and 128 clips. In bordo,
  // 15 is all four sides and the higher bits round corners: 2 + 32 strokes the right side and its
  // upper corner. A radius without corner bits rounds nothing, but still gives lines instead of
  // re.
  const struct {
    float x, y, w, h;
    int32_t opzioni, bordo;
    float raggio;
    const char* operatori;
  } casi[] = {
      {0, 0, 100, 50, 0, 255, 10,
       "10 0 m\r90 0 l\r95.5 0 100 4.5 100 10 c\r100 40 l\r100 45.5 95.5 50 90 50 c\r10 50 l\r"
       "4.5 50 0 45.5 0 40 c\r0 10 l\r0 4.5 4.5 0 10 0 c\r\rS\r"},
      {0, 0, 100, 50, 0, 15, 80, "0 0 m\r100 0 l\r100 50 l\r0 50 l\r0 0 l\r\rS\r"},
      {0, 0, 100, 50, 4, 5, 0, "0 0 m\r100 0 l\r100 50 l\r0 50 l\r0 0 l\r\rf*\r0 0 m\r100 0 l S\r0 50 m\r0 0 l S\r\r"},
      {0, 0, 100, 50, 0, 2 + 32, 10, "90 0 m\r95.5 0 100 4.5 100 10 c S\r100 10 m\r100 50 l S\r\r"},
      {10, 20, 30, 40, 2, 15, 0, "10 20 30 40 re\rh S\r"},
      {10, 20, 30, 40, 4 + 2, 15, 0, "10 20 30 40 re\rb*\r"},
      {10, 20, 30, 40, 4, 15, 0, "10 20 30 40 re\rB*\r"},
      {10, 20, 30, 40, 1, 15, 0, "10 20 30 40 re\rn\r"},
      {10, 20, 30, 40, 3, 15, 0, "10 20 30 40 re\rh n\r"},
      {10, 20, 30, 40, 128 + 4 + 1, 15, 0, "10 20 30 40 re\rW f*\r"},
  };
  for (const auto& caso : casi) {
    // A new page for each case, as the expected text is the whole page.
    test::PaginaProva prova;
    EXPECT_EQ(prova.disegna([&](ksPDF& doc) {
      doc.DrawRect(caso.x, caso.y, caso.w, caso.h, caso.opzioni, caso.bordo, caso.raggio);
      // The position moves to the top of the rectangle, not below it.
      EXPECT_EQ(doc.GetY(), caso.y);
    }), caso.operatori) << caso.bordo << " " << caso.opzioni;
  }
}

TEST_F(Grafica, RigaIncorniciataDellaRicevutaInCentimetri) {
  EXPECT_EQ(pagina.disegna([](ksPDF& doc) {
    doc.SetScale(3, 1);
    doc.DrawRect(1, 10, 11.5f, 0.6f, 2, 15, 0);
  }), "28.346 283.465 325.984 17.008 re\rh S\r");
}

TEST_F(Grafica, GliSpaziTraslanoScalanoERuotano) {
  EXPECT_EQ(pagina.disegna([](ksPDF& doc) {
    doc.SetScale(3, 1);
    doc.BeginSpace(0, 0, 1, 1, 0);
    doc.BeginSpace(0, 0, 1, 1, 360);
    // Whole turns write only q, and so does the 0.4 degrees left over here.
    doc.BeginSpace(0, 0, 1, 1, 720.4f);
    doc.BeginSpace(doc.GetPageWidth(false) / 2, doc.GetPageHeight(false) / 2, 1, 1, 60);
    doc.BeginSpace(1.1f, 23.5f, 1, 1, 90);
    doc.BeginSpace(1, 2, 2, 0.5f, 0);
    for (int i = 0; i < 6; ++i) doc.EndSpace();
  }), "q\rq\rq\rq\r1 0 0 1 298 421 cm\r0.5 -0.866 0.866 0.5 0 0 cm\rq\r1 0 0 1 31.181 666.142 cm\r"
      "0 -1 1 0 0 0 cm\rq\r2 0 0 0.5 28.346 56.693 cm\r" +
          std::string("Q\r0 0 0 RG\r1 1 1 rg\r0 w\r") * 6);
}

TEST_F(Grafica, EndSpaceRipristinaLoStatoSalvato) {
  const std::string operatori = pagina.disegna([](ksPDF& doc) {
    doc.SetScale(3, 1);
    doc.SetFont("Arial", 10, 0, 0);
    doc.SetLineWidth(.01f);
    doc.SetXY(3, 4);
    doc.BeginSpace(1, 1, 1, 1, 0);
    doc.SetFont("Courier", 20, 1, 0);
    doc.SetColorText("Red");
    // From here units are points, so the outer EndSpace must bring back the scale as well as the
    // position for GetY to read 4 again.
    doc.SetScale(0, 1);
    doc.SetXY(50, 60);
    doc.BeginSpace(0, 0, 1, 1, 45);
    doc.SetLineWidth(5);
    doc.EndSpace();
    EXPECT_FLOAT_EQ(doc.GetY(), 60);
    doc.EndSpace();
    EXPECT_NEAR(doc.GetY(), 4, 1e-5);
    EXPECT_EQ(ProvaKsPDF::CurrentFontKey(doc), "Arial");
    EXPECT_EQ(ProvaKsPDF::CurrentFontSize(doc), 10);
    doc.DrawText(0, 1, "nero", 0);
    // No space is open any more: this call must not write an unmatched Q.
    doc.EndSpace();
  });
  EXPECT_NE(operatori.find("5 w\rQ\r0 0 0 RG\r1 1 1 rg\r0.283 w\rQ\r0 0 0 RG\r1 1 1 rg\r0.283 w\r0 0 0 rg\rBT\r"),
            std::string::npos)
      << operatori;
  EXPECT_TRUE(operatori.ends_with("ET\r1 1 1 rg\r")) << operatori;
}

TEST_F(Grafica, FuoriPaginaNonSiDisegnaNulla) {
  const std::string percorso = pagina.percorso();
  ksPDF doc;
  doc.BeginDoc(percorso);
  // No BeginPage came before, so these calls write no operators, yet the position still moves.
  doc.SetLineWidth(2);
  doc.DrawRect(1, 2, 3, 4, 0, 15, 0);
  EXPECT_EQ(doc.GetY(), 2);
  ASSERT_TRUE(doc.EndDoc());
  EXPECT_EQ(test::operatoriPrimaPagina(percorso), "");
}

}  // namespace
}  // namespace pdf
