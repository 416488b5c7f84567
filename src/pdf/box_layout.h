#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// The first character of the text a box leaves over: the paragraph it
// begins was broken by the box's end.
constexpr char continuation = '\0';

// The lines of a text box: the text cut into paragraphs at CR and into words
// at spaces, words joined while they fit, never split.
struct BoxLine {
  std::string Text;
  bool FirstOfParagraph;
  bool LastOfParagraph;
};

struct BoxLayout {
  std::vector<BoxLine> Lines;
  // What did not fit: code 0 first when it continues a paragraph.
  std::string Rest;
};

struct BoxRules {
  float Width;         // inner width, user units
  float Indent;        // first-line indentation, user units
  float Space;         // width of a space
  bool OneLinePerParagraph;
  bool Justify;
  float Advance;       // line advance, points
  float UsableHeight;  // inner height, points
};

BoxLayout LayoutBox(std::string_view text, const BoxRules& rules, const std::function<float(std::string_view)>& measure);

}  // namespace pdf
