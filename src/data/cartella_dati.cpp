#include "cartella_dati.h"

#include <QDir>

namespace brivanto {

QString cartellaDati() {
  const QString daAmbiente = qEnvironmentVariable("BRIVANTO_DIR");
  if (!daAmbiente.isEmpty()) return QDir::cleanPath(daAmbiente);
  return QDir::homePath() + QStringLiteral("/Brivanto");
}

}  // namespace brivanto
