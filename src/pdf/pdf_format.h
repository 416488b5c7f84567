#pragma once

#include <string>
#include <string_view>

// How numbers and strings are spelled inside a PDF file: at most three
// decimals, "." as decimal point whatever the locale, literal strings escaped.
namespace pdf {

float RoundToPrecision(float value);
std::string FormatNum(float value);
std::string FormatByteFraction(int byte);
std::string FormatHexColor(std::string_view color);
std::string EscapeString(std::string_view text);
std::string PdfString(std::string_view text);

}  // namespace pdf
