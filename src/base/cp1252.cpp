#include "cp1252.h"

#include <array>
#include <optional>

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

std::optional<char> codice(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
  for (std::size_t i = 0; i < alti.size(); ++i)
    if (alti[i] == c) return char(0x80 + i);
  return std::nullopt;
}

void scriviFuori(QByteArray& out, char32_t c, FuoriCodice fuori) {
  switch (fuori) {
    case FuoriCodice::interrogativo: out.append('?'); break;
    case FuoriCodice::riferimentoHtml: out.append("&#" + QByteArray::number(quint32(c)) + ';'); break;
    case FuoriCodice::utf8: out.append(QString::fromUcs4(&c, 1).toUtf8()); break;
  }
}

}  // namespace

QByteArray aCp1252(QStringView testo, FuoriCodice fuori) {
  // Byte for byte while each character has its code: most often the whole
  // text.
  QByteArray out(testo.size(), Qt::Uninitialized);
  char* const codici = out.data();
  qsizetype i = 0;
  for (; i < testo.size(); ++i) {
    const std::optional<char> byte = codice(testo[i].unicode());
    if (!byte) break;
    codici[i] = *byte;
  }
  if (i == testo.size()) return out;
  out.truncate(i);
  for (; i < testo.size(); ++i) {
    const char16_t c = testo[i].unicode();
    if (const auto byte = codice(c)) {
      out.append(*byte);
      continue;
    }
    // "?" stands for each UTF-16 unit, so that a fixed-width field keeps its
    // length in bytes; the other two name the whole character. A lone half
    // of a pair is U+FFFD.
    char32_t punto = c;
    if (fuori != FuoriCodice::interrogativo && QChar::isSurrogate(c)) {
      const bool coppia = QChar::isHighSurrogate(c) && i + 1 < testo.size() && testo[i + 1].isLowSurrogate();
      punto = coppia ? QChar::surrogateToUcs4(c, testo[++i].unicode()) : char32_t(0xFFFD);
    }
    scriviFuori(out, punto, fuori);
  }
  return out;
}

bool inCp1252(QChar c) { return codice(c.unicode()).has_value(); }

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
