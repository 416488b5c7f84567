// Writes the same receipt-like A4 page 2,000 times into one document, with
// our writer and with libHaru, compression on, and prints pages per second,
// their ratio and the peak memory of our writer at 200 and at 2,000 pages.
// The two writers take turns for a few rounds and each keeps its best time,
// so that a busy machine weighs on both alike.
#include <hpdf.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "ks_pdf.h"
#include "pagina_ricevuta.h"

namespace {

constexpr int kPagine = 2000;
constexpr int kTurni = 5;

double secondi(const std::function<void()>& lavoro) {
  const auto inizio = std::chrono::steady_clock::now();
  lavoro();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
}

long piccoMemoriaKb() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;
}

void paginaBrivanto(pdf::ksPDF& doc) {
  int32_t n = 0;
  doc.BeginPage(n);
  doc.SetFont("Arial", 14, 1, 0);
  doc.DrawText(10.5f, 1.5f, "R I C E V U T A", 4);
  float y = 2.2f;
  for (std::size_t i = 0; i < intestazione().size(); ++i, y += 0.42f) {
    doc.SetFont("Arial", 9, i < 3 ? 1 : 0, 0);
    doc.DrawText(1, y, intestazione()[i], 1);
  }
  doc.SetFont("Arial", 9, 0, 0);
  doc.SetBoxStyle(1.2f, 0.8f, 0, 0, 0, 0, 15, 0);
  doc.DrawTextRich(1, y, 19, 0, dichiarazione(), 64, 1);
  doc.SetBoxStyle(1, 0, 0.1f, 0.05f, 0.1f, 0, 15, 0);
  y = doc.GetY() + 0.3f;
  for (const RigaRicevuta& riga : righeImporti()) {
    doc.SetFont("Arial", 9, 0, 0);
    doc.DrawTextBox(1, y, 11.5f, 0.5f, riga.etichetta, 2, 2);
    doc.SetFont("Arial", 9, 1, 0);
    doc.DrawTextBox(12.5f, y, 4, 0.5f, riga.importo, 2, 2);
    y = doc.GetY();
  }
  doc.EndPage();
}

void scriviBrivanto(const std::string& percorso, int pagine) {
  pdf::ksPDF doc;
  doc.SetPaperSize(0, 0, 0);
  doc.SetScale(3, 1);
  doc.SetCompression(2, 0, 0);
  doc.BeginDoc(percorso);
  doc.SetTextTag("b", "", 0, 1, 0, "", "");
  doc.SetLineWidth(.01f);
  for (int i = 0; i < pagine; ++i) paginaBrivanto(doc);
  if (!doc.EndDoc()) std::fprintf(stderr, "ksPDF: %s\n", doc.ErrDescription().c_str());
}

void testoHaru(HPDF_Page pagina, HPDF_Font font, float corpo, float x, float y, const std::string& testo) {
  HPDF_Page_BeginText(pagina);
  HPDF_Page_SetFontAndSize(pagina, font, corpo);
  HPDF_Page_TextOut(pagina, x, y, testo.c_str());
  HPDF_Page_EndText(pagina);
}

void boxHaru(HPDF_Page pagina, HPDF_Font font, float x, float y, float w, float h, const std::string& testo) {
  HPDF_Page_Rectangle(pagina, x, y - h, w, h);
  HPDF_Page_Stroke(pagina);
  HPDF_Page_BeginText(pagina);
  HPDF_Page_SetFontAndSize(pagina, font, 9);
  HPDF_Page_TextRect(pagina, x + 3, y - 1, x + w - 3, y - h, testo.c_str(), HPDF_TALIGN_RIGHT, nullptr);
  HPDF_Page_EndText(pagina);
}

void paginaHaru(HPDF_Doc doc, HPDF_Font normale, HPDF_Font grassetto) {
  const float cm = 28.346457f;
  HPDF_Page pagina = HPDF_AddPage(doc);
  HPDF_Page_SetSize(pagina, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
  HPDF_Page_SetLineWidth(pagina, 0.283f);
  const float altezza = HPDF_Page_GetHeight(pagina);
  const std::string titolo = "R I C E V U T A";
  HPDF_Page_SetFontAndSize(pagina, grassetto, 14);
  testoHaru(pagina, grassetto, 14, 10.5f * cm - HPDF_Page_TextWidth(pagina, titolo.c_str()) / 2, altezza - 1.5f * cm,
            titolo);
  float y = 2.2f * cm;
  for (std::size_t i = 0; i < intestazione().size(); ++i, y += 0.42f * cm)
    testoHaru(pagina, i < 3 ? grassetto : normale, 9, cm, altezza - y, intestazione()[i]);
  HPDF_Page_BeginText(pagina);
  HPDF_Page_SetFontAndSize(pagina, normale, 9);
  HPDF_Page_SetTextLeading(pagina, 9 * 1.2f * 1.221f);
  HPDF_Page_TextRect(pagina, cm, altezza - y, 20 * cm, altezza - y - 2 * cm, dichiarazione().c_str(),
                     HPDF_TALIGN_JUSTIFY, nullptr);
  HPDF_Page_EndText(pagina);
  testoHaru(pagina, grassetto, 9, 8 * cm, altezza - y - 0.8f * cm, "euro 1.500,00");
  y += 2.3f * cm;
  for (const RigaRicevuta& riga : righeImporti()) {
    boxHaru(pagina, normale, cm, altezza - y, 11.5f * cm, 0.5f * cm, riga.etichetta);
    boxHaru(pagina, grassetto, 12.5f * cm, altezza - y, 4 * cm, 0.5f * cm, riga.importo);
    y += 0.5f * cm;
  }
}

void scriviHaru(const std::string& percorso, int pagine) {
  HPDF_Doc doc = HPDF_New(nullptr, nullptr);
  HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
  HPDF_Font normale = HPDF_GetFont(doc, "Helvetica", "WinAnsiEncoding");
  HPDF_Font grassetto = HPDF_GetFont(doc, "Helvetica-Bold", "WinAnsiEncoding");
  for (int i = 0; i < pagine; ++i) paginaHaru(doc, normale, grassetto);
  HPDF_SaveToFile(doc, percorso.c_str());
  HPDF_Free(doc);
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string cartella = argc > 1 ? argv[1] : "/tmp";
  const std::string nostroPdf = cartella + "/benchmark_brivanto.pdf", haruPdf = cartella + "/benchmark_haru.pdf";
  scriviBrivanto(nostroPdf, kPagine / 10);
  const long memoria200 = piccoMemoriaKb();
  scriviBrivanto(nostroPdf, kPagine);
  const long memoria2000 = piccoMemoriaKb();
  double nostro = 1e9, haru = 1e9;
  for (int turno = 0; turno < kTurni; ++turno) {
    nostro = std::min(nostro, secondi([&] { scriviBrivanto(nostroPdf, kPagine); }));
    haru = std::min(haru, secondi([&] { scriviHaru(haruPdf, kPagine); }));
  }
  const double paginePerSecondo = kPagine / nostro, paginePerSecondoHaru = kPagine / haru;
  std::printf("ksPDF:   %d pages in %.3f s = %.0f pages/s\n", kPagine, nostro, paginePerSecondo);
  std::printf("libHaru: %d pages in %.3f s = %.0f pages/s\n", kPagine, haru, paginePerSecondoHaru);
  std::printf("ratio ksPDF / libHaru: %.2f\n", paginePerSecondo / paginePerSecondoHaru);
  std::printf("ksPDF peak memory: %ld KB after %d pages, %ld KB after %d pages\n", memoria200, kPagine / 10,
              memoria2000, kPagine);
  return paginePerSecondo >= paginePerSecondoHaru ? 0 : 1;
}
