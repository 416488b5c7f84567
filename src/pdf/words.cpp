/*
 * Small byte-wise helpers that edit, split and capitalise text.
 */
#include "words.h"

namespace pdf {

void CollapseSpaces(std::string& text) {
  // Searching again from i catches longer runs: three spaces become two, then one.
  for (auto i = text.find("  "); i != std::string::npos; i = text.find("  ", i)) text.erase(i, 1);
}

void ReplaceText(std::string& text, std::string_view find, std::string_view replacement) {
  // An empty pattern would match everywhere and never end.
  if (find.empty()) return;
  // Going on after the replacement lets "a" become "aa" without looping.
  for (auto i = text.find(find); i != std::string::npos; i = text.find(find, i + replacement.size()))
    text.replace(i, find.size(), replacement);
}

std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter) {
  if (text.empty() || delimiter.empty()) return {std::string(text)};
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (auto at = text.find(delimiter); at != std::string_view::npos; at = text.find(delimiter, from)) {
    pieces.emplace_back(text.substr(from, at - from));
    from = at + delimiter.size();
  }
  // The rest is added even when empty: "a," gives "a" and "".
  pieces.emplace_back(text.substr(from));
  return pieces;
}

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace pdf
