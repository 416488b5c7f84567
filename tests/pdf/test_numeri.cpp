#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <regex>

#include "componi_pdf.h"
#include "supporto_pdf.h"

namespace pdf {
namespace {

constexpr float nonNumero = std::numeric_limits<float>::quiet_NaN();
constexpr float infinito = std::numeric_limits<float>::infinity();

struct Esito {
  std::string operatori, testo;
};

// A page with a text before and one after the call; the operators without
// the document's random resource prefix, so that two pages compare.
Esito pagina(const std::function<void(ksPDF&)>& chiamata) {
  test::PaginaProva prova;
  Esito esito;
  esito.operatori = prova.disegna([&](ksPDF& doc) {
    doc.SetFont("Arial", 10, 0, 0);
    doc.DrawText(10, 50, "PRIMA", 1);
    chiamata(doc);
    doc.DrawText(10, 300, "DOPO", 1);
  });
  esito.operatori = std::regex_replace(esito.operatori, std::regex(R"(/A[0-9A-F]+\+)"), "/");
  esito.testo = test::esegui("pdftotext '" + prova.percorso() + "' -").uscita;
  return esito;
}

// PDF has no NaN or infinity: a call given one, or whose numbers overflow on
// the way to the page, writes nothing and changes nothing of what the next
// calls measure or draw; the error is on the document.
TEST(NumeriNonFiniti, UnaChiamataConUnNumeroNonFinitoNonScriveNulla) {
  test::CartellaProva cartella;
  const std::string modello = cartella.percorso("modello.pdf");
  test::scriviModello(modello, {"MODELLO"});
  struct Caso {
    std::string metodo;
    std::function<void(ksPDF&)> chiamata;
  };
  const Caso casi[] = {
      {"DrawText", [](ksPDF& d) { d.DrawText(nonNumero, 100, "NAN", 1); }},
      {"DrawText", [](ksPDF& d) { d.DrawText(10, -infinito, "INF", 1); }},
      {"DrawTextBox", [](ksPDF& d) { d.DrawTextBox(10, 100, infinito, 0, "BOX", 1, 2); }},
      {"DrawTextBox", [](ksPDF& d) { d.DrawTextBox(10, 100, 100, nonNumero, "BOX", 1, 1); }},
      {"DrawTextRich", [](ksPDF& d) { d.DrawTextRich(10, nonNumero, 100, 0, "RICCO", 1, 1); }},
      {"DrawTextRich", [](ksPDF& d) { d.DrawTextRich(3e38f, 100, 3e38f, 0, "RICCO", 2, 1); }},
      {"DrawRect", [](ksPDF& d) { d.DrawRect(10, 100, nonNumero, 10, 2, 15, 0); }},
      {"DrawRect", [](ksPDF& d) { d.DrawRect(3e38f, 100, 3e38f, 10, 2, 15, 5); }},
      {"BeginSpace",
       [](ksPDF& d) {
         d.BeginSpace(10, 10, 1, infinito, 0);
         d.EndSpace();
       }},
      {"AxisRotation", [](ksPDF& d) { d.AxisRotation(nonNumero); }},
      {"ImportPage", [&](ksPDF& d) { d.ImportPage(modello, 1, 0, 0, nonNumero, 0); }},
      {"SetXY", [](ksPDF& d) { d.SetXY(nonNumero, 0); }},
      {"SetLineWidth", [](ksPDF& d) { d.SetLineWidth(infinito); }},
      {"SetCharSpacing", [](ksPDF& d) { d.SetCharSpacing(nonNumero); }},
      {"SetWordSpacing", [](ksPDF& d) { d.SetWordSpacing(infinito); }},
      {"SetTextHorizontalScaling", [](ksPDF& d) { d.SetTextHorizontalScaling(nonNumero); }},
      {"SetFont", [](ksPDF& d) { d.SetFont("Courier", nonNumero, 0, 0); }},
      {"SetBoxStyle", [](ksPDF& d) { d.SetBoxStyle(nonNumero, 0, 0, 0, 0, 0, 15, 0); }},
      {"SetTextTag", [](ksPDF& d) { d.SetTextTag("b", "", infinito, 1, 0, "", ""); }},
      {"SetScale", [](ksPDF& d) { d.SetScale(255, 0); }},
      {"SetPaperSize", [](ksPDF& d) { d.SetPaperSize(255, infinito, 100); }},
  };
  const Esito riferimento = pagina([](ksPDF&) {});
  for (const Caso& caso : casi) {
    const Esito esito = pagina([&](ksPDF& doc) {
      const float larghezza = doc.GetTextWidth("PRIMA"), y = doc.GetY(), pagina = doc.GetPageWidth(false);
      caso.chiamata(doc);
      EXPECT_EQ(doc.ErrNumber(), EDOM) << caso.metodo;
      EXPECT_EQ(doc.ErrSource(), "ksPDF." + caso.metodo);
      EXPECT_EQ(doc.GetTextWidth("PRIMA"), larghezza) << caso.metodo;
      EXPECT_EQ(doc.GetY(), y) << caso.metodo;
      EXPECT_EQ(doc.GetPageWidth(false), pagina) << caso.metodo;
    });
    EXPECT_EQ(esito.operatori, riferimento.operatori) << caso.metodo;
    EXPECT_EQ(esito.testo, riferimento.testo) << caso.metodo;
  }
  EXPECT_TRUE(std::regex_search(riferimento.testo, std::regex("PRIMA\\s+DOPO"))) << riferimento.testo;
}

}  // namespace
}  // namespace pdf
