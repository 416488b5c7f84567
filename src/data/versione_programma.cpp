#include "versione_programma.h"

#include "generated/versione.h"

namespace brivanto {

QString versioneProgramma() {
  return QStringLiteral("%1.%2.%3")
      .arg(versioneMaggiore)
      .arg(versioneMinore, 2, 10, QChar(u'0'))
      .arg(versioneRevisione, 3, 10, QChar(u'0'));
}

}  // namespace brivanto
