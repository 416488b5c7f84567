// The receipt-like page with libHaru. libHaru has no rich text: the
// declaration and the rows of amounts are laid out here as our writer's rich
// text boxes lay them out: words joined while they fit, every line of the
// declaration but the last justified over its spaces, the rows right-aligned
// in their frames, each word drawn over its own white rectangle.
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
  // The space was taken from behind a closing tag: its rectangle leaves it out.
  bool spazioDalTag;
};

// A tagged text cut into words at its spaces, bold between <b> and </b>; a
// space after </b> stays with the bold word, as in the rich text box.
std::vector<Parola> parole(HPDF_Page pagina, const Font& font, const std::string& testo) {
  std::vector<Parola> elenco;
  bool grassetto = false;
  std::string parola;
  const auto chiudi = [&](bool spazio, bool dalTag) {
    if (parola.empty()) return;
    if (spazio) parola += ' ';
    HPDF_Page_SetFontAndSize(pagina, grassetto ? font.grassetto : font.normale, corpoTesto);
    elenco.push_back({parola, grassetto, HPDF_Page_TextWidth(pagina, parola.c_str()),
                      spazio ? HPDF_Page_TextWidth(pagina, " ") : 0, spazio && dalTag});
    parola.clear();
  };
  for (std::size_t i = 0; i < testo.size(); ++i) {
    if (testo.compare(i, 3, "<b>") == 0) {
      chiudi(false, false);
      grassetto = true;
      i += 2;
    } else if (testo.compare(i, 4, "</b>") == 0) {
      i += 3;
      const bool spazio = i + 1 < testo.size() && testo[i + 1] == ' ';
      chiudi(spazio, true);
      i += spazio;
      grassetto = false;
    } else if (testo[i] == ' ') {
      chiudi(true, false);
    } else {
      parola += testo[i];
    }
  }
  chiudi(false, false);
  return elenco;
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
std::size_t fineRiga(const std::vector<Parola>& elenco, std::size_t primo, float& occupato) {
  const float larghezza = larghezzaParagrafo * puntiPerCm;
  std::size_t fine = primo;
  while (fine < elenco.size() &&
         (fine == primo || occupato + elenco[fine].larghezza - elenco[fine].spazio <= larghezza))
    occupato += elenco[fine++].larghezza;
  occupato -= elenco[fine - 1].spazio;
  return fine;
}

// Draws the declaration from y (from the top, points) and returns the bottom
// of its last line.
float dichiarazioneHaru(HPDF_Page pagina, const Font& font, float y) {
  const std::vector<Parola> elenco = parole(pagina, font, dichiarazione());
  const float avanzamento = corpoTesto * altezzaEm, discesa = corpoTesto * discesaEm;
  float base = y + avanzamento + discesa;
  for (std::size_t primo = 0; primo < elenco.size(); base += interlinea * avanzamento) {
    const float inizio = primo == 0 ? rientro * puntiPerCm : 0;
    float occupato = inizio;
    const std::size_t fine = fineRiga(elenco, primo, occupato);
    const auto spazi = static_cast<float>(fine - primo - 1);
    const float extra = fine < elenco.size() && spazi > 0 ? (larghezzaParagrafo * puntiPerCm - occupato) / spazi : 0;
    float x = margine * puntiPerCm + inizio;
    for (; primo < fine; ++primo) {
      const Parola& p = elenco[primo];
      const bool ultima = primo + 1 == fine;
      const float avanza = ultima ? p.larghezza - p.spazio : p.larghezza + extra;
      parolaSuFondo(pagina, font, p, x, altezzaA4 - base, avanza - (!ultima && p.spazioDalTag ? p.spazio : 0));
      x += avanza;
    }
  }
  return base - interlinea * avanzamento - discesa;
}

void testo(HPDF_Page pagina, HPDF_Font font, float corpo, float x, float base, const std::string& scritta) {
  HPDF_Page_BeginText(pagina);
  HPDF_Page_SetFontAndSize(pagina, font, corpo);
  HPDF_Page_TextOut(pagina, x, altezzaA4 - base, scritta.c_str());
  HPDF_Page_EndText(pagina);
}

float larghezzaTesto(HPDF_Page pagina, HPDF_Font font, float corpo, const std::string& scritta) {
  HPDF_Page_SetFontAndSize(pagina, font, corpo);
  return HPDF_Page_TextWidth(pagina, scritta.c_str());
}

// A horizontal rule from x, y (centimetres from the top-left corner).
void regola(HPDF_Page pagina, float x, float y, float lunghezza) {
  HPDF_Page_MoveTo(pagina, x * puntiPerCm, altezzaA4 - y * puntiPerCm);
  HPDF_Page_LineTo(pagina, (x + lunghezza) * puntiPerCm, altezzaA4 - y * puntiPerCm);
  HPDF_Page_Stroke(pagina);
}

// A framed row with its tagged text right-aligned inside the padding, on the
// baseline one em below the inner top.
void riquadro(HPDF_Page pagina, const Font& font, float x, float y, float larghezza, const std::string& scritta) {
  HPDF_Page_Rectangle(pagina, x * puntiPerCm, altezzaA4 - (y + altezzaRiga) * puntiPerCm, larghezza * puntiPerCm,
                      altezzaRiga * puntiPerCm);
  HPDF_Page_ClosePathStroke(pagina);
  const std::vector<Parola> elenco = parole(pagina, font, scritta);
  float occupato = 0;
  for (const Parola& p : elenco) occupato += p.larghezza;
  float xParola = (x + larghezza - paddingX) * puntiPerCm - occupato;
  const float base = (y + paddingSopra) * puntiPerCm + corpoTesto * (altezzaEm + discesaEm);
  for (const Parola& p : elenco) {
    parolaSuFondo(pagina, font, p, xParola, altezzaA4 - base, p.larghezza - (p.spazioDalTag ? p.spazio : 0));
    xParola += p.larghezza;
  }
}

void paginaHaru(HPDF_Doc doc, const Font& font) {
  HPDF_Page pagina = HPDF_AddPage(doc);
  HPDF_Page_SetWidth(pagina, larghezzaA4);
  HPDF_Page_SetHeight(pagina, altezzaA4);
  HPDF_Page_SetLineWidth(pagina, lineaCm * puntiPerCm);
  const std::string titolo = "R I C E V U T A";
  testo(pagina, font.grassetto, corpoTitolo,
        titoloX * puntiPerCm - larghezzaTesto(pagina, font.grassetto, corpoTitolo, titolo) / 2, titoloY * puntiPerCm,
        titolo);
  float y = intestazioneY;
  for (std::size_t i = 0; i < intestazione().size(); ++i, y += passoIntestazione)
    testo(pagina, i < righeGrassetto ? font.grassetto : font.normale, corpoTesto, margine * puntiPerCm,
          y * puntiPerCm, intestazione()[i]);
  regola(pagina, margine, y - passoIntestazione / 2, lunghezzaRegola);
  y = dichiarazioneHaru(pagina, font, y * puntiPerCm) / puntiPerCm + staccoImporti;
  for (const RigaRicevuta& riga : righeImporti()) {
    riquadro(pagina, font, etichettaX, y, etichettaL, riga.etichetta);
    riquadro(pagina, font, importoX, y, importoL, riga.importo);
    y += altezzaRiga;
  }
  y += staccoFirma;
  testo(pagina, font.normale, corpoTesto, margine * puntiPerCm, y * puntiPerCm, dataFirma());
  testo(pagina, font.normale, corpoTesto,
        firmaX * puntiPerCm - larghezzaTesto(pagina, font.normale, corpoTesto, firma()), y * puntiPerCm, firma());
  regola(pagina, regolaFirmaX, y + staccoRegolaFirma, lunghezzaRegolaFirma);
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
