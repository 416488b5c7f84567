#include <cmath>

#include "formato.h"
#include "ks_pdf.h"
#include "rettangolo.h"

namespace pdf {

namespace {

constexpr int32_t kNoStroke = 1;
constexpr int32_t kClose = 2;
constexpr int32_t kFill = 4;
constexpr int32_t kClip = 128;

// The colour operator chosen by the first character of an internal colour.
const char* operatoreColore(const std::string& colore, bool tratto) {
  return colore[0] == '@' ? (tratto ? " K" : " k") : colore[0] == '%' ? (tratto ? " G" : " g") : (tratto ? " RG" : " rg");
}

// The painting operator of a path style. A style that neither strokes nor
// fills still ends the path with n, so that it does not run into the next.
std::string operatorePittura(int32_t stile) {
  const bool riempi = stile & kFill, traccia = !(stile & kNoStroke), chiudi = stile & kClose;
  std::string op;
  if (riempi) op = !traccia ? "f*" : chiudi ? "b*" : "B*";
  else if (traccia) op = chiudi ? "h S" : "S";
  else op = chiudi ? "h n" : "n";
  return (stile & kClip) ? "W " + op : op;
}

}  // namespace

void ksPDF::FillColorOp(const std::string& colore) {
  FillColorUnset_ = colore.empty();
  if (!colore.empty()) AddToContent(std::string_view(colore).substr(1), operatoreColore(colore, false));
}

void ksPDF::StrokeColorOp(const std::string& colore) {
  LineColorUnset_ = colore.empty();
  if (!colore.empty()) AddToContent(std::string_view(colore).substr(1), operatoreColore(colore, true));
}

void ksPDF::PaintPath(int32_t stile) { AddToContent(operatorePittura(stile)); }

void ksPDF::SetLineWidth(float Width) {
  const Chiamata chiamata(*this, "SetLineWidth", {Width * ScaleFactor_});
  if (!chiamata.valida() || Width < 0) return;
  LineWidth_ = Width * ScaleFactor_;
  AddToContent(FormatNum(LineWidth_), " w");
}

// A rectangle with its top-left corner at (x, y) in the page's top-down
// coordinates: plain, with rounded corners, or stroked on some sides only.
void ksPDF::DrawRect(float x, float y, float xDim, float YDim, int32_t Options, int32_t Border, float Ray) {
  const Chiamata chiamata(*this, "DrawRect", {x, y, xDim, YDim, Ray});
  if (!chiamata.valida()) return;
  const bool quattroLati = (Border & 15) == 15;
  if (Ray <= 0 && quattroLati) {
    AddToContent(FormatCoord(x), " ", FormatCoord(y), " ", FormatCoord(xDim), " ", FormatCoord(YDim), " re");
    PaintPath(Options);
  } else {
    const Rettangolo rettangolo(x, y, xDim, YDim, Border, Ray, [this](float v) { return FormatCoord(v); });
    if (quattroLati || (Options & kFill)) {
      AddToContent(rettangolo.contorno());
      PaintPath(quattroLati ? Options : Options | kNoStroke);
    }
    if (const std::string lati = rettangolo.lati(); !quattroLati && !lati.empty()) AddToContent(lati);
  }
  SetXY(x, y);
}

void ksPDF::BeginSpace(float NewX, float NewY, float ScaleX, float ScaleY, float Angle) {
  const Chiamata chiamata(*this, "BeginSpace", {NewX, NewY, ScaleX, ScaleY, Angle});
  if (!chiamata.valida()) return;
  PushGraphicsState();
  AddToContent("q");
  if (NewX != 0 || NewY != 0 || ScaleX != 1 || ScaleY != 1)
    AddToContent(FormatNum(ScaleX) + " 0 0 " + FormatNum(ScaleY) + " " + FormatCoord(NewX) + " " + FormatCoord(NewY) +
                 " cm");
  if (Angle != 0) AxisRotation(Angle);
  SetXY(0, 0);
}

// Closes the innermost open space. Without one nothing is written: an
// unmatched Q would pop a graphics state the page never saved.
void ksPDF::EndSpace() {
  if (GraphicsStateStack_.empty()) return;
  AddToContent("Q");
  PopGraphicsState();
}

void ksPDF::AxisRotation(float Angle) {
  const Chiamata chiamata(*this, "AxisRotation", {Angle});
  if (!chiamata.valida()) return;
  if (std::fmod(std::nearbyint(Angle), 360.0f) == 0) return;
  const float a = Angle * 0.0174532925199433f;
  const float cosA = std::cos(a), sinA = std::sin(a);
  AddToContent(FormatNum(cosA) + " " + FormatNum(-sinA) + " " + FormatNum(sinA) + " " + FormatNum(cosA) + " 0 0 cm");
}

void ksPDF::PushGraphicsState() {
  GraphicsStateStack_.push_back({ScaleFactor_, CurrentX_, CurrentY_, FillColor_, FillColorUnset_, LineColor_,
                                 LineColorUnset_, TextColor_, TextColorUnset_, LineWidth_, CurrentFamily_,
                                 CurrentFontSize_, CurrentStyle_, CurrentEncoding_, CurrentFont_});
}

// Restores the saved state and writes its colours and line width again; the
// font in force when the space was opened is selected again.
void ksPDF::PopGraphicsState() {
  if (GraphicsStateStack_.empty()) return;
  const SavedGraphicsState s = GraphicsStateStack_.back();
  GraphicsStateStack_.pop_back();
  CurrentX_ = s.CurrentX;
  CurrentY_ = s.CurrentY;
  ScaleFactor_ = s.ScaleFactor;
  LineColor_ = s.LineColor;
  LineColorUnset_ = s.LineColorUnset;
  StrokeColorOp(LineColor_);
  FillColor_ = s.FillColor;
  FillColorUnset_ = s.FillColorUnset;
  FillColorOp(FillColor_);
  TextColor_ = s.TextColor;
  TextColorUnset_ = s.TextColorUnset;
  SetLineWidth(s.LineWidth / ScaleFactor_);
  if (s.Font != 0) {
    SetFont(s.FontFamily, s.FontSize, s.FontStyle, s.Encoding);
  } else {
    CurrentFamily_ = s.FontFamily;
    CurrentFontSize_ = s.FontSize;
    CurrentStyle_ = s.FontStyle;
    CurrentEncoding_ = s.Encoding;
    CurrentFont_ = 0;
    CurrentFontKey_.clear();
  }
}

}  // namespace pdf
