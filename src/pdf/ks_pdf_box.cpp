#include "box_layout.h"
#include "ks_pdf_private.h"

namespace pdf {

// The baseline of a box's first line, in points from the page top: lines
// hang from the inner top, sit on the inner bottom or are centred between.
float ksPDF::Members::FirstBaseline(float y, float F, float m, float lines, int32_t Align) const {
  const float t = y + BoxPadding.Top / ScaleFactor;
  float u = ScaleFactor * t + m;
  if (Align & alignMiddle) u = ScaleFactor * (t + F / 2) + m / 2 * (2 - lines);
  else if (Align & alignBottom) u = ScaleFactor * (t + F) - m * (lines - 1);
  const float descent = CurrentFont > 0 ? FontTable[CurrentFont - 1].Descent : 0;
  return u + CurrentFontSize * descent / 1000;
}

// Wraps the text into the box at (x, y), Width × Height (0: to the page's
// right edge, and as high as the text needs). Options 1 draws no frame, any
// other value is the frame's path style.
std::string ksPDF::DrawTextBox(float x, float y, float Width, float Height, std::string_view Text, int32_t Align,
                               int32_t Options) {
  const Members::GuardedCall call(*m, "DrawTextBox", {x, y, Width, Height});
  if (!call.Valid()) return "";
  const float f = m->ScaleFactor;
  if (Width == 0) Width = m->PageWidth / f - x;
  const float L = x + m->BoxPadding.Left / f;
  const float B = Width - (m->BoxPadding.Left + m->BoxPadding.Right) / f;
  const float F = (Height != 0 ? Height : m->PageHeight / f - y) - (m->BoxPadding.Top + m->BoxPadding.Bottom) / f;
  const float indent = m->BoxIndent / f;
  const float advance = f * m->TextHeight() * m->LineSpacing;
  if (Text.empty()) {
    SetXY(x, Options == withoutFrame ? y : y + Height);
    return "";
  }
  const BoxRules rules{B, indent, m->TextWidth(" "), (Align & (fit | fitAlways)) != 0, (Align & justify) != 0, advance, F * f};
  const BoxLayout layout = LayoutBox(Text, rules, [this](std::string_view word) { return m->TextWidth(word); });
  const auto lines = static_cast<float>(layout.Lines.size());
  if (Height == 0) Height = (m->BoxPadding.Top + m->BoxPadding.Bottom + advance * lines) / f;
  if (Options != withoutFrame) DrawRect(x, y, Width, Height, Options, m->BoxBorderMask, m->BoxRadius);
  const float firstBaseline = m->FirstBaseline(y, F, advance, lines, Align);
  for (std::size_t k = 0; k < layout.Lines.size(); ++k) {
    const BoxLine& line = layout.Lines[k];
    const int32_t align = line.LastOfParagraph && (Align & justify) ? 1 : Align;
    m->EmitTextLine(L, (firstBaseline + k * advance) / f, B, line.Text, line.FirstOfParagraph ? indent : 0, align);
  }
  SetXY(x, Options == withoutFrame ? y + lines * advance / f : y + Height);
  return layout.Rest;
}

}  // namespace pdf
