/*
 * Reads a rate from a database value, applies it to an amount and prints it. The rate is held as a
 * whole number of ten-thousandths, so 23 percent is 230000.
 */
#include "aliquota.h"

#include <cmath>

namespace brivanto {

namespace {

// Digits of a value in ten-thousandths, without trailing zeros of the
// decimals: 12300 -> "1,23", 230000 -> "23".
QString decimali(std::int64_t v) {
  const bool negativo = v < 0;
  const std::int64_t a = negativo ? -v : v;
  QString t = QString::number(a / 10000);
  // Padding to four digits keeps inner zeros: 10500 gives "0500", then "05", so "1,05".
  QString frazione = QStringLiteral("%1").arg(a % 10000, 4, 10, QChar(u'0'));
  while (frazione.endsWith(u'0')) frazione.chop(1);
  if (!frazione.isEmpty()) t += u',' + frazione;
  return (negativo ? QStringLiteral("-") : QString()) + t;
}

}  // namespace

std::optional<Aliquota> Aliquota::daValore(const QVariant& valore) {
  if (valore.isNull()) return std::nullopt;
  if (valore.typeId() == QMetaType::Double || valore.typeId() == QMetaType::Float)
    return Aliquota(std::llround(valore.toDouble() * 10000.0));
  const QString t = valore.toString().trimmed();
  if (t.isEmpty()) return std::nullopt;
  QString normale = t;
  // Both decimal marks reach the parser as a comma.
  normale.replace(u'.', u',');
  const auto m = Money::leggi(normale);
  if (!m) return std::nullopt;
  return Aliquota(m->decimillesimi());
}

Money Aliquota::di(Money importo) const {
  // The divisor joins ten thousand for the scale and a hundred for the percentage: 230000 /
  // 1000000 is 0.23.
  return importo.moltiplicato(valore_, 1000000, Money::Arrotondamento::metaPari);
}

QString Aliquota::testo() const { return decimali(valore_); }

}  // namespace brivanto
