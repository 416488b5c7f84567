#include "schermo_ufficio.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace brivanto {

void offscreenComeInUfficio(const QString& cartella) {
  const QByteArray piattaforma = qgetenv("QT_QPA_PLATFORM");
  if (!piattaforma.isEmpty() && piattaforma != "offscreen") return;
  QFile schermo(QDir(cartella).filePath(QStringLiteral("schermo.json")));
  const bool scritto = schermo.open(QIODevice::WriteOnly) &&
                       schermo.write(R"({"screens": [{"name": "ufficio", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") > 0;
  schermo.close();
  qputenv("QT_QPA_PLATFORM", scritto ? "offscreen:configfile=" + QFile::encodeName(schermo.fileName()) : "offscreen");
}

}  // namespace brivanto
