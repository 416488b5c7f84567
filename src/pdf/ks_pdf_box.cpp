#include "impaginazione_box.h"
#include "ks_pdf.h"

namespace pdf {

namespace {
constexpr int32_t kBasso = 16, kMezzo = 32, kGiustifica = 64, kAdatta = 128 | 256;
constexpr int32_t kSenzaCornice = 1;
}  // namespace

// The baseline of a box's first line, in points from the page top: lines
// hang from the inner top, sit on the inner bottom or are centred between.
float ksPDF::primaLineaDiBase(float y, float F, float m, float righe, int32_t Align) const {
  const float t = y + BoxPadding_.Top / ScaleFactor_;
  float u = ScaleFactor_ * t + m;
  if (Align & kMezzo) u = ScaleFactor_ * (t + F / 2) + m / 2 * (2 - righe);
  else if (Align & kBasso) u = ScaleFactor_ * (t + F) - m * (righe - 1);
  const float discesa = CurrentFont_ > 0 ? FontTable_[CurrentFont_ - 1].Descent : 0;
  return u + CurrentFontSize_ * discesa / 1000;
}

// Wraps the text into the box at (x, y), Width × Height (0: to the page's
// right edge, and as high as the text needs). Options 1 draws no frame, any
// other value is the frame's path style.
std::string ksPDF::DrawTextBox(float x, float y, float Width, float Height, std::string_view Text, int32_t Align,
                               int32_t Options) {
  const Chiamata chiamata(*this, "DrawTextBox", {x, y, Width, Height});
  if (!chiamata.valida()) return "";
  if (Width == 0) Width = PageWidth_ / ScaleFactor_ - x;
  const float L = x + BoxPadding_.Left / ScaleFactor_;
  const float B = Width - (BoxPadding_.Left + BoxPadding_.Right) / ScaleFactor_;
  const float F = (Height != 0 ? Height : PageHeight_ / ScaleFactor_ - y) -
                  (BoxPadding_.Top + BoxPadding_.Bottom) / ScaleFactor_;
  const float indent = BoxIndent_ / ScaleFactor_;
  const float m = ScaleFactor_ * GetTextHeight() * LineSpacing_;
  if (Text.empty()) {
    SetXY(x, Options == kSenzaCornice ? y : y + Height);
    return "";
  }
  const RegoleBox regole{B, indent, GetTextWidth(" "), (Align & kAdatta) != 0, (Align & kGiustifica) != 0, m,
                         F * ScaleFactor_};
  const Impaginazione impaginazione =
      impaginaBox(Text, regole, [this](std::string_view parola) { return GetTextWidth(parola); });
  const auto righe = static_cast<float>(impaginazione.righe.size());
  if (Height == 0) Height = (BoxPadding_.Top + BoxPadding_.Bottom + m * righe) / ScaleFactor_;
  if (Options != kSenzaCornice) DrawRect(x, y, Width, Height, Options, BoxBorderMask_, BoxRadius_);
  const float primaBase = primaLineaDiBase(y, F, m, righe, Align);
  for (std::size_t k = 0; k < impaginazione.righe.size(); ++k) {
    const RigaBox& riga = impaginazione.righe[k];
    const int32_t allinea = riga.ultimaDelParagrafo && (Align & kGiustifica) ? 1 : Align;
    EmitTextLine(L, (primaBase + k * m) / ScaleFactor_, B, riga.testo, riga.primaDelParagrafo ? indent : 0, allinea);
  }
  SetXY(x, Options == kSenzaCornice ? y + righe * m / ScaleFactor_ : y + Height);
  return impaginazione.resto;
}

}  // namespace pdf
