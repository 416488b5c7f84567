#include <algorithm>

#include "colori.h"
#include "formato.h"
#include "ks_pdf.h"
#include "parole.h"

namespace pdf {

namespace {

constexpr int32_t kDestra = 2, kCentro = 4, kGiustifica = 64, kAdatta = 128, kAdattaSempre = 256;
constexpr int32_t kOrizzontale = 1 | 2 | 4 | 64 | 128 | 256;
constexpr int32_t kSottolineato = 4, kSopralineato = 8, kBarrato = 16;

}  // namespace

void ksPDF::azzeraSpaziatura() {
  CharSpacing_ = WordSpacing_ = 0;
  HorizontalScaling_ = 100;
  LineSpacing_ = 1;
}

void ksPDF::SetCharSpacing(float w) {
  const Chiamata chiamata(*this, "SetCharSpacing", {w});
  if (!chiamata.valida()) return;
  CharSpacing_ = w;
  AddToContent(FormatNum(w), " Tc");
}

void ksPDF::SetWordSpacing(float w) {
  const Chiamata chiamata(*this, "SetWordSpacing", {w});
  if (!chiamata.valida()) return;
  WordSpacing_ = w;
  AddToContent(FormatNum(w), " Tw");
}

void ksPDF::SetTextHorizontalScaling(float Percent) {
  const Chiamata chiamata(*this, "SetTextHorizontalScaling", {Percent});
  if (!chiamata.valida()) return;
  HorizontalScaling_ = Percent;
  AddToContent(FormatNum(Percent), " Tz");
}

// An empty colour leaves the text colour unset; one that cannot be read keeps
// the colour in force.
void ksPDF::SetColorText(std::string_view Color) {
  if (Color.empty()) {
    TextColorUnset_ = true;
    return;
  }
  if (auto colore = ParseColor(Color)) {
    TextColor_ = std::move(*colore);
    TextColorUnset_ = false;
  }
}

void ksPDF::SetBoxStyle(float LineSpacing, float Indentation, float PaddingLeft, float PaddingTop, float PaddingRight,
                        float PaddingBottom, int32_t BoxBorder, float Radius) {
  const Chiamata chiamata(*this, "SetBoxStyle",
                          {LineSpacing, Indentation * ScaleFactor_, PaddingLeft * ScaleFactor_, PaddingTop * ScaleFactor_,
                           PaddingRight * ScaleFactor_, PaddingBottom * ScaleFactor_, Radius});
  if (!chiamata.valida()) return;
  if (LineSpacing >= 0) LineSpacing_ = LineSpacing;
  BoxIndent_ = Indentation * ScaleFactor_;
  BoxPadding_ = {PaddingLeft * ScaleFactor_, PaddingTop * ScaleFactor_, PaddingRight * ScaleFactor_,
                 PaddingBottom * ScaleFactor_};
  BoxBorderMask_ = BoxBorder;
  BoxRadius_ = Radius;
}

// Width in user units of a text in a font record (index from 1) and size,
// with the character and word spacing and the horizontal scaling in force.
float ksPDF::TextRunWidth(std::string_view testo, int32_t font, float size) const {
  if (font <= 0) return 0;
  const int16_t* larghezze = FontTable_[font - 1].Widths;
  long totale = 0;
  long spazi = 0;
  for (unsigned char c : testo) {
    totale += larghezze[c];
    spazi += c == ' ';
  }
  return larghezzaDaSomme(totale, spazi, static_cast<long>(testo.size()), size);
}

// The width of a text from the sum of its character widths, its spaces and
// its characters.
float ksPDF::larghezzaDaSomme(long totale, long spazi, long caratteri, float size) const {
  const float base = totale * size / 1000 + spazi * WordSpacing_ + static_cast<float>(caratteri) * CharSpacing_;
  return base * (HorizontalScaling_ / 100) / ScaleFactor_;
}

float ksPDF::GetTextWidth(std::string_view Phrase) const {
  return TextRunWidth(Phrase, CurrentFont_, CurrentFontSize_);
}

float ksPDF::GetTextHeight() const {
  if (CurrentFont_ <= 0) return 0;
  return CurrentFontSize_ * FontTable_[CurrentFont_ - 1].LineHeight / 1000 / ScaleFactor_;
}

// The width of a line as it will be drawn: a, the text's own width (its
// letters only when justified), b the width of a space, N the drawn width.
void ksPDF::misuraRiga(RigaTesto& riga, int32_t A) {
  if (A & kGiustifica) {
    togliSpaziDoppi(riga.testo);
    if (!riga.testo.empty() && riga.testo.back() == ' ') riga.testo.pop_back();
    const float perPunto = CurrentFontSize_ / 1000 * HorizontalScaling_ / 100 / ScaleFactor_;
    const int16_t* larghezze = CurrentFont_ > 0 ? FontTable_[CurrentFont_ - 1].Widths : nullptr;
    for (unsigned char c : riga.testo) {
      if (c == ' ') ++riga.spazi;
      else if (larghezze) riga.a += larghezze[c] * perPunto;
    }
    riga.b = larghezze ? larghezze[' '] * perPunto : 0;
    riga.N = riga.a + riga.spazi * riga.b;
    return;
  }
  // A line fitted to its width is measured unscaled.
  const float scala = HorizontalScaling_;
  if (A & (kAdatta | kAdattaSempre)) HorizontalScaling_ = 100;
  riga.a = riga.N = GetTextWidth(riga.testo);
  HorizontalScaling_ = scala;
}

// Where the line starts in the width W after the offset s, and the spacing or
// scaling operators around its string.
void ksPDF::collocaRiga(RigaTesto& riga, float W, float s, int32_t A) const {
  const float c = riga.a + s;
  switch (A & kOrizzontale) {
    case kDestra: riga.scostamento = W - c; break;
    case kCentro: riga.scostamento = (W - c) / 2; break;
    case kGiustifica:
      if (riga.spazi >= 1) {
        const float g = W - c - riga.spazi * riga.b;
        riga.prima = FormatCoord(g / riga.spazi) + " Tw ";
        riga.dopo = " " + FormatNum(WordSpacing_) + " Tw";
        riga.N += g;
      }
      break;
    case kAdatta:
    case kAdattaSempre:
      if (c > 0 && (W < c || (A & kAdattaSempre))) {
        const float r = 100 * W / c;
        riga.prima = FormatNum(r) + " Tz ";
        riga.dopo = (W < c ? " " : "  ") + FormatNum(HorizontalScaling_) + " Tz";
        riga.N = riga.a * r / 100;
      }
      break;
    default: break;
  }
  riga.scostamento += s;
}

// Writes one line of text with its baseline at y, placed in the width W
// after the offset s, and leaves the position at its end. Without a font
// nothing is written: the text would name no font resource.
void ksPDF::EmitTextLine(float x, float y, float W, std::string testo, float s, int32_t A) {
  RigaTesto riga;
  riga.testo = std::move(testo);
  misuraRiga(riga, A);
  collocaRiga(riga, W, s, A);
  const float X = ScaleFactor_ * (x + riga.scostamento);
  CurrentX_ = ScaleFactor_ * (x + riga.N);
  CurrentY_ = ScaleFactor_ * y;
  if (CurrentFont_ <= 0) return;
  const bool coloreTesto = FillColor_ != TextColor_;
  if (coloreTesto) FillColorOp(TextColor_);
  AddToContent("BT");
  AddToContent("/", ResourcePrefix_, CurrentFontKey_, " ", FormatNum(CurrentFontSize_), " Tf ");
  AddToContent("1 0 0 -1 ", FormatNum(X), " ", FormatCoord(y), " Tm");
  AddToContent(riga.prima, "(", EscapeString(riga.testo), ") Tj", riga.dopo);
  AddToContent("ET");
  if (CurrentStyle_ & (kSottolineato | kSopralineato | kBarrato)) scriviDecorazioni(X, y, riga.N);
  if (coloreTesto) FillColorOp(FillColor_);
}

// Underline, overline and strike-through in the text colour, as long as the
// drawn text; q and Q keep the page's line width and stroke colour.
void ksPDF::scriviDecorazioni(float X, float y, float N) {
  AddToContent("q");
  if (LineColor_ != TextColor_) StrokeColorOp(TextColor_);
  AddToContent(FormatNum(CurrentFontSize_ / 16), " w ");
  AddToContent("1 0 0 1 ", FormatNum(X), " ", FormatCoord(y), " cm");
  const struct {
    int32_t bit;
    float distanza;
  } linee[] = {{kSottolineato, CurrentFontSize_ / 8},
               {kSopralineato, -0.8f * CurrentFontSize_},
               {kBarrato, -0.3f * CurrentFontSize_}};
  for (const auto& linea : linee) {
    if (!(CurrentStyle_ & linea.bit)) continue;
    const std::string d = FormatNum(linea.distanza);
    AddToContent("0 ", d, " m ", FormatCoord(N), " ", d, " l S");
  }
  AddToContent("Q");
}

void ksPDF::DrawText(float x, float y, std::string_view Text, int32_t Align) {
  const Chiamata chiamata(*this, "DrawText", {x, y});
  if (!chiamata.valida()) return;
  EmitTextLine(x, y, 0, std::string(Text), 0, Align & 7);
}

}  // namespace pdf
