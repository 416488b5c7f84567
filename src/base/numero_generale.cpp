/*
 * Writes numbers and amounts as Italian text and reads such text back. The general forms are built
 * with a point, stripped of trailing zeros and only then given the comma, because senzaZeriFinali
 * looks for the point. A double meant for a grid is first rounded to Money's four decimals.
 */
#include "numero_generale.h"

#include <QRegularExpression>
#include <cmath>

namespace brivanto {

namespace {

QString senzaZeriFinali(QString t) {
  if (!t.contains(u'.')) return t;
  while (t.endsWith(u'0')) t.chop(1);
  if (t.endsWith(u'.')) t.chop(1);
  return t;
}

}  // namespace

QString numeroGenerale(double valore) {
  QString t = senzaZeriFinali(QString::number(valore, 'f', 10));
  if (t == QStringLiteral("-0")) t = QStringLiteral("0");
  return t.replace(u'.', u',');
}

QString numeroGenerale(Money importo) {
  const std::int64_t v = importo.decimillesimi();
  // One is added before the sign is turned, since the lowest 64-bit value has no positive
  // counterpart: -2500 gives 2499 + 1 = 2500, hence "-0,25".
  const std::uint64_t assoluto = v < 0 ? std::uint64_t(-(v + 1)) + 1 : std::uint64_t(v);
  QString t = QString::number(assoluto / Money::scala) + u'.' +
              QStringLiteral("%1").arg(assoluto % Money::scala, 4, 10, QLatin1Char('0'));
  t = senzaZeriFinali(t);
  return (v < 0 ? QStringLiteral("-") : QString()) + t.replace(u'.', u',');
}

QString importoGriglia(Money valore) {
  const std::int64_t v = valore.decimillesimi();
  const std::int64_t assoluto = v < 0 ? -v : v;
  const std::int64_t oltre = assoluto % 100;  // the third and fourth decimals
  // With the last two decimals taken off, formato has nothing to round: 20161 gives "2,01", then
  // "61" is appended.
  QString t = Money::daDecimillesimi(assoluto - oltre).formato();
  if (oltre != 0) {
    t += QString::number(oltre).rightJustified(2, u'0');
    if (t.endsWith(u'0')) t.chop(1);
  }
  return v < 0 ? u'-' + t : t;
}

QString numeroGriglia(double valore) {
  return importoGriglia(Money::daDecimillesimi(std::llround(valore * double(Money::scala))));
}

std::optional<double> leggiNumeroGenerale(const QString& testo) {
  static const QRegularExpression forma(QStringLiteral("^[-+]?\\d+([.,]\\d+)?$"));
  QString t = testo.trimmed();
  if (!forma.match(t).hasMatch()) return std::nullopt;
  return t.replace(u',', u'.').toDouble();
}

}  // namespace brivanto
