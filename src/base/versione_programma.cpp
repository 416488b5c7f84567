/*
 * Formats the generated version numbers, padded or bare, and compares version texts part by part
 * as numbers.
 */
#include "versione_programma.h"

#include <QStringList>

#include "generated/versione.h"

namespace brivanto {

QString versioneProgramma() {
  return QStringLiteral("%1.%2.%3")
      .arg(versioneMaggiore)
      .arg(versioneMinore, 2, 10, QChar(u'0'))
      .arg(versioneRevisione, 3, 10, QChar(u'0'));
}

QString versioneNumeri() {
  return QStringLiteral("%1.%2.%3").arg(versioneMaggiore).arg(versioneMinore).arg(versioneRevisione);
}

int confrontaVersioni(const QString& a, const QString& b) {
  const QStringList pa = a.trimmed().split(u'.'), pb = b.trimmed().split(u'.');
  for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
    // Past the end value() gives an empty text, which reads as 0: "2.11" equals "2.11.0", and
    // "2.9" is older than "2.11".
    const qlonglong na = pa.value(i).toLongLong(), nb = pb.value(i).toLongLong();
    if (na != nb) return na < nb ? -1 : 1;
  }
  return 0;
}

}  // namespace brivanto
