/*
 * Small in-place and splitting operations on text, all built on repeated searches.
 */
#include "parole.h"

namespace pdf {

void togliSpaziDoppi(std::string& testo) {
  // Searching again from i, not past it, collapses longer runs: three spaces become two, then one.
  for (auto i = testo.find("  "); i != std::string::npos; i = testo.find("  ", i)) testo.erase(i, 1);
}

void ReplaceText(std::string& testo, std::string_view trova, std::string_view sostituto) {
  if (trova.empty()) return;
  // Resuming after the inserted text keeps it from being matched again, so replacing "a" by "aa"
  // ends.
  for (auto i = testo.find(trova); i != std::string::npos; i = testo.find(trova, i + sostituto.size()))
    testo.replace(i, trova.size(), sostituto);
}

std::vector<std::string> SplitText(std::string_view testo, std::string_view delimitatore) {
  if (testo.empty() || delimitatore.empty()) return {std::string(testo)};
  std::vector<std::string> pezzi;
  std::size_t da = 0;
  for (auto a = testo.find(delimitatore); a != std::string_view::npos; a = testo.find(delimitatore, da)) {
    pezzi.emplace_back(testo.substr(da, a - da));
    da = a + delimitatore.size();
  }
  pezzi.emplace_back(testo.substr(da));
  return pezzi;
}

}  // namespace pdf
