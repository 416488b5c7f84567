/*
 * Turns a colour string into the operands of a colour operator, tagged by a first character.
 * ParseColor deals with the empty text and then chooses a parser by the first character, so the
 * parsers can rely on having one. A parser that refuses its input returns nullopt, which is not
 * the same as the empty string, the unset colour.
 */
#include "colori.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "formato.h"

namespace pdf {

namespace {

// nome is compared with an upper-case name, and forma is returned as it is, so it must already
// have the form ParseColor gives.
struct ColoreNominato {
  std::string_view nome;
  std::string_view forma;
};

constexpr ColoreNominato kNomi[] = {
    {"BLACK", "#0 0 0"},          {"GRAY", "#0.502 0.502 0.502"},   {"SILVER", "#0.753 0.753 0.753"},
    {"WHITE", "#1 1 1"},          {"MAROON", "#0.502 0 0"},         {"RED", "#1 0 0"},
    {"PURPLE", "#0.502 0 0.502"}, {"FUCHSIA", "#1 0 1"},            {"MAGENTA", "#1 0 1"},
    {"GREEN", "#0 0.502 0"},      {"LIME", "#0 1 0"},               {"OLIVE", "#0.502 0.502 0"},
    {"YELLOW", "#1 1 0"},         {"NAVY", "#0 0 0.502"},           {"BLUE", "#0 0 1"},
    {"TEAL", "#0 0.502 0.502"},   {"BEIGE", "#0.961 0.961 0.863"},  {"BROWN", "#0.647 0.165 0.165"},
    {"AQUA", "#0 1 1"},           {"CYAN", "#0 1 1"},               {"ORANGE", "#1 0.498 0"},
    {"AZURE", "#0.941 1 1"},      {"GOLD", "#1 0.843 0"},           {"LIGHTBLUE", "#0.678 0.847 0.902"},
    {"LIGHTCYAN", "#0.878 1 1"},  {"LIGHTGREEN", "#0.565 0.933 0.565"}, {"LIGHTPINK", "#1 0.714 0.757"},
    {"LIGHTYELLOW", "#1 1 0.878"}, {"TOMATO", "#1 0.388 0.278"},    {"VIOLET", "#0.933 0.51 0.933"},
    {"PINK", "#1 0.753 0.796"},   {"IVORY", "#1 1 0.941"},          {"DARKGRAY", "#0.663 0.663 0.663"},
    {"DARKCYAN", "#0 0.545 0.545"}, {"DARKBLUE", "#0 0 0.545"},
};

// The leading decimal number of a text, "." as decimal point; 0 when the text
// does not begin with one.
float numeroIniziale(std::string_view testo) {
  const auto inizio = testo.find_first_not_of(' ');
  if (inizio == std::string_view::npos) return 0;
  testo.remove_prefix(inizio);
  // from_chars takes no plus sign, so one is removed first. What follows the number is ignored and
  // exponents are not read: "+12abc" gives 12 and "1e3" gives 1.
  if (!testo.empty() && testo.front() == '+') testo.remove_prefix(1);
  double valore = 0;
  std::from_chars(testo.data(), testo.data() + testo.size(), valore, std::chars_format::fixed);
  return static_cast<float>(valore);
}

std::optional<std::string> esadecimale(std::string_view colore) {
  // At most six digits are checked and passed on; later characters are ignored, and "#" alone is
  // refused.
  const std::string_view cifre = colore.substr(1, 6);
  const bool valide = !cifre.empty() && std::all_of(cifre.begin(), cifre.end(), [](unsigned char c) {
    return std::isxdigit(c);
  });
  if (!valide) return std::nullopt;
  return "#" + FormatHexColor(colore.substr(0, 7));
}

std::optional<std::string> percentualeNero(std::string_view colore) {
  const float nero = numeroIniziale(colore.substr(1));
  // from_chars also accepts inf and nan, which are stopped here.
  if (!std::isfinite(nero)) return std::nullopt;
  // The input counts black and the result counts white: "%25" gives 0.75.
  return "%" + FormatNum((100 - nero) / 100);
}

// A component too large for a number of the page gives no colour.
std::optional<std::string> componenti(std::string_view colore) {
  std::string testo(colore.substr(1));
  std::replace(testo.begin(), testo.end(), ',', '.');
  std::vector<float> valori;
  for (std::size_t da = 0;;) {
    const std::size_t a = testo.find(';', da);
    // For the last piece a is npos, so the piece runs to the end. An empty piece counts as 0:
    // "@1;2;" has three components.
    valori.push_back(numeroIniziale(std::string_view(testo).substr(da, a - da)));
    if (!std::isfinite(valori.back())) return std::nullopt;
    if (a == std::string::npos) break;
    da = a + 1;
  }
  // Four values are percentages: "@0;50;100;0" gives 0, 0.5, 1 and 0.
  if (valori.size() == 4)
    return "@" + FormatNum(valori[0] / 100) + " " + FormatNum(valori[1] / 100) + " " + FormatNum(valori[2] / 100) +
           " " + FormatNum(valori[3] / 100);
  // Three values are divided by 255: "@255;0;127,5" gives 1, 0 and 0.5, the comma having become a
  // point.
  if (valori.size() == 3)
    return "#" + FormatNum(valori[0] / 255) + " " + FormatNum(valori[1] / 255) + " " + FormatNum(valori[2] / 255);
  // Another count of components gives the unset colour, not a refusal.
  return "";
}

std::optional<std::string> nominato(std::string_view colore) {
  // The name ends at the first bar, if there is one: " red |x" is looked up as "RED". A name of
  // blanks becomes empty and matches no entry.
  std::string nome(colore.substr(0, colore.find('|')));
  nome.erase(0, nome.find_first_not_of(' '));
  nome.erase(nome.find_last_not_of(' ') + 1);
  std::transform(nome.begin(), nome.end(), nome.begin(), [](unsigned char c) { return std::toupper(c); });
  for (const ColoreNominato& voce : kNomi)
    if (voce.nome == nome) return std::string(voce.forma);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ParseColor(std::string_view colore) {
  if (colore.empty()) return std::string();
  switch (colore.front()) {
    case '#': return esadecimale(colore);
    case '%': return percentualeNero(colore);
    case '@': return componenti(colore);
    default: return nominato(colore);
  }
}

}  // namespace pdf
