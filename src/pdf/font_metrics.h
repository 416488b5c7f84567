#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pdf {

// One font resource of a document: the standard font it names and the
// metrics with which text in it is measured.
struct FontRecord {
  std::string BaseFont;
  std::string Key;
  std::string ResourceKey;
  const int16_t* Widths = nullptr;
  int16_t LineHeight = 0;
  int32_t Descent = 0;
  int32_t Encoding = 0;
  std::string Differences;
};

enum class StandardFamily { Arial, TimesNewRoman, CourierNew, Symbol, ZapfDingbats };

// Spaces removed, any case: Times, Courier, Helvetica and their Windows names,
// Symbol, ZapfDingbats. Any other family is measured and named as Arial.
StandardFamily NormalizeFamily(std::string_view family);
const char* BaseName(StandardFamily family);
// Symbol and ZapfDingbats: one font whatever the style and character set.
bool WithoutStyles(StandardFamily family);

// The font key of a request, e.g. Arial,Bold or TimesNewRoman,BoldItalic-238.
std::string FontKey(StandardFamily family, int32_t style, int32_t encoding);

// BaseFont, Key, Widths, LineHeight and Descent of the family and style.
void LoadMetrics(FontRecord& record, StandardFamily family, int32_t style);
std::string CharsetDifferences(int32_t encoding);

}  // namespace pdf
