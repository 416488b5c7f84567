#include "pdf_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace pdf {

namespace {

// Thousandths of the value, rounded half away from zero.
double RoundedThousandths(float value) {
  const double magnitude = std::floor(std::fabs(static_cast<double>(value)) * 1000.0 + 0.5);
  return value < 0 ? -magnitude : magnitude;
}

// The end of a number's text without the trailing zeros of its fraction.
char* DropTrailingZeros(char* start, char* end) {
  if (std::string_view(start, end - start).find('.') == std::string_view::npos) return end;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  return end;
}

int SignificantDigits(std::string_view text) {
  int digits = 0;
  bool started = false;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    started = started || c != '0';
    if (started) ++digits;
  }
  return digits;
}

// Thousandths below 10^7 in magnitude as a decimal number, the fraction
// without trailing zeros.
char* WriteThousandths(char* out, long thousandths) {
  const unsigned long magnitude = thousandths < 0 ? -thousandths : thousandths;
  if (thousandths < 0) *out++ = '-';
  const unsigned long whole = magnitude / 1000;
  const unsigned fraction = magnitude % 1000;
  const int wholeDigits = whole >= 1000 ? 4 : whole >= 100 ? 3 : whole >= 10 ? 2 : 1;
  unsigned long rest = whole;
  for (char* p = out + wholeDigits; p != out; rest /= 10) *--p = static_cast<char>('0' + rest % 10);
  out += wholeDigits;
  if (fraction == 0) return out;
  *out++ = '.';
  *out++ = static_cast<char>('0' + fraction / 100);
  if (fraction % 100 == 0) return out;
  *out++ = static_cast<char>('0' + fraction / 10 % 10);
  if (fraction % 10 != 0) *out++ = static_cast<char>('0' + fraction % 10);
  return out;
}

// Larger values, and those that are not finite, through their shortest
// single-precision form, cut to seven significant digits.
char* WriteLarge(char* out, float value) {
  const float rounded = RoundToPrecision(value);
  char* end = std::to_chars(out, out + numberRoom, rounded, std::chars_format::fixed).ptr;
  if (SignificantDigits(std::string_view(out, end - out)) > 7) {
    const auto wholeDigits = static_cast<int>(std::floor(std::log10(std::fabs(rounded)))) + 1;
    end = std::to_chars(out, out + numberRoom, rounded, std::chars_format::fixed, std::max(0, 7 - wholeDigits)).ptr;
  }
  return DropTrailingZeros(out, end);
}

}  // namespace

float RoundToPrecision(float value) {
  return static_cast<float>(RoundedThousandths(value) / 1000.0);
}

// Below 10,000 the rounded value has at most seven digits, and its shortest
// single-precision form is exactly its thousandths: they are written straight
// from the integer.
char* WriteNum(char* out, float value) {
  const double thousandths = RoundedThousandths(value);
  if (std::fabs(thousandths) < 1e7) return WriteThousandths(out, static_cast<long>(thousandths));
  return WriteLarge(out, value);
}

void AppendNum(std::string& out, float value) {
  char text[numberRoom];
  out.append(text, WriteNum(text, value) - text);
}

std::string FormatNum(float value) {
  std::string text;
  AppendNum(text, value);
  return text;
}

std::string FormatByteFraction(int byte) {
  return FormatNum(static_cast<float>(byte) / 255.0f);
}

// "#" and up to six hexadecimal digits read as one number; its three low bytes are red,
// green and blue.
std::string FormatHexColor(std::string_view color) {
  const std::string_view digits = color.substr(color.empty() ? 0 : 1, 6);
  std::uint32_t rgb = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16);
  return FormatByteFraction((rgb >> 16) & 0xFF) + " " + FormatByteFraction((rgb >> 8) & 0xFF) + " " +
         FormatByteFraction(rgb & 0xFF);
}

char* WriteEscaped(char* out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\\':
      case '(':
      case ')': *out++ = '\\'; *out++ = c; break;
      case '\r': *out++ = '\\'; *out++ = 'r'; break;
      case '\n': *out++ = '\\'; *out++ = 'n'; break;
      default: *out++ = c;
    }
  }
  return out;
}

std::string EscapeString(std::string_view text) {
  std::string escaped(2 * text.size(), '\0');
  escaped.resize(WriteEscaped(escaped.data(), text) - escaped.data());
  return escaped;
}

std::string PdfString(std::string_view text) {
  return "(" + EscapeString(text) + ")";
}

}  // namespace pdf
