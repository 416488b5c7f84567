/*
 * Converts loosely typed export values, trying a direct reading first and falling back to text.
 */
#include "valori_appoggio.h"

#include "date.h"

namespace brivanto {

QString senzaSpazi(QString testo) { return testo.remove(u' ').trimmed(); }

QString capAppoggio(const QString& testo) {
  // "185" becomes "00185"; a text that is not a number only loses its dashes and outer blanks.
  const QString cifre = QString(testo).remove(u'-').trimmed();
  bool numero = false;
  const int valore = cifre.toInt(&numero);
  return numero ? QStringLiteral("%1").arg(valore, 5, 10, QLatin1Char('0')) : cifre;
}

QDate dataAppoggio(const QVariant& valore) {
  const QDate d = leggiData(valore);
  return d.isValid() ? d : leggiDataTesto(valore.toString().trimmed());
}

QVariant valoreDataAppoggio(const QVariant& valore) {
  const QDate d = dataAppoggio(valore);
  return d.isValid() ? valoreData(d) : QVariant();
}

std::optional<Money> importoAppoggio(const QVariant& valore) {
  QString testo = valore.typeId() == QMetaType::Double ? QString::number(valore.toDouble(), 'f', 4)
                                                       : valore.toString().trimmed();
  // A single point without a comma is taken as decimal: "1.234" reads as 1,234. Doubles arrive
  // here with four decimals and a point.
  if (!testo.contains(u',') && testo.count(u'.') == 1) testo.replace(u'.', u',');
  return Money::leggi(testo);
}

QString sessoDaCodiceFiscale(const QString& codice) {
  bool numero = false;
  const int giorno = codice.mid(9, 2).toInt(&numero);
  // Day 45 gives F; an unreadable day gives M.
  return numero && giorno > 40 ? QStringLiteral("F") : QStringLiteral("M");
}

}  // namespace brivanto
