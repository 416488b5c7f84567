/*
 * Breaks a text into the lines of a box and keeps aside what does not fit. LayoutBox notes and
 * removes a leading code 0, cuts the prepared text into paragraphs and hands them to a
 * BoxLayouter, which fills lines word by word until the height is used up. The rest comes back in
 * a form that LayoutBox accepts as the text of a following box.
 */
#include "box_layout.h"

#include "words.h"

namespace pdf {

namespace {

// Code 0 first marks a text that continues a paragraph begun in another box.

// CR LF becomes CR and an empty line holds one space, so that it takes a line.
std::string PrepareText(std::string text, bool justify) {
  if (justify) CollapseSpaces(text);
  ReplaceText(text, "\r\n", "\r");
  // The search resumes at i, so a run is opened pair by pair: three CRs become CR, space, CR,
  // space, CR.
  for (auto i = text.find("\r\r"); i != std::string::npos; i = text.find("\r\r", i)) text.insert(i + 1, " ");
  if (text == "\r") text = "\r ";
  return text;
}

std::string Join(const std::vector<std::string>& words, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
  return text;
}

// Good for one Layout call, since the result is moved out. The rules and the measure are held by
// reference and must outlive it.
class BoxLayouter {
 public:
  BoxLayouter(const BoxRules& rules, const std::function<float(std::string_view)>& measure)
      : rules_(rules), measure_(measure) {}

  BoxLayout Layout(const std::vector<std::string>& paragraphs, bool continued) {
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
      if (!LayoutParagraph(paragraphs, p, continued && p == 0)) break;
    }
    return std::move(layout_);
  }

 private:
  // False when the box is full and the rest has been kept aside.
  bool LayoutParagraph(const std::vector<std::string>& paragraphs, std::size_t p, bool continued) {
    const std::vector<std::string> words = SplitText(paragraphs[p], " ");
    std::vector<float> widths;
    for (const std::string& word : words) widths.push_back(measure_(word));
    for (std::size_t i = 0; i < words.size();) {
      const bool first = i == 0 && !continued;
      const float lead = first ? rules_.Indent : 0;
      // The first word is taken without a test, so a word wider than the box still gets a line and
      // i advances.
      std::string line = words[i];
      float sum = widths[i];
      std::size_t j = i + 1;
      for (int k = 0; j < words.size(); ++j, ++k) {
        // With Width 100, Indent 10, Space 5 and words of 30 each, an indented line takes two
        // words (75) but not a third (110); a line without indent takes three (100).
        const bool fits = rules_.Width >= lead + sum + (k + 1) * rules_.Space + widths[j];
        if (!rules_.OneLinePerParagraph && !fits) break;
        line += " " + words[j];
        sum += widths[j];
      }
      layout_.Lines.push_back({std::move(line), first, j == words.size()});
      i = j;
      const bool more = i < words.size() || p + 1 < paragraphs.size();
      // Tests whether one more line would fit, and only while text remains: with Advance 12 and
      // UsableHeight 30 it stops after two lines, as 36 exceeds 30.
      if (more && (layout_.Lines.size() + 1) * rules_.Advance > rules_.UsableHeight) {
        KeepRest(paragraphs, p, words, i);
        return false;
      }
    }
    return true;
  }

  void KeepRest(const std::vector<std::string>& paragraphs, std::size_t p, const std::vector<std::string>& words,
                std::size_t from) {
    std::string& rest = layout_.Rest;
    // Code 0 goes in only when paragraph p itself was cut; otherwise the rest begins with a fresh
    // paragraph.
    if (from < words.size()) rest = continuation + Join(words, from);
    for (std::size_t q = p + 1; q < paragraphs.size(); ++q) {
      if (!rest.empty()) rest += "\r\n";
      rest += paragraphs[q];
    }
  }

  const BoxRules& rules_;
  const std::function<float(std::string_view)>& measure_;
  BoxLayout layout_;
};

}  // namespace

BoxLayout LayoutBox(std::string_view text, const BoxRules& rules, const std::function<float(std::string_view)>& measure) {
  const bool continued = !text.empty() && text.front() == continuation;
  if (continued) text.remove_prefix(1);
  const std::vector<std::string> paragraphs = SplitText(PrepareText(std::string(text), rules.Justify), "\r");
  return BoxLayouter(rules, measure).Layout(paragraphs, continued);
}

}  // namespace pdf
