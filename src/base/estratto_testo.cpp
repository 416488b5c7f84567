#include "estratto_testo.h"

#include <algorithm>

namespace brivanto {

namespace {

// Shown as a blank: what would break the message's lines or change how the
// rest of it is drawn (bidirectional overrides, zero-width marks).
bool carattereNascosto(QChar c) {
  switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString estrattoTesto(QStringView testo, qsizetype posizione, qsizetype larghezza) {
  larghezza = std::max<qsizetype>(larghezza, 1);
  posizione = std::clamp<qsizetype>(posizione, 0, testo.size());
  qsizetype fine = std::min(testo.size(), std::max<qsizetype>(posizione - larghezza / 3, 0) + larghezza);
  qsizetype inizio = std::max<qsizetype>(fine - larghezza, 0);
  // A character outside the basic plane is never cut in half.
  if (inizio > 0 && testo[inizio].isLowSurrogate()) ++inizio;
  if (fine < testo.size() && fine > inizio && testo[fine - 1].isHighSurrogate()) --fine;
  const QString puntini = QStringLiteral("...");
  QString pezzo;
  pezzo.reserve(fine - inizio + 2 * puntini.size());
  if (inizio > 0) pezzo += puntini;
  for (const QChar c : testo.sliced(inizio, fine - inizio)) pezzo += carattereNascosto(c) ? QChar(u' ') : c;
  if (fine < testo.size()) pezzo += puntini;
  return pezzo;
}

}  // namespace brivanto
