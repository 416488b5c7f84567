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

void DropTrailingZeros(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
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

std::string WriteFixed(float value, int decimals) {
  char buffer[64];
  const auto end = decimals < 0
      ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr
      : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
  return std::string(buffer, end);
}

std::string WriteThousandths(long thousandths) {
  if (thousandths == 0) return "0";
  char buffer[24];
  char* end = buffer + sizeof buffer;
  char* p = end;
  unsigned long magnitude = thousandths < 0 ? -thousandths : thousandths;
  unsigned long fraction = magnitude % 1000;
  if (fraction != 0) {
    int digits = 3;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    for (int i = 0; i < digits; ++i, fraction /= 10) *--p = static_cast<char>('0' + fraction % 10);
    *--p = '.';
  }
  unsigned long whole = magnitude / 1000;
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (thousandths < 0) *--p = '-';
  return std::string(p, end);
}

}  // namespace

float RoundToPrecision(float value) {
  return static_cast<float>(RoundedThousandths(value) / 1000.0);
}

// Below 10,000 the rounded value has at most seven digits, and its shortest
// single-precision form is exactly its thousandths: they are written straight
// from the integer. Larger values go through the single-precision form.
std::string FormatNum(float value) {
  const double thousandths = RoundedThousandths(value);
  if (std::fabs(thousandths) < 1e7) return WriteThousandths(static_cast<long>(thousandths));
  const float rounded = RoundToPrecision(value);
  std::string text = WriteFixed(rounded, -1);
  if (SignificantDigits(text) > 7) {
    const auto wholeDigits = static_cast<int>(std::floor(std::log10(std::fabs(rounded)))) + 1;
    text = WriteFixed(rounded, std::max(0, 7 - wholeDigits));
  }
  DropTrailingZeros(text);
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

std::string EscapeString(std::string_view text) {
  if (text.find_first_of("\\()\r\n") == std::string_view::npos) return std::string(text);
  std::string escaped;
  escaped.reserve(text.size() + 8);
  for (char c : text) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '(': escaped += "\\("; break;
      case ')': escaped += "\\)"; break;
      case '\r': escaped += "\\r"; break;
      case '\n': escaped += "\\n"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string PdfString(std::string_view text) {
  return "(" + EscapeString(text) + ")";
}

}  // namespace pdf
