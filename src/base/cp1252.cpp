#include "cp1252.h"

#include <array>

namespace brivanto {

namespace {

// Codes 0x80 to 0x9F; the other codes are those of ISO 8859-1. The five
// codes Windows leaves unassigned map to the control character of the same
// number, as the system's own conversion does.
constexpr std::array<char16_t, 32> alti = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char codice(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
  for (std::size_t i = 0; i < alti.size(); ++i)
    if (alti[i] == c) return char(0x80 + i);
  return '?';
}

}  // namespace

QByteArray aCp1252(QStringView testo) {
  QByteArray out;
  out.reserve(testo.size());
  for (QChar c : testo) out.append(codice(c.unicode()));
  return out;
}

bool inCp1252(QChar c) { return c == u'?' || codice(c.unicode()) != '?'; }

QString daCp1252(QByteArrayView byte) {
  QString out;
  out.reserve(byte.size());
  for (char b : byte) {
    const auto u = static_cast<unsigned char>(b);
    out.append(QChar(u >= 0x80 && u < 0xA0 ? alti[u - 0x80] : char16_t(u)));
  }
  return out;
}

}  // namespace brivanto
