#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How numbers and strings are spelled inside a PDF file: at most three
// decimals, "." as decimal point whatever the locale, literal strings escaped.
namespace pdf {

float RoundToPrecision(float value);
std::string FormatNum(float value);
// Room enough for any number FormatNum spells.
constexpr std::size_t numberRoom = 48;
// Writes FormatNum's spelling at out, which has numberRoom characters of
// room, with no allocation; returns the end of what it wrote.
char* WriteNum(char* out, float value);
// FormatNum's spelling appended to a text.
void AppendNum(std::string& out, float value);
std::string FormatByteFraction(int byte);
std::string FormatHexColor(std::string_view color);
std::string EscapeString(std::string_view text);
// Writes EscapeString's result at out, which has room for twice the text;
// returns its end.
char* WriteEscaped(char* out, std::string_view text);
std::string PdfString(std::string_view text);

}  // namespace pdf
