#pragma once

#include <string>
#include <string_view>

// How numbers and strings are spelled inside a PDF file: at most three
// decimals, "." as decimal point whatever the locale, literal strings escaped.
namespace pdf {

float RoundToPrecision(float valore);
std::string FormatNum(float valore);
std::string FormatByteFraction(int byte);
std::string FormatHexColor(std::string_view colore);
std::string EscapeString(std::string_view testo);
std::string PdfString(std::string_view testo);

}  // namespace pdf
