/*
 * Stamps a text with time and version and appends it to a log file, which is opened and closed
 * within each call. The session and the clock are held by reference, so both must outlive the
 * Traccia. The debug flag and the program folder are read from the session at each call, so a
 * change takes effect from the next line.
 */
#include "traccia.h"

#include <QDir>
#include <QFile>

#include "cp1252.h"
#include "orologio.h"
#include "sessione.h"
#include "versione_programma.h"

namespace brivanto {

QString rigaTraccia(const Orologio& orologio, const QString& testo) {
  QString t = testo;
  t.replace(QStringLiteral("  "), QStringLiteral(" ")).replace(QStringLiteral("  "), QStringLiteral(" "));
  return orologio.adesso().toString(QStringLiteral("dd MM yyyy - HH:mm:ss")) + QStringLiteral(" [") +
         versioneProgramma() + QStringLiteral("] ") + t.trimmed() + QStringLiteral("\r\n");
}

Traccia::Traccia(const Sessione& sessione, const Orologio& orologio, QString nomeComputer)
    : sessione_(sessione), orologio_(orologio), nomeComputer_(nomeComputer.remove(u' ').trimmed()) {}

QString Traccia::fileDelGiorno() const {
  return sessione_.cartellaProgramma + QStringLiteral("/logs/DEBUG_") +
         orologio_.oggi().toString(Qt::ISODate) + u'_' + nomeComputer_ + QStringLiteral(".log");
}

bool Traccia::scriviDebug(const QString& testo, const QString& percorso) const {
  if (!sessione_.debugAttivo) return true;
  // The result is not checked here: if the folder is still missing, opening the day's file fails
  // and gives false.
  QDir().mkpath(sessione_.cartellaProgramma + QStringLiteral("/logs"));
  const QString riga = rigaTraccia(orologio_, testo);
  QFile file(percorso.trimmed().isEmpty() ? fileDelGiorno() : percorso);
  return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(aCp1252(riga)) >= 0;
}

}  // namespace brivanto
