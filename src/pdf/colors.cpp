/*
 * Parses a caller's colour string by its first character and returns the operands for the page, or
 * nullopt if the string is refused. Hexadecimal, percentage and component strings are computed,
 * while a name is looked up in a table of finished results. The numeric forms share LeadingNumber,
 * which gives 0 for text that is no number, so their refusals come from the check for finite
 * values.
 */
#include "colors.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "pdf_format.h"
#include "words.h"

namespace pdf {

namespace {

// The lookup is an exact comparison after upper-casing, so name must be in capitals; form goes to
// the caller unchanged.
struct NamedColor {
  std::string_view name;
  std::string_view form;
};

constexpr NamedColor namedColors[] = {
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
float LeadingNumber(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  // A leading plus would make from_chars fail and leave 0. Parsing stops at the first character
  // that does not belong: "+7.5 x" gives 7.5, and the fixed format reads "2e5" as 2.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return static_cast<float>(value);
}

std::optional<std::string> Hexadecimal(std::string_view color) {
  const std::string_view digits = color.substr(1, 6);
  // The empty case is tested apart because all_of is true for no digits. Characters after the
  // sixth digit are neither checked nor passed on.
  const bool valid = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](unsigned char c) {
    return std::isxdigit(c);
  });
  if (!valid) return std::nullopt;
  return "#" + FormatHexColor(color.substr(0, 7));
}

std::optional<std::string> PercentBlack(std::string_view color) {
  const float black = LeadingNumber(color.substr(1));
  if (!std::isfinite(black)) return std::nullopt;
  // The scale is turned round, from share of black to lightness: "%100" gives 0 and "%40" gives
  // 0.6.
  return "%" + FormatNum((100 - black) / 100);
}

// A component too large for a number of the page gives no colour.
std::optional<std::string> Components(std::string_view color) {
  std::string text(color.substr(1));
  // Decimal commas become points before the split, which is possible because components are
  // separated by semicolons.
  std::replace(text.begin(), text.end(), ',', '.');
  std::vector<float> values;
  for (std::size_t from = 0;;) {
    const std::size_t to = text.find(';', from);
    values.push_back(LeadingNumber(std::string_view(text).substr(from, to - from)));
    // One value that is not finite refuses the whole colour, whatever the others are.
    if (!std::isfinite(values.back())) return std::nullopt;
    if (to == std::string::npos) break;
    from = to + 1;
  }
  // The count of values decides the colour space: "@100;0;25;0" has four and gives 1, 0, 0.25 and
  // 0.
  if (values.size() == 4)
    return "@" + FormatNum(values[0] / 100) + " " + FormatNum(values[1] / 100) + " " + FormatNum(values[2] / 100) +
           " " + FormatNum(values[3] / 100);
  // With three values the scale is 255, so "@51;0;255" gives 0.2, 0 and 1.
  if (values.size() == 3)
    return "#" + FormatNum(values[0] / 255) + " " + FormatNum(values[1] / 255) + " " + FormatNum(values[2] / 255);
  // Reached with one, two or more than four components; the caller gets the unset colour.
  return "";
}

std::optional<std::string> Named(std::string_view color) {
  // Text from the first bar on is dropped and outer blanks are trimmed, but inner blanks stay, so
  // "light blue" does not match LIGHTBLUE.
  std::string name(color.substr(0, color.find('|')));
  name.erase(0, name.find_first_not_of(' '));
  name.erase(name.find_last_not_of(' ') + 1);
  name = UpperCase(std::move(name));
  for (const NamedColor& entry : namedColors)
    if (entry.name == name) return std::string(entry.form);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ParseColor(std::string_view color) {
  if (color.empty()) return std::string();
  switch (color.front()) {
    case '#': return Hexadecimal(color);
    case '%': return PercentBlack(color);
    case '@': return Components(color);
    // A blank before "#", "%" or "@" also leads here, and the string is then refused as an unknown
    // name.
    default: return Named(color);
  }
}

}  // namespace pdf
