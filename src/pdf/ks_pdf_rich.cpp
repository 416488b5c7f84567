#include <algorithm>

#include "box_layout.h"
#include "colors.h"
#include "ks_pdf_private.h"
#include "words.h"

namespace pdf {

namespace {

constexpr std::size_t maxTags = 255;
constexpr int32_t fillWithoutStroke = 5;

}  // namespace

// A colour that cannot be read is stored empty: the tag then inherits it.
void ksPDF::SetTextTag(std::string_view TagName, std::string_view FontFamily, float FontSize, int32_t FontStyle,
                       int32_t Encoding, std::string_view FontColor, std::string_view BackColor) {
  const Members::GuardedCall call(*m, "SetTextTag", {FontSize});
  if (!call.Valid()) return;
  std::vector<TextTag>& tags = m->TagTable;
  if (TagName.empty()) {
    if (!tags.empty()) ++m->TagTableVersion;
    tags.clear();
    return;
  }
  TextTag defined{std::string(TagName),
                  std::string(FontFamily),
                  FontStyle,
                  FontSize,
                  Encoding,
                  ParseColor(FontColor).value_or(""),
                  ParseColor(BackColor).value_or("")};
  auto tag = std::find_if(tags.begin(), tags.end(), [&](const TextTag& t) { return t.Name == TagName; });
  // A tag defined again as it was (every receipt defines its tags) keeps
  // the layouts made with it.
  if (tag != tags.end() && *tag == defined) return;
  if (tag == tags.end()) {
    if (tags.size() == maxTags) return;
    tag = tags.insert(tags.end(), TextTag{});
  }
  *tag = std::move(defined);
  ++m->TagTableVersion;
}

// Each defined tag becomes code 1 (opening) or 2 (closing) followed by the
// character of its number; anything else in angle brackets stays text. The
// codes 1 and 2 of the text itself (from the database, from an import) are
// dropped first, so that every code the layout meets is one written here.
std::string ksPDF::Members::EncodeTags(std::string_view text) const {
  std::string encoded(text);
  std::erase_if(encoded, [](char c) { return c == openTag || c == closeTag; });
  for (std::size_t n = 0; n < TagTable.size(); ++n) {
    const char number = static_cast<char>(n + 1);
    ReplaceText(encoded, "<" + TagTable[n].Name + ">", std::string{openTag, number});
    ReplaceText(encoded, "</" + TagTable[n].Name + ">", std::string{closeTag, number});
  }
  return encoded;
}

void ksPDF::Members::SelectTagFont(const TagState& state) {
  if (state.Font == 0 && state.FontFamily.empty()) return;
  SelectFont(state.FontFamily, state.FontSize, state.FontStyle, state.Encoding);
}

// Adds a run to the last line; the line takes the metrics of its run with the
// largest advance, and only lines after the first get the line spacing.
void ksPDF::Members::AddRichRun(std::vector<RichLine>& lines, std::string text, const TagState& state) {
  RichLine& line = lines.back();
  RichRun run;
  run.Width = TextRunWidth(text, state.Font, state.FontSize);
  run.Text = std::move(text);
  run.State = state;
  line.Width += run.Width;
  // A line holds a few words: room for them at once, not copies at each.
  if (line.Runs.empty()) line.Runs.reserve(16);
  if (state.Font > 0) {
    const FontRecord& font = FontTable[state.Font - 1];
    const float spacing = lines.size() > 1 ? LineSpacing : 1;
    const float advance = spacing * state.FontSize * font.LineHeight / 1000 / ScaleFactor;
    const float descent = state.FontSize * font.Descent / 1000 / ScaleFactor;
    if (advance > line.Ascent - line.Descent) {
      line.Descent = descent;
      line.Ascent = advance + descent;
    }
  }
  line.Runs.push_back(std::move(run));
}

TagState ksPDF::Members::RichBase() const {
  return {CurrentFamily, CurrentStyle, CurrentEncoding, CurrentFontSize, CurrentFont, TextColorUnset ? "" : TextColor,
          FillColorUnset ? "" : FillColor};
}

const std::vector<RichLine>& ksPDF::Members::LayoutRichText(std::string_view Text, const TagState& base, float B,
                                                            float indent, float& total) {
  RichLayoutKey key{std::string(Text), base,         B,           indent,           LineSpacing,
                    ScaleFactor,       CharSpacing, WordSpacing, HorizontalScaling, TagTableVersion};
  auto found = RichLayoutsDone.find(key);
  if (found != RichLayoutsDone.end()) {
    RestoreFont(found->second.FontAfter, found->second.FontKeyAfter);
  } else {
    std::string text(Text);
    const bool continued = text.front() == continuation;
    if (continued) text.erase(0, 1);
    ReplaceText(text, "\r\n", "\r");
    RichLayout layout;
    layout.Lines = LayoutRich(EncodeTags(text), base, continued, B, indent, layout.Total);
    layout.FontAfter = {CurrentFamily, CurrentStyle, CurrentEncoding, CurrentFontSize, CurrentFont, "", ""};
    layout.FontKeyAfter = CurrentFontKey;
    if (RichLayoutsDone.size() >= richLayoutsKept) RichLayoutsDone.clear();
    found = RichLayoutsDone.emplace(std::move(key), std::move(layout)).first;
  }
  total += found->second.Total;
  return found->second.Lines;
}

void ksPDF::Members::RestoreFont(const TagState& font, const std::string& key) {
  CurrentFamily = font.FontFamily;
  CurrentStyle = font.FontStyle;
  CurrentEncoding = font.Encoding;
  CurrentFontSize = font.FontSize;
  CurrentFont = font.Font;
  CurrentFontKey = key;
}

void ksPDF::DrawTextRich(float x, float y, float Width, float Height, std::string_view Text, int32_t Align,
                         int32_t Options) {
  const Members::GuardedCall call(*m, "DrawTextRich", {x, y, Width, Height});
  if (!call.Valid() || Text.find_first_not_of(' ') == std::string_view::npos) return;
  const float f = m->ScaleFactor;
  if (Width == 0) Width = m->PageWidth / f - x;
  const Members::BoxGeometry box{
      x + m->BoxPadding.Left / f, Width - (m->BoxPadding.Left + m->BoxPadding.Right) / f, y + m->BoxPadding.Top / f,
      (Height != 0 ? Height : m->PageHeight / f - y) - (m->BoxPadding.Top + m->BoxPadding.Bottom) / f,
      m->BoxIndent / f};
  const TagState base = m->RichBase();
  float total = 0;
  const std::vector<RichLine>& lines = m->LayoutRichText(Text, base, box.B, box.Indent, total);
  const float boxHeight = Height != 0 ? Height : total + (m->BoxPadding.Top + m->BoxPadding.Bottom) / f;
  if (Options != withoutFrame) DrawRect(x, y, Width, boxHeight, Options, m->BoxBorderMask, m->BoxRadius);
  m->SelectTagFont(base);
  m->TextColor = base.FontColor;
  m->DrawRichLines(lines, box, total, Align);
  SetXY(x, Options == withoutFrame ? m->CurrentY / f : y + boxHeight);
  m->SelectTagFont(base);
  m->TextColor = base.FontColor;
  m->FillColorOp(base.BackColor);
}

float ksPDF::GetTextRichHeight(float Width, std::string_view Text) {
  const Members::GuardedCall call(*m, "GetTextRichHeight", {Width});
  if (!call.Valid() || Text.find_first_not_of(' ') == std::string_view::npos) return 0;
  const float f = m->ScaleFactor;
  const TagState base = m->RichBase();
  float total = 0;
  const std::vector<RichLine>& lines = m->LayoutRichText(
      Text, base, Width - (m->BoxPadding.Left + m->BoxPadding.Right) / f, m->BoxIndent / f, total);
  m->SelectTagFont(base);
  // As DrawRichLines moves down: each line's ascent, then its descent.
  float height = m->BoxPadding.Top / f;
  for (const RichLine& line : lines) height += line.Ascent - line.Descent;
  return height;
}

void ksPDF::Members::DrawRichLines(const std::vector<RichLine>& lines, const BoxGeometry& box, float total,
                                   int32_t Align) {
  const float offset = (Align & alignMiddle) ? (box.F - total) / 2 : (Align & alignBottom) ? box.F - total : 0;
  CurrentY = ScaleFactor * (box.T + offset);
  for (const RichLine& line : lines) {
    CurrentY += ScaleFactor * line.Ascent;
    if (CurrentY > ScaleFactor * (box.T + box.F + line.Descent)) return;
    const float free = box.B - line.Width;
    float X = box.L + ((Align & alignRight) ? free : (Align & alignCentre) ? free / 2 : 0);
    const bool justified = (Align & justify) && !(Align & (alignRight | alignCentre));
    const float extra = justified && !line.EndsParagraph && line.Spaces > 0 ? free / line.Spaces : 0;
    if (line.Indented) X += box.Indent;
    CurrentX = ScaleFactor * X;
    for (const RichRun& run : line.Runs) DrawRun(run, run.SpaceWidth > 0 ? extra : 0);
    CurrentY -= ScaleFactor * line.Descent;
  }
}

// A run over its background rectangle, from a quarter of the line height
// below the baseline to three quarters above it.
void ksPDF::Members::DrawRun(const RichRun& run, float extra) {
  SelectTagFont(run.State);
  if (!run.State.BackColor.empty()) {
    FillColorOp(run.State.BackColor);
    const float width = run.Width + extra - (run.TrailingSpace ? run.SpaceWidth : 0);
    const float y = CurrentY / ScaleFactor, height = TextHeight();
    AddToContent(Num{CurrentX}, " ", Coord{y + height / 4}, " ", Coord{width}, " ", Coord{-height}, " re");
    PaintPath(fillWithoutStroke);
  }
  TextColor = run.State.FontColor;
  EmitTextLine(CurrentX / ScaleFactor, CurrentY / ScaleFactor, 0, run.Text, 0, 1);
  CurrentX += ScaleFactor * extra;
}

}  // namespace pdf
