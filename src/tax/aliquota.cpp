/*
 * Holds a percentage as a whole number of ten-thousandths, so that rates compare and multiply
 * without binary fractions.
 */
#include "aliquota.h"

#include <cmath>

#include "numero_generale.h"

namespace brivanto {

std::optional<Aliquota> Aliquota::daValore(const QVariant& valore) {
  if (valore.isNull()) return std::nullopt;
  // 1.23 becomes 12300.
  if (valore.typeId() == QMetaType::Double || valore.typeId() == QMetaType::Float)
    return Aliquota(std::llround(valore.toDouble() * 10000.0));
  const QString t = valore.toString().trimmed();
  if (t.isEmpty()) return std::nullopt;
  QString normale = t;
  normale.replace(u'.', u',');
  const auto m = Money::leggi(normale);
  if (!m) return std::nullopt;
  return Aliquota(m->decimillesimi());
}

Money Aliquota::di(Money importo) const {
  // The divisor joins the scale of 10000 with the percent's 100: 23 % of 200 is 200 × 230000 /
  // 1000000 = 46.
  return importo.moltiplicato(valore_, 1000000, Money::Arrotondamento::metaPari);
}

QString Aliquota::testo() const { return numeroGenerale(Money::daDecimillesimi(valore_)); }

}  // namespace brivanto
