/*
 * Chooses Qt's offscreen platform and describes its screen in a JSON file, handing both over
 * through the environment, which Qt reads when the application is built.
 */
#include "schermo_ufficio.h"

#include <QDir>
#include <QFile>
#include <QSize>
#include <QString>
#include <QStringList>

namespace brivanto {

void offscreenComeInUfficio(const QString& cartella) {
  const QByteArray piattaforma = qgetenv("QT_QPA_PLATFORM");
  if (!piattaforma.isEmpty() && piattaforma != "offscreen") return;
  const QStringList chiesto = qEnvironmentVariable("BRIVANTO_SCHERMO").split(u'x');
  QSize dimensione(chiesto.value(0).toInt(), chiesto.value(1).toInt());
  // An unset variable splits into one piece, and "1280x" gives a height of 0: both fall back to
  // the default size.
  if (chiesto.size() != 2 || dimensione.isEmpty()) dimensione = {1366, 768};
  QFile schermo(QDir(cartella).filePath(QStringLiteral("schermo.json")));
  const bool scritto = schermo.open(QIODevice::WriteOnly) &&
                       schermo.write(QStringLiteral(R"({"screens": [{"name": "ufficio", "x": 0, "y": 0, )"
                                                    R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                                    R"("logicalBaseDpi": 96, "dpr": 1}]})")
                                         .arg(dimensione.width())
                                         .arg(dimensione.height())
                                         .toUtf8()) > 0;
  // Closing writes out the buffered text, so the file is complete before Qt reads it.
  schermo.close();
  // If the file could not be written, the platform keeps its own screen.
  qputenv("QT_QPA_PLATFORM", scritto ? "offscreen:configfile=" + QFile::encodeName(schermo.fileName()) : "offscreen");
}

}  // namespace brivanto
