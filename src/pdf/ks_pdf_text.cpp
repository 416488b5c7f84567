#include <algorithm>

#include "colors.h"
#include "ks_pdf_private.h"
#include "pdf_format.h"
#include "words.h"

namespace pdf {

namespace {

constexpr int32_t horizontalBits = 1 | 2 | 4 | 64 | 128 | 256;
constexpr int32_t underline = 4, overline = 8, strikeThrough = 16;

}  // namespace

void ksPDF::Members::ResetSpacing() {
  CharSpacing = WordSpacing = 0;
  HorizontalScaling = 100;
  LineSpacing = 1;
}

void ksPDF::SetCharSpacing(float w) {
  const Members::GuardedCall call(*m, "SetCharSpacing", {w});
  if (!call.Valid()) return;
  m->CharSpacing = w;
  m->AddToContent(Members::Num{w}, " Tc");
}

void ksPDF::SetWordSpacing(float w) {
  const Members::GuardedCall call(*m, "SetWordSpacing", {w});
  if (!call.Valid()) return;
  m->WordSpacing = w;
  m->AddToContent(Members::Num{w}, " Tw");
}

void ksPDF::SetTextHorizontalScaling(float Percent) {
  const Members::GuardedCall call(*m, "SetTextHorizontalScaling", {Percent});
  if (!call.Valid()) return;
  m->HorizontalScaling = Percent;
  m->AddToContent(Members::Num{Percent}, " Tz");
}

// An empty colour leaves the text colour unset; one that cannot be read keeps
// the colour in force.
void ksPDF::SetColorText(std::string_view Color) {
  if (Color.empty()) {
    m->TextColorUnset = true;
    return;
  }
  if (auto color = ParseColor(Color)) {
    m->TextColor = std::move(*color);
    m->TextColorUnset = false;
  }
}

void ksPDF::SetBoxStyle(float LineSpacing, float Indentation, float PaddingLeft, float PaddingTop, float PaddingRight,
                        float PaddingBottom, int32_t BoxBorder, float Radius) {
  const float f = m->ScaleFactor;
  const Members::GuardedCall call(*m, "SetBoxStyle",
                                  {LineSpacing, Indentation * f, PaddingLeft * f, PaddingTop * f, PaddingRight * f,
                                   PaddingBottom * f, Radius});
  if (!call.Valid()) return;
  if (LineSpacing >= 0) m->LineSpacing = LineSpacing;
  m->BoxIndent = Indentation * f;
  m->BoxPadding = {PaddingLeft * f, PaddingTop * f, PaddingRight * f, PaddingBottom * f};
  m->BoxBorderMask = BoxBorder;
  m->BoxRadius = Radius;
}

// Width in user units of a text in a font record (index from 1) and size,
// with the character and word spacing and the horizontal scaling in force.
float ksPDF::Members::TextRunWidth(std::string_view text, int32_t font, float size) const {
  if (font <= 0) return 0;
  const int16_t* widths = FontTable[font - 1].Widths;
  long total = 0;
  long spaces = 0;
  for (unsigned char c : text) {
    total += widths[c];
    spaces += c == ' ';
  }
  return WidthFromSums(total, spaces, static_cast<long>(text.size()), size);
}

// The width of a text from the sum of its character widths, its spaces and
// its characters.
float ksPDF::Members::WidthFromSums(long total, long spaces, long characters, float size) const {
  const float base = total * size / 1000 + spaces * WordSpacing + static_cast<float>(characters) * CharSpacing;
  return base * (HorizontalScaling / 100) / ScaleFactor;
}

float ksPDF::Members::TextWidth(std::string_view text) const {
  return TextRunWidth(text, CurrentFont, CurrentFontSize);
}

float ksPDF::Members::TextHeight() const {
  if (CurrentFont <= 0) return 0;
  return CurrentFontSize * FontTable[CurrentFont - 1].LineHeight / 1000 / ScaleFactor;
}

float ksPDF::GetTextWidth(std::string_view Phrase) const { return m->TextWidth(Phrase); }

float ksPDF::GetTextHeight() const { return m->TextHeight(); }

// The width of a line as it will be drawn: a, the text's own width (its
// letters only when justified), b the width of a space, N the drawn width.
void ksPDF::Members::MeasureLine(TextLine& line, int32_t A) {
  if (A & justify) {
    line.Cleaned = line.Text;
    CollapseSpaces(line.Cleaned);
    if (!line.Cleaned.empty() && line.Cleaned.back() == ' ') line.Cleaned.pop_back();
    line.Text = line.Cleaned;
    const float perUnit = CurrentFontSize / 1000 * HorizontalScaling / 100 / ScaleFactor;
    const int16_t* widths = CurrentFont > 0 ? FontTable[CurrentFont - 1].Widths : nullptr;
    for (unsigned char c : line.Text) {
      if (c == ' ') ++line.Spaces;
      else if (widths) line.a += widths[c] * perUnit;
    }
    line.b = widths ? widths[' '] * perUnit : 0;
    line.N = line.a + line.Spaces * line.b;
    return;
  }
  // A line fitted to its width is measured unscaled.
  const float scaling = HorizontalScaling;
  if (A & (fit | fitAlways)) HorizontalScaling = 100;
  line.a = line.N = TextWidth(line.Text);
  HorizontalScaling = scaling;
}

// Where the line starts in the width W after the offset s, and the spacing or
// scaling operators around its string.
void ksPDF::Members::PlaceLine(TextLine& line, float W, float s, int32_t A) const {
  const float c = line.a + s;
  switch (A & horizontalBits) {
    case alignRight: line.Offset = W - c; break;
    case alignCentre: line.Offset = (W - c) / 2; break;
    case justify:
      if (line.Spaces >= 1) {
        const float g = W - c - line.Spaces * line.b;
        line.Prefix = FormatCoord(g / line.Spaces) + " Tw ";
        line.Suffix = " " + FormatNum(WordSpacing) + " Tw";
        line.N += g;
      }
      break;
    case fit:
    case fitAlways:
      if (c > 0 && (W < c || (A & fitAlways))) {
        const float r = 100 * W / c;
        line.Prefix = FormatNum(r) + " Tz ";
        line.Suffix = (W < c ? " " : "  ") + FormatNum(HorizontalScaling) + " Tz";
        line.N = line.a * r / 100;
      }
      break;
    default: break;
  }
  line.Offset += s;
}

// Writes one line of text with its baseline at y, placed in the width W
// after the offset s, and leaves the position at its end. Without a font
// nothing is written: the text would name no font resource.
void ksPDF::Members::EmitTextLine(float x, float y, float W, std::string_view text, float s, int32_t A) {
  TextLine line;
  line.Text = text;
  MeasureLine(line, A);
  PlaceLine(line, W, s, A);
  const float X = ScaleFactor * (x + line.Offset);
  CurrentX = ScaleFactor * (x + line.N);
  CurrentY = ScaleFactor * y;
  if (CurrentFont <= 0) return;
  const bool textColor = FillColor != TextColor;
  if (textColor) FillColorOp(TextColor);
  AddToContent("BT");
  AddToContent("/", ResourcePrefix, CurrentFontKey, " ", Num{CurrentFontSize}, " Tf ");
  AddToContent("1 0 0 -1 ", Num{X}, " ", Coord{y}, " Tm");
  AddToContent(line.Prefix, "(", Escaped{line.Text}, ") Tj", line.Suffix);
  AddToContent("ET");
  if (CurrentStyle & (underline | overline | strikeThrough)) WriteDecorations(X, y, line.N);
  if (textColor) FillColorOp(FillColor);
}

// Underline, overline and strike-through in the text colour, as long as the
// drawn text; q and Q keep the page's line width and stroke colour.
void ksPDF::Members::WriteDecorations(float X, float y, float N) {
  AddToContent("q");
  if (LineColor != TextColor) StrokeColorOp(TextColor);
  AddToContent(Num{CurrentFontSize / 16}, " w ");
  AddToContent("1 0 0 1 ", Num{X}, " ", Coord{y}, " cm");
  const struct {
    int32_t bit;
    float distance;
  } lines[] = {{underline, CurrentFontSize / 8},
               {overline, -0.8f * CurrentFontSize},
               {strikeThrough, -0.3f * CurrentFontSize}};
  for (const auto& line : lines) {
    if (!(CurrentStyle & line.bit)) continue;
    const Num d{line.distance};
    AddToContent("0 ", d, " m ", Coord{N}, " ", d, " l S");
  }
  AddToContent("Q");
}

void ksPDF::DrawText(float x, float y, std::string_view Text, int32_t Align) {
  const Members::GuardedCall call(*m, "DrawText", {x, y});
  if (!call.Valid()) return;
  m->EmitTextLine(x, y, 0, Text, 0, Align & 7);
}

}  // namespace pdf
