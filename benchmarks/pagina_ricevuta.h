#pragma once

#include <string>
#include <vector>

// The content of a receipt-like page and where it stands, the same for both
// writers: lengths in centimetres from the page's top-left corner, font sizes
// in points. Fonts: Arial (Helvetica) plain and bold. As on the receipts the
// program prints, the rows of amounts are framed rich text boxes: a label
// with its bold words and a bold amount, each word over a white rectangle.
struct RigaRicevuta {
  std::string etichetta;
  std::string importo;
};

const std::vector<std::string>& intestazione();
const std::vector<RigaRicevuta>& righeImporti();
// The declaration paragraph, its bold words between <b> and </b>.
const std::string& dichiarazione();
// The date and the signature under the amounts.
const std::string& dataFirma();
const std::string& firma();

namespace pagina {

constexpr float puntiPerCm = 28.346457f;
constexpr float larghezzaA4 = 596, altezzaA4 = 842;
constexpr float lineaCm = 0.01f;

// Title, bold, centred on its x.
constexpr float titoloX = 10.5f, titoloY = 1.5f, corpoTitolo = 14;
// Heading lines from the left margin, the first three bold.
constexpr float margine = 1, intestazioneY = 2.2f, passoIntestazione = 0.42f, righeGrassetto = 3;
constexpr float corpoTesto = 9;
// Rules: under the heading across the text, and the signature's line.
constexpr float lunghezzaRegola = 19;
constexpr float staccoFirma = 0.9f, firmaX = 20, regolaFirmaX = 13, lunghezzaRegolaFirma = 7, staccoRegolaFirma = 1;
// The declaration: justified, its first line indented, lines 1.2 line
// heights apart, each word over a white rectangle.
constexpr float larghezzaParagrafo = 19, rientro = 0.8f, interlinea = 1.2f;
// Arial's line height and descent, in ems.
constexpr float altezzaEm = 1.221f, discesaEm = -0.221f;
// The amounts: framed rows, label and amount right-aligned inside a padding.
constexpr float staccoImporti = 0.3f, altezzaRiga = 0.5f;
constexpr float etichettaX = 1, etichettaL = 11.5f, importoX = 12.5f, importoL = 7.5f;
constexpr float paddingX = 0.1f, paddingSopra = 0.05f;

}  // namespace pagina
