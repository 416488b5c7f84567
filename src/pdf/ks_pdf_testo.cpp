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
  CharSpacing_ = w;
  AddToContent(FormatNum(w), " Tc");
}

void ksPDF::SetWordSpacing(float w) {
  WordSpacing_ = w;
  AddToContent(FormatNum(w), " Tw");
}

void ksPDF::SetTextHorizontalScaling(float Percent) {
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

// Writes one line of text with its baseline at y, placed in the width W
// after the offset s, and leaves the position at its end.
// Without a font nothing is written: the text would name no font resource.
void ksPDF::EmitTextLine(float x, float y, float W, std::string testo, float s, int32_t A) {
  float a = 0, b = 0, N = 0, S = HorizontalScaling_;
  int spazi = 0;
  if (A & kGiustifica) {
    togliSpaziDoppi(testo);
    if (!testo.empty() && testo.back() == ' ') testo.pop_back();
    const float perPunto = CurrentFontSize_ / 1000 * HorizontalScaling_ / 100 / ScaleFactor_;
    const int16_t* larghezze = CurrentFont_ > 0 ? FontTable_[CurrentFont_ - 1].Widths : nullptr;
    for (unsigned char c : testo) {
      if (c == ' ') ++spazi;
      else if (larghezze) a += larghezze[c] * perPunto;
    }
    b = larghezze ? larghezze[' '] * perPunto : 0;
    N = a + spazi * b;
  } else {
    if (A & (kAdatta | kAdattaSempre)) HorizontalScaling_ = 100;
    a = N = GetTextWidth(testo);
    HorizontalScaling_ = S;
  }
  const float c = a + s;
  float offset = 0;
  std::string prima, dopo;
  switch (A & kOrizzontale) {
    case kDestra: offset = W - c; break;
    case kCentro: offset = (W - c) / 2; break;
    case kGiustifica:
      if (spazi >= 1) {
        const float g = W - c - spazi * b;
        prima = FormatCoord(g / spazi) + " Tw ";
        dopo = " " + FormatNum(WordSpacing_) + " Tw";
        N += g;
      }
      break;
    case kAdatta:
    case kAdattaSempre:
      if (c > 0 && (W < c || (A & kAdattaSempre))) {
        const float r = 100 * W / c;
        prima = FormatNum(r) + " Tz ";
        dopo = (W < c ? " " : "  ") + FormatNum(S) + " Tz";
        N = a * r / 100;
      }
      break;
    default: break;
  }
  offset += s;
  const float X = ScaleFactor_ * (x + offset);
  CurrentX_ = ScaleFactor_ * (x + N);
  CurrentY_ = ScaleFactor_ * y;
  if (CurrentFont_ <= 0) return;
  const bool coloreTesto = FillColor_ != TextColor_;
  if (coloreTesto) FillColorOp(TextColor_);
  AddToContent("BT");
  AddToContent("/", ResourcePrefix_, CurrentFontKey_, " ", FormatNum(CurrentFontSize_), " Tf ");
  AddToContent("1 0 0 -1 ", FormatNum(X), " ", FormatCoord(y), " Tm");
  AddToContent(prima, "(", EscapeString(testo), ") Tj", dopo);
  AddToContent("ET");
  if (CurrentStyle_ & (kSottolineato | kSopralineato | kBarrato)) scriviDecorazioni(X, y, N);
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
  EmitTextLine(x, y, 0, std::string(Text), 0, Align & 7);
}

}  // namespace pdf
