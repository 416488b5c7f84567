#pragma once

#include <string>
#include <vector>

// The content of a receipt-like page and where it stands, the same for both
// writers: lengths in centimetres from the page's top-left corner, font sizes
// in points. Fonts: Arial (Helvetica) plain and bold.
struct RigaRicevuta {
  std::string etichetta;
  std::string importo;
};

const std::vector<std::string>& intestazione();
const std::vector<RigaRicevuta>& righeImporti();
// The declaration paragraph, its bold words between <b> and </b>.
const std::string& dichiarazione();

namespace pagina {

constexpr float kCm = 28.346457f;
constexpr float kLarghezzaA4 = 596, kAltezzaA4 = 842;
constexpr float kLineaCm = 0.01f;

// Title, bold, centred on its x.
constexpr float kTitoloX = 10.5f, kTitoloY = 1.5f, kCorpoTitolo = 14;
// Heading lines from the left margin, the first three bold.
constexpr float kMargine = 1, kIntestazioneY = 2.2f, kPassoIntestazione = 0.42f, kRigheGrassetto = 3;
constexpr float kCorpo = 9;
// The declaration: justified, its first line indented, lines 1.2 line
// heights apart, each word over a white rectangle.
constexpr float kLarghezzaParagrafo = 19, kRientro = 0.8f, kInterlinea = 1.2f;
// Arial's line height and descent, in ems.
constexpr float kAltezzaEm = 1.221f, kDiscesaEm = -0.221f;
// The amounts: framed rows, label and amount right-aligned inside a padding.
constexpr float kStaccoImporti = 0.3f, kAltezzaRiga = 0.5f;
constexpr float kEtichettaX = 1, kEtichettaL = 11.5f, kImportoX = 12.5f, kImportoL = 4;
constexpr float kPaddingX = 0.1f, kPaddingSopra = 0.05f;

}  // namespace pagina
