/*
 * Maps a requested font to one of five standard families and fills a font record with its names
 * and measurements. The family chosen by NormalizeFamily indexes the name and vertical tables
 * directly, so their rows must keep the order of StandardFamily. Style and character set become
 * small indices that pick a width table. LoadMetrics takes the character set from the record
 * itself, so Encoding must be set before the call.
 */
#include "font_metrics.h"

#include <algorithm>
#include <array>

#include "metriche_font_tabelle.h"
#include "words.h"

namespace pdf {

namespace {

constexpr int32_t bold = 1;
constexpr int32_t italic = 2;

struct VerticalMetrics {
  int16_t lineHeight;
  int32_t descent;
};

constexpr std::array<VerticalMetrics, 5> verticalMetrics = {{
    {1221, -221},  // Arial
    {1107, -216},  // TimesNewRoman
    {1133, -300},  // CourierNew
    {1225, -220},  // Symbol
    {1221, -221},  // ZapfDingbats
}};

constexpr std::array<int16_t, 256> CourierWidths() {
  std::array<int16_t, 256> widths{};
  widths.fill(600);
  return widths;
}
// Every code has the same width in this family, so one table serves all styles and character sets.
// It has static lifetime because records keep a bare pointer to it.
constexpr std::array<int16_t, 256> courierWidths = CourierWidths();

// Position of the Windows character set's code page in the generated tables.
int CodePageIndex(int32_t encoding) {
  switch (encoding) {
    case 238: return 1;  // Central European, 1250
    case 204: return 2;  // Cyrillic, 1251
    case 161: return 3;  // Greek, 1253
    case 162: return 4;  // Turkish, 1254
    case 186: return 5;  // Baltic, 1257
    default: return 0;   // Western, 1252
  }
}

// Bold and italic combine by addition: style 3 gives 1 + 2 = 3, the bold italic entry. Other bits
// of the style are ignored, so the result stays within 0 to 3.
int StyleIndex(int32_t style) {
  return ((style & bold) ? 1 : 0) + ((style & italic) ? 2 : 0);
}

const char* StyleSuffix(int32_t style) {
  static constexpr const char* suffixes[] = {"", ",Bold", ",Italic", ",BoldItalic"};
  return suffixes[StyleIndex(style)];
}

}  // namespace

StandardFamily NormalizeFamily(std::string_view family) {
  std::string name;
  for (char c : family)
    if (c != ' ') name += c;
  name = UpperCase(std::move(name));
  if (name == "TIMES" || name == "TIMESNEWROMAN") return StandardFamily::TimesNewRoman;
  if (name == "COURIER" || name == "COURIERNEW") return StandardFamily::CourierNew;
  if (name == "SYMBOL") return StandardFamily::Symbol;
  if (name == "ZAPFDINGBATS") return StandardFamily::ZapfDingbats;
  return StandardFamily::Arial;
}

const char* BaseName(StandardFamily family) {
  static constexpr const char* names[] = {"Arial", "TimesNewRoman", "CourierNew", "Symbol", "ZapfDingbats"};
  return names[static_cast<int>(family)];
}

bool WithoutStyles(StandardFamily family) {
  return family == StandardFamily::Symbol || family == StandardFamily::ZapfDingbats;
}

std::string FontKey(StandardFamily family, int32_t style, int32_t encoding) {
  // Style and character set are dropped here, so Symbol asked for in bold with 204 still gives the
  // key Symbol.
  if (WithoutStyles(family)) return BaseName(family);
  std::string key = std::string(BaseName(family)) + StyleSuffix(style);
  if (encoding != 0) key += "-" + std::to_string(encoding);
  return key;
}

void LoadMetrics(FontRecord& record, StandardFamily family, int32_t style) {
  const auto& vertical = verticalMetrics[static_cast<int>(family)];
  record.LineHeight = vertical.lineHeight;
  record.Descent = vertical.descent;
  record.BaseFont = BaseName(family);
  if (!WithoutStyles(family)) record.BaseFont += StyleSuffix(style);
  const int s = StyleIndex(style);
  const int cp = CodePageIndex(record.Encoding);
  // The record only borrows these tables and must not free them.
  switch (family) {
    case StandardFamily::Arial: record.Widths = kLarghezzeArial[s][cp]; break;
    case StandardFamily::TimesNewRoman: record.Widths = kLarghezzeTimes[s][cp]; break;
    case StandardFamily::CourierNew: record.Widths = courierWidths.data(); break;
    case StandardFamily::Symbol: record.Widths = kLarghezzeSymbol; break;
    case StandardFamily::ZapfDingbats: record.Widths = kLarghezzeZapfDingbats; break;
  }
  record.Key = UpperCase(record.BaseFont);
}

std::string CharsetDifferences(int32_t encoding) {
  return kDifferenze[CodePageIndex(encoding)];
}

}  // namespace pdf
