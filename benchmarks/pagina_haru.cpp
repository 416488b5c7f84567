// The receipt-like page with libHaru. libHaru has no rich text: the
// declaration is laid out here as our writer's rich text box lays it out:
// words joined while they fit, every line but the last justified over its
// spaces, each word drawn over its own white rectangle.
#include "pagina_haru.h"

#include <hpdf.h>

#include <vector>

#include "pagina_ricevuta.h"

namespace {

using namespace pagina;

struct Font {
  HPDF_Font normale, grassetto;
};

struct Parola {
  std::string testo;  // with the space after it, when one follows
  bool grassetto;
  float larghezza, spazio;
};

// The declaration cut into words at its spaces, bold between <b> and </b>; a
// space after </b> stays with the bold word, as in the rich text box.
std::vector<Parola> paroleDichiarazione(HPDF_Page pagina, const Font& font) {
  std::vector<Parola> parole;
  bool grassetto = false;
  std::string parola;
  const auto chiudi = [&](bool spazio) {
    if (parola.empty()) return;
    if (spazio) parola += ' ';
    HPDF_Page_SetFontAndSize(pagina, grassetto ? font.grassetto : font.normale, corpoTesto);
    parole.push_back({parola, grassetto, HPDF_Page_TextWidth(pagina, parola.c_str()),
                      spazio ? HPDF_Page_TextWidth(pagina, " ") : 0});
    parola.clear();
  };
  const std::string& testo = dichiarazione();
  for (std::size_t i = 0; i < testo.size(); ++i) {
    if (testo.compare(i, 3, "<b>") == 0) {
      chiudi(false);
      grassetto = true;
      i += 2;
    } else if (testo.compare(i, 4, "</b>") == 0) {
      i += 3;
      const bool spazio = i + 1 < testo.size() && testo[i + 1] == ' ';
      chiudi(spazio);
      i += spazio;
      grassetto = false;
    } else if (testo[i] == ' ') {
      chiudi(true);
    } else {
      parola += testo[i];
    }
  }
  chiudi(false);
  return parole;
}

void parolaSuFondo(HPDF_Page pagina, const Font& font, const Parola& p, float x, float base, float larghezza) {
  const float altezza = corpoTesto * altezzaEm;
  HPDF_Page_SetRGBFill(pagina, 1, 1, 1);
  HPDF_Page_Rectangle(pagina, x, base - altezza / 4, larghezza, altezza);
  HPDF_Page_Eofill(pagina);
  HPDF_Page_SetRGBFill(pagina, 0, 0, 0);
  HPDF_Page_BeginText(pagina);
  HPDF_Page_SetFontAndSize(pagina, p.grassetto ? font.grassetto : font.normale, corpoTesto);
  HPDF_Page_TextOut(pagina, x, base, p.testo.c_str());
  HPDF_Page_EndText(pagina);
}

// The end of the line that begins at word primo with occupato already taken
// (the indentation): words join while the word without its space fits. The
// line's width, without the space of its last word, is left in occupato.
std::size_t fineRiga(const std::vector<Parola>& parole, std::size_t primo, float& occupato) {
  const float larghezza = larghezzaParagrafo * puntiPerCm;
  std::size_t fine = primo;
  while (fine < parole.size() &&
         (fine == primo || occupato + parole[fine].larghezza - parole[fine].spazio <= larghezza))
    occupato += parole[fine++].larghezza;
  occupato -= parole[fine - 1].spazio;
  return fine;
}

// Draws the declaration from y (from the top, points) and returns the bottom
// of its last line.
float dichiarazioneHaru(HPDF_Page pagina, const Font& font, float y) {
  const std::vector<Parola> parole = paroleDichiarazione(pagina, font);
  const float avanzamento = corpoTesto * altezzaEm, discesa = corpoTesto * discesaEm;
  float base = y + avanzamento + discesa;
  for (std::size_t primo = 0; primo < parole.size(); base += interlinea * avanzamento) {
    const float inizio = primo == 0 ? rientro * puntiPerCm : 0;
    float occupato = inizio;
    const std::size_t fine = fineRiga(parole, primo, occupato);
    const auto spazi = static_cast<float>(fine - primo - 1);
    const float extra = fine < parole.size() && spazi > 0 ? (larghezzaParagrafo * puntiPerCm - occupato) / spazi : 0;
    float x = margine * puntiPerCm + inizio;
    for (; primo < fine; ++primo) {
      const bool ultima = primo + 1 == fine;
      const float w = ultima ? parole[primo].larghezza - parole[primo].spazio : parole[primo].larghezza + extra;
      parolaSuFondo(pagina, font, parole[primo], x, altezzaA4 - base, w);
      x += w;
    }
  }
  return base - interlinea * avanzamento - discesa;
}

void testo(HPDF_Page pagina, HPDF_Font font, float corpo, float x, float base, const std::string& testo) {
  HPDF_Page_BeginText(pagina);
  HPDF_Page_SetFontAndSize(pagina, font, corpo);
  HPDF_Page_TextOut(pagina, x, altezzaA4 - base, testo.c_str());
  HPDF_Page_EndText(pagina);
}

// A framed row with its text right-aligned inside the padding.
void riquadro(HPDF_Page pagina, HPDF_Font font, float x, float y, float larghezza, const std::string& scritta) {
  HPDF_Page_Rectangle(pagina, x * puntiPerCm, altezzaA4 - (y + altezzaRiga) * puntiPerCm, larghezza * puntiPerCm, altezzaRiga * puntiPerCm);
  HPDF_Page_ClosePathStroke(pagina);
  HPDF_Page_SetFontAndSize(pagina, font, corpoTesto);
  const float destra = (x + larghezza - paddingX) * puntiPerCm;
  testo(pagina, font, corpoTesto, destra - HPDF_Page_TextWidth(pagina, scritta.c_str()),
        (y + paddingSopra) * puntiPerCm + corpoTesto * (altezzaEm + discesaEm), scritta);
}

void paginaHaru(HPDF_Doc doc, const Font& font) {
  HPDF_Page pagina = HPDF_AddPage(doc);
  HPDF_Page_SetWidth(pagina, larghezzaA4);
  HPDF_Page_SetHeight(pagina, altezzaA4);
  HPDF_Page_SetLineWidth(pagina, lineaCm * puntiPerCm);
  const std::string titolo = "R I C E V U T A";
  HPDF_Page_SetFontAndSize(pagina, font.grassetto, corpoTitolo);
  testo(pagina, font.grassetto, corpoTitolo, titoloX * puntiPerCm - HPDF_Page_TextWidth(pagina, titolo.c_str()) / 2,
        titoloY * puntiPerCm, titolo);
  float y = intestazioneY;
  for (std::size_t i = 0; i < intestazione().size(); ++i, y += passoIntestazione)
    testo(pagina, i < righeGrassetto ? font.grassetto : font.normale, corpoTesto, margine * puntiPerCm, y * puntiPerCm,
          intestazione()[i]);
  y = dichiarazioneHaru(pagina, font, y * puntiPerCm) / puntiPerCm + staccoImporti;
  for (const RigaRicevuta& riga : righeImporti()) {
    riquadro(pagina, font.normale, etichettaX, y, etichettaL, riga.etichetta);
    riquadro(pagina, font.grassetto, importoX, y, importoL, riga.importo);
    y += altezzaRiga;
  }
}

}  // namespace

void scriviHaru(const std::string& percorso, int pagine) {
  HPDF_Doc doc = HPDF_New(nullptr, nullptr);
  HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
  const Font font{HPDF_GetFont(doc, "Helvetica", "WinAnsiEncoding"),
                  HPDF_GetFont(doc, "Helvetica-Bold", "WinAnsiEncoding")};
  for (int i = 0; i < pagine; ++i) paginaHaru(doc, font);
  HPDF_SaveToFile(doc, percorso.c_str());
  HPDF_Free(doc);
}
