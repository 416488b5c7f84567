#include "ks_pdf.h"

namespace pdf {

namespace {

constexpr char kApreTag = '\x01', kChiudeTag = '\x02';

// A full line gives up the space it ends with.
void chiudiRigaPiena(RichLine& riga) {
  RichRun& ultimo = riga.Runs.back();
  if (ultimo.SpaceWidth <= 0) return;
  ultimo.Text.pop_back();
  ultimo.Width -= ultimo.SpaceWidth;
  riga.Width -= ultimo.SpaceWidth;
  ultimo.SpaceWidth = 0;
  --riga.Spaces;
}

}  // namespace

// The state inside a tag: what the tag sets, the rest from the enclosing text.
TagState ksPDF::statoDelTag(const TagState& esterno, const TextTag& tag) {
  TagState stato = esterno;
  if (!tag.FontFamily.empty()) {
    stato.FontFamily = tag.FontFamily;
    stato.Encoding = tag.Encoding;
  }
  if (tag.FontSize != 0) stato.FontSize = tag.FontSize;
  if (tag.FontStyle != -1) stato.FontStyle = esterno.FontStyle | tag.FontStyle;
  if (!tag.FontColor.empty()) stato.FontColor = tag.FontColor;
  if (!tag.BackColor.empty()) stato.BackColor = tag.BackColor;
  SetFont(stato.FontFamily, stato.FontSize, stato.FontStyle, stato.Encoding);
  stato.Font = CurrentFont_;
  return stato;
}

// The last run of the line ends with a space: appended to it, or taken over
// from behind a closing tag.
void ksPDF::aggiungiSpazio(RichLine& riga, bool presoDalTag) {
  RichRun& run = riga.Runs.back();
  run.SpaceWidth = TextRunWidth(" ", run.Stato.Font, run.Stato.FontSize);
  run.TrailingSpace = presoDalTag;
  ++riga.Spaces;
}

// Lays the tagged text out in lines of runs, one pass over its characters.
// Words are never split; a line is full when the pending word would pass the
// inner width B, and its ending space is then dropped.
std::vector<RichLine> ksPDF::impaginaRicco(const std::string& testo, const TagState& base, bool continua, float B,
                                           float indent, float& totale) {
  std::vector<RichLine> righe(1);
  righe[0].Width = continua ? 0 : indent;
  righe[0].Indented = !continua;
  std::vector<TagState> stati{base};
  std::string parola;
  long sommaParola = 0;
  float C = 0;
  const auto chiudiParola = [&](bool spazio, bool presoDalTag) {
    AddRichRun(righe, parola + (spazio ? " " : ""), stati.back());
    if (spazio) aggiungiSpazio(righe.back(), presoDalTag);
    parola.clear();
    sommaParola = 0;
    C = 0;
  };
  for (std::size_t i = 0; i < testo.size(); ++i) {
    const char c = testo[i];
    if (c == kApreTag && i + 1 < testo.size()) {
      const auto numero = static_cast<unsigned char>(testo[++i]);
      // The table is read only at a tag it holds.
      if (numero == 0 || numero > TagTable_.size()) continue;
      if (!parola.empty()) chiudiParola(false, false);
      stati.push_back(statoDelTag(stati.back(), TagTable_[numero - 1]));
    } else if (c == kChiudeTag && i + 1 < testo.size()) {
      ++i;
      if (stati.size() == 1) continue;
      chiudiParola(i + 1 < testo.size() && testo[i + 1] == ' ', true);
      stati.pop_back();
    } else if (c == ' ' || c == '\r') {
      if (!parola.empty()) chiudiParola(c == ' ', false);
      if (c == '\r') {
        righe.back().EndsParagraph = true;
        totale += righe.back().Ascent;
        righe.push_back(RichLine{});
        righe.back().Width = indent;
        righe.back().Indented = true;
      }
    } else {
      // The pending word is measured again after each character, from its
      // running sum of widths.
      const TagState& stato = stati.back();
      parola += c;
      if (stato.Font > 0) sommaParola += FontTable_[stato.Font - 1].Widths[static_cast<unsigned char>(c)];
      C = stato.Font > 0 ? larghezzaDaSomme(sommaParola, 0, static_cast<long>(parola.size()), stato.FontSize) : 0;
    }
    if (B < righe.back().Width + C && !righe.back().Runs.empty()) {
      chiudiRigaPiena(righe.back());
      totale += righe.back().Ascent;
      righe.push_back(RichLine{});
    }
  }
  if (!parola.empty()) chiudiParola(false, false);
  if (!righe.back().Runs.empty()) {
    righe.back().EndsParagraph = true;
    totale += righe.back().Ascent;
  }
  return righe;
}

}  // namespace pdf
