/*
 * Reads the update servers' addresses from an INI file, with a built-in one for each key the file
 * lacks, and gives the limits a download is judged by: a believable probe answer, a package's
 * least size, a transfer's longest time. The functions share no state and need no order of calls.
 */
#include "server_aggiornamenti.h"

#include <QSettings>
#include <algorithm>

#include "ultima_versione.h"

namespace brivanto {

QList<ServerAggiornamenti> leggiServer(const QString& fileConfigurazione) {
  const std::pair<QString, QString> predefiniti[] = {
      {QStringLiteral("SERVER-K"), QStringLiteral("https://update.brivanto.it/LiveUpdate/")},
      {QStringLiteral("SERVER-P"), QStringLiteral("https://www.brivanto.it/_LiveUpdate/")},
      {QStringLiteral("SERVER-R"), QStringLiteral("https://liveupdate.brivanto.it/_LiveUpdate/")},
  };
  const QSettings configurazione(fileConfigurazione, QSettings::IniFormat);
  QList<ServerAggiornamenti> server;
  for (const auto& [etichetta, base] : predefiniti) {
    QString indirizzo = configurazione.value(QStringLiteral("server/") + etichetta, base).toString().trimmed();
    // Without the closing slash, resolving a relative name against the base would replace its last
    // folder instead of going below it.
    if (!indirizzo.endsWith(u'/')) indirizzo += u'/';
    server.append({etichetta, indirizzoSicuro(QUrl(indirizzo))});
  }
  return server;
}

bool sondaAccettata(const QString& testo) {
  return !testo.trimmed().isEmpty() && !testo.contains(QLatin1String("The page cannot be found")) &&
         !testo.contains(QLatin1String("HTTP Error 404"));
}

qint64 minimoPacchetto(const QString& nome) {
  const QString n = nome.toUpper();
  if (n == QLatin1String("ARC.ZIP")) return 500'000;
  if (n == QLatin1String("EXE.ZIP")) return 1'300'000;
  return 1'000'000;
}

int scadenzaDownload(qint64 byte, int minimo, qint64 byteAlSecondo) {
  const qint64 velocita = std::max<qint64>(byteAlSecondo, 1);
  // Rounded up to whole seconds: with the defaults, 50,001 bytes take 2 seconds and the deadline
  // is 62. A negative size counts as zero, leaving the bare minimum.
  return minimo + int((std::max<qint64>(byte, 0) + velocita - 1) / velocita);
}

}  // namespace brivanto
