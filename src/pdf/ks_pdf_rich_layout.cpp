#include "ks_pdf_private.h"

namespace pdf {

namespace {

// A full line gives up the space it ends with.
void CloseFullLine(RichLine& line) {
  RichRun& last = line.Runs.back();
  if (last.SpaceWidth <= 0) return;
  last.Text.pop_back();
  last.Width -= last.SpaceWidth;
  line.Width -= last.SpaceWidth;
  last.SpaceWidth = 0;
  --line.Spaces;
}

}  // namespace

// The state inside a tag: what the tag sets, the rest from the enclosing text.
TagState ksPDF::Members::EnterTag(const TagState& outer, const TextTag& tag) {
  TagState state = outer;
  if (!tag.FontFamily.empty()) {
    state.FontFamily = tag.FontFamily;
    state.Encoding = tag.Encoding;
  }
  if (tag.FontSize != 0) state.FontSize = tag.FontSize;
  if (tag.FontStyle != -1) state.FontStyle = outer.FontStyle | tag.FontStyle;
  if (!tag.FontColor.empty()) state.FontColor = tag.FontColor;
  if (!tag.BackColor.empty()) state.BackColor = tag.BackColor;
  SelectFont(state.FontFamily, state.FontSize, state.FontStyle, state.Encoding);
  state.Font = CurrentFont;
  return state;
}

// The last run of the line ends with a space: appended to it, or taken over
// from behind a closing tag.
void ksPDF::Members::AddSpace(RichLine& line, bool takenFromTag) {
  RichRun& run = line.Runs.back();
  run.SpaceWidth = TextRunWidth(" ", run.State.Font, run.State.FontSize);
  run.TrailingSpace = takenFromTag;
  ++line.Spaces;
}

// Lays the tagged text out in lines of runs, one pass over its characters.
// Words are never split; a line is full when the pending word would pass the
// inner width B, and its ending space is then dropped.
std::vector<RichLine> ksPDF::Members::LayoutRich(const std::string& text, const TagState& base, bool continued,
                                                 float B, float indent, float& total) {
  std::vector<RichLine> lines(1);
  lines[0].Width = continued ? 0 : indent;
  lines[0].Indented = !continued;
  std::vector<TagState> states{base};
  std::string word;
  long wordSum = 0;
  float C = 0;
  const auto endWord = [&](bool space, bool takenFromTag) {
    AddRichRun(lines, word + (space ? " " : ""), states.back());
    if (space) AddSpace(lines.back(), takenFromTag);
    word.clear();
    wordSum = 0;
    C = 0;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == openTag && i + 1 < text.size()) {
      const auto number = static_cast<unsigned char>(text[++i]);
      // The table is read only at a tag it holds.
      if (number == 0 || number > TagTable.size()) continue;
      if (!word.empty()) endWord(false, false);
      states.push_back(EnterTag(states.back(), TagTable[number - 1]));
    } else if (c == closeTag && i + 1 < text.size()) {
      ++i;
      if (states.size() == 1) continue;
      endWord(i + 1 < text.size() && text[i + 1] == ' ', true);
      states.pop_back();
    } else if (c == ' ' || c == '\r') {
      if (!word.empty()) endWord(c == ' ', false);
      if (c == '\r') {
        lines.back().EndsParagraph = true;
        total += lines.back().Ascent;
        lines.push_back(RichLine{});
        lines.back().Width = indent;
        lines.back().Indented = true;
      }
    } else {
      // The pending word is measured again after each character, from its
      // running sum of widths.
      const TagState& state = states.back();
      word += c;
      if (state.Font > 0) wordSum += FontTable[state.Font - 1].Widths[static_cast<unsigned char>(c)];
      C = state.Font > 0 ? WidthFromSums(wordSum, 0, static_cast<long>(word.size()), state.FontSize) : 0;
    }
    if (B < lines.back().Width + C && !lines.back().Runs.empty()) {
      CloseFullLine(lines.back());
      total += lines.back().Ascent;
      lines.push_back(RichLine{});
    }
  }
  if (!word.empty()) endWord(false, false);
  if (!lines.back().Runs.empty()) {
    lines.back().EndsParagraph = true;
    total += lines.back().Ascent;
  }
  return lines;
}

}  // namespace pdf
