#include <cmath>

#include "ks_pdf_private.h"
#include "rectangle_path.h"

namespace pdf {

namespace {

constexpr int32_t noStroke = 1;
constexpr int32_t closePath = 2;
constexpr int32_t fill = 4;
constexpr int32_t clip = 128;

// The colour operator chosen by the first character of an internal colour.
std::string_view ColorOperator(const std::string& color, bool stroke) {
  using namespace std::literals;
  return color[0] == '@'   ? (stroke ? " K"sv : " k"sv)
         : color[0] == '%' ? (stroke ? " G"sv : " g"sv)
                           : (stroke ? " RG"sv : " rg"sv);
}

// The painting operator of a path style. A style that neither strokes nor
// fills still ends the path with n, so that it does not run into the next.
std::string_view PaintOperator(int32_t style) {
  // By 4 × fill + 2 × stroke + close; the second row with the clip bit.
  static constexpr std::string_view operators[2][8] = {
      {"n", "h n", "S", "h S", "f*", "f*", "B*", "b*"},
      {"W n", "W h n", "W S", "W h S", "W f*", "W f*", "W B*", "W b*"},
  };
  const int fills = (style & fill) ? 4 : 0, strokes = (style & noStroke) ? 0 : 2, closes = (style & closePath) ? 1 : 0;
  return operators[(style & clip) ? 1 : 0][fills + strokes + closes];
}

}  // namespace

void ksPDF::Members::FillColorOp(const std::string& color) {
  FillColorUnset = color.empty();
  if (!color.empty()) AddToContent(std::string_view(color).substr(1), ColorOperator(color, false));
}

void ksPDF::Members::StrokeColorOp(const std::string& color) {
  LineColorUnset = color.empty();
  if (!color.empty()) AddToContent(std::string_view(color).substr(1), ColorOperator(color, true));
}

void ksPDF::Members::PaintPath(int32_t style) { AddToContent(PaintOperator(style)); }

void ksPDF::Members::WriteLineWidth(float points) {
  LineWidth = points;
  AddToContent(Num{LineWidth}, " w");
}

void ksPDF::SetLineWidth(float Width) {
  const Members::GuardedCall call(*m, "SetLineWidth", {Width * m->ScaleFactor});
  if (!call.Valid() || Width < 0) return;
  m->WriteLineWidth(Width * m->ScaleFactor);
}

// A rectangle with its top-left corner at (x, y) in the page's top-down
// coordinates: plain, with rounded corners, or stroked on some sides only.
void ksPDF::DrawRect(float x, float y, float xDim, float YDim, int32_t Options, int32_t Border, float Ray) {
  const Members::GuardedCall call(*m, "DrawRect", {x, y, xDim, YDim, Ray});
  if (!call.Valid()) return;
  const bool fourSides = (Border & 15) == 15;
  if (Ray <= 0 && fourSides) {
    using Coord = Members::Coord;
    m->AddToContent(Coord{x}, " ", Coord{y}, " ", Coord{xDim}, " ", Coord{YDim}, " re");
    m->PaintPath(Options);
  } else {
    const RectanglePath path(x, y, xDim, YDim, Border, Ray, [this](float v) { return m->FormatCoord(v); });
    if (fourSides || (Options & fill)) {
      m->AddToContent(path.Outline());
      m->PaintPath(fourSides ? Options : Options | noStroke);
    }
    if (const std::string sides = path.Sides(); !fourSides && !sides.empty()) m->AddToContent(sides);
  }
  SetXY(x, y);
}

void ksPDF::BeginSpace(float NewX, float NewY, float ScaleX, float ScaleY, float Angle) {
  const Members::GuardedCall call(*m, "BeginSpace", {NewX, NewY, ScaleX, ScaleY, Angle});
  if (!call.Valid()) return;
  m->PushGraphicsState();
  m->AddToContent("q");
  if (NewX != 0 || NewY != 0 || ScaleX != 1 || ScaleY != 1)
    m->AddToContent(Members::Num{ScaleX}, " 0 0 ", Members::Num{ScaleY}, " ", Members::Coord{NewX}, " ",
                    Members::Coord{NewY}, " cm");
  if (Angle != 0) AxisRotation(Angle);
  SetXY(0, 0);
}

// Closes the innermost open space. Without one nothing is written: an
// unmatched Q would pop a graphics state the page never saved.
void ksPDF::EndSpace() {
  if (m->GraphicsStateStack.empty()) return;
  m->AddToContent("Q");
  m->PopGraphicsState();
}

void ksPDF::AxisRotation(float Angle) {
  const Members::GuardedCall call(*m, "AxisRotation", {Angle});
  if (!call.Valid()) return;
  if (std::fmod(std::nearbyint(Angle), 360.0f) == 0) return;
  const float a = Angle * 0.0174532925199433f;
  const float cosA = std::cos(a), sinA = std::sin(a);
  using Num = Members::Num;
  m->AddToContent(Num{cosA}, " ", Num{-sinA}, " ", Num{sinA}, " ", Num{cosA}, " 0 0 cm");
}

void ksPDF::Members::PushGraphicsState() {
  GraphicsStateStack.push_back({ScaleFactor, CurrentX, CurrentY, FillColor, FillColorUnset, LineColor, LineColorUnset,
                                TextColor, TextColorUnset, LineWidth, CurrentFamily, CurrentFontSize, CurrentStyle,
                                CurrentEncoding, CurrentFont});
}

// Restores the saved state and writes its colours and line width again; the
// font in force when the space was opened is selected again.
void ksPDF::Members::PopGraphicsState() {
  if (GraphicsStateStack.empty()) return;
  const SavedGraphicsState s = GraphicsStateStack.back();
  GraphicsStateStack.pop_back();
  CurrentX = s.CurrentX;
  CurrentY = s.CurrentY;
  ScaleFactor = s.ScaleFactor;
  LineColor = s.LineColor;
  LineColorUnset = s.LineColorUnset;
  StrokeColorOp(LineColor);
  FillColor = s.FillColor;
  FillColorUnset = s.FillColorUnset;
  FillColorOp(FillColor);
  TextColor = s.TextColor;
  TextColorUnset = s.TextColorUnset;
  WriteLineWidth(s.LineWidth);
  if (s.Font != 0) {
    SelectFont(s.FontFamily, s.FontSize, s.FontStyle, s.Encoding);
  } else {
    CurrentFamily = s.FontFamily;
    CurrentFontSize = s.FontSize;
    CurrentStyle = s.FontStyle;
    CurrentEncoding = s.Encoding;
    CurrentFont = 0;
    CurrentFontKey.clear();
  }
}

}  // namespace pdf
