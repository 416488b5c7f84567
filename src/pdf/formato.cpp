/*
 * Spells numbers, colours and literal strings as PDF content. Numbers are first rounded to
 * thousandths; FormatNum then writes small ones with integer arithmetic and larger ones through a
 * float conversion whose decimals are limited. Colour components pass through FormatNum as
 * fractions of 255, and PdfString wraps what EscapeString returns.
 */
#include "formato.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace pdf {

namespace {

// Thousandths of the value, rounded half away from zero.
double millesimiArrotondati(float valore) {
  // The sign is put back after rounding, so halves move away from zero on both sides: 0.0625 gives
  // 62.5 + 0.5 = 63 and -0.0625 gives -63.
  const double assoluto = std::floor(std::fabs(static_cast<double>(valore)) * 1000.0 + 0.5);
  return valore < 0 ? -assoluto : assoluto;
}

void togliZeriFinali(std::string& testo) {
  // Without a point the zeros belong to the whole part: 100 would shrink to 1.
  if (testo.find('.') == std::string::npos) return;
  while (testo.back() == '0') testo.pop_back();
  if (testo.back() == '.') testo.pop_back();
}

int cifreSignificative(std::string_view testo) {
  int cifre = 0;
  bool iniziate = false;
  for (char c : testo) {
    if (c < '0' || c > '9') continue;
    iniziate = iniziate || c != '0';
    if (iniziate) ++cifre;
  }
  return cifre;
}

std::string scriviFisso(float valore, int decimali) {
  char buffer[64];
  const auto fine = decimali < 0
      ? std::to_chars(buffer, buffer + sizeof buffer, valore, std::chars_format::fixed).ptr
      : std::to_chars(buffer, buffer + sizeof buffer, valore, std::chars_format::fixed, decimali).ptr;
  return std::string(buffer, fine);
}

// Fills the buffer from its right end. For -1250 the fraction 250 is cut to 25, then come the
// point, 1 and the sign: -1.25. The digit count is kept apart, so 5 still gets its inner zeros and
// becomes 0.005.
std::string scriviMillesimi(long millesimi) {
  if (millesimi == 0) return "0";
  char buffer[24];
  char* fine = buffer + sizeof buffer;
  char* p = fine;
  unsigned long assoluto = millesimi < 0 ? -millesimi : millesimi;
  unsigned long frazione = assoluto % 1000;
  if (frazione != 0) {
    int cifre = 3;
    while (frazione % 10 == 0) {
      frazione /= 10;
      --cifre;
    }
    for (int i = 0; i < cifre; ++i, frazione /= 10) *--p = static_cast<char>('0' + frazione % 10);
    *--p = '.';
  }
  unsigned long intero = assoluto / 1000;
  do {
    *--p = static_cast<char>('0' + intero % 10);
    intero /= 10;
  } while (intero != 0);
  if (millesimi < 0) *--p = '-';
  return std::string(p, fine);
}

}  // namespace

float RoundToPrecision(float valore) {
  return static_cast<float>(millesimiArrotondati(valore) / 1000.0);
}

// Below 10,000 the rounded value has at most seven digits, and its shortest
// single-precision form is exactly its thousandths: they are written straight
// from the integer. Larger values go through the single-precision form.
std::string FormatNum(float valore) {
  const double millesimi = millesimiArrotondati(valore);
  if (std::fabs(millesimi) < 1e7) return scriviMillesimi(static_cast<long>(millesimi));
  const float arrotondato = RoundToPrecision(valore);
  std::string testo = scriviFisso(arrotondato, -1);
  // 12345.678 has eight digits, five of them whole, so it is written again with 7 - 5 = 2
  // decimals, as 12345.68.
  if (cifreSignificative(testo) > 7) {
    const auto intere = static_cast<int>(std::floor(std::log10(std::fabs(arrotondato)))) + 1;
    testo = scriviFisso(arrotondato, std::max(0, 7 - intere));
  }
  togliZeriFinali(testo);
  return testo;
}

std::string FormatByteFraction(int byte) {
  return FormatNum(static_cast<float>(byte) / 255.0f);
}

// "#" and up to six hexadecimal digits read as one number; its three low bytes are red,
// green and blue.
std::string FormatHexColor(std::string_view colore) {
  const std::string_view cifre = colore.substr(colore.empty() ? 0 : 1, 6);
  std::uint32_t rgb = 0;
  // If no hexadecimal digit follows, rgb stays 0 and the colour is black. Fewer than six digits
  // fill the low bytes: #FF gives 0 0 1.
  std::from_chars(cifre.data(), cifre.data() + cifre.size(), rgb, 16);
  return FormatByteFraction((rgb >> 16) & 0xFF) + " " + FormatByteFraction((rgb >> 8) & 0xFF) + " " +
         FormatByteFraction(rgb & 0xFF);
}

std::string EscapeString(std::string_view testo) {
  if (testo.find_first_of("\\()\r\n") == std::string_view::npos) return std::string(testo);
  std::string uscita;
  uscita.reserve(testo.size() + 8);
  for (char c : testo) {
    switch (c) {
      case '\\': uscita += "\\\\"; break;
      case '(': uscita += "\\("; break;
      case ')': uscita += "\\)"; break;
      // A PDF reader takes a bare carriage return in a literal string as a line feed, so it is
      // escaped to survive.
      case '\r': uscita += "\\r"; break;
      case '\n': uscita += "\\n"; break;
      default: uscita += c;
    }
  }
  return uscita;
}

std::string PdfString(std::string_view testo) {
  return "(" + EscapeString(testo) + ")";
}

}  // namespace pdf
