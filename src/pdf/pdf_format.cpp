#include "pdf_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// The two digits of each number below 100.
constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* WritePair(char* out, unsigned n) {
  std::memcpy(out, digitPairs + 2 * n, 2);
  return out + 2;
}

// Thousandths below 10^7 as a decimal number, the fraction without trailing
// zeros; the sign before them unless they are zero.
char* WriteThousandths(char* out, unsigned long magnitude, bool negative) {
  if (negative && magnitude != 0) *out++ = '-';
  const auto whole = static_cast<unsigned>(magnitude / 1000), fraction = static_cast<unsigned>(magnitude % 1000);
  if (whole >= 1000) out = WritePair(out, whole / 100);
  else if (whole >= 100) *out++ = static_cast<char>('0' + whole / 100);
  if (whole >= 10) out = WritePair(out, whole % 100);
  else *out++ = static_cast<char>('0' + whole);
  if (fraction == 0) return out;
  *out++ = '.';
  *out++ = static_cast<char>('0' + fraction / 100);
  const unsigned hundredths = fraction % 100;
  if (hundredths == 0) return out;
  WritePair(out, hundredths);
  return out + (hundredths % 10 != 0 ? 2 : 1);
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
// from the integer (a positive value's truncation is its floor).
char* WriteNum(char* out, float value) {
  const double scaled = std::fabs(static_cast<double>(value)) * 1000.0 + 0.5;
  if (scaled < 1e7) return WriteThousandths(out, static_cast<unsigned long>(scaled), value < 0);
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
