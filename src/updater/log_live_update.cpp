/*
 * Appends the updater's time-stamped lines to a text file and builds that file's name. A path must
 * be opened first: until then annotaLOG drops the text, and eco is not called either.
 */
#include "log_live_update.h"

#include "orologio.h"

namespace brivanto {

QString nomeFileLog(const QString& cartellaServer, const QString& nomeComputer, const QDate& giorno, bool barra) {
  return cartellaServer + (barra ? QStringLiteral("_12345") : QString()) + u'_' + QString(nomeComputer).remove(u' ') +
         u'_' + giorno.toString(Qt::ISODate) + QStringLiteral(".log");
}

bool LogLiveUpdate::apri(const QString& percorso) {
  // Closed first because QFile does not take a new name while it is open.
  file_.close();
  file_.setFileName(percorso);
  return file_.open(QIODevice::Append | QIODevice::Unbuffered);
}

void LogLiveUpdate::annotaLOG(const QString& testo) {
  if (!file_.isOpen()) return;
  const QString riga = testo.trimmed();
  file_.write((orologio_.adesso().toString(QStringLiteral("dd MM yyyy - hh:mm:ss")) + QStringLiteral("  ") + riga +
               QStringLiteral("\r\n"))
                  .toUtf8());
  if (eco) eco(riga);
}

}  // namespace brivanto
