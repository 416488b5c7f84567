#include "ultima_versione.h"

#include <QRegularExpression>

namespace brivanto {

namespace {

const QRegularExpression formaVersione(QStringLiteral("^\\d+\\.\\d{2}\\.\\d{3}"));

bool suQuestaMacchina(const QUrl& indirizzo) {
  const QString host = indirizzo.host().toLower();
  return host == QLatin1String("localhost") || host == QLatin1String("::1") || host.startsWith(QLatin1String("127."));
}

}  // namespace

QUrl indirizzoSicuro(QUrl indirizzo) {
  if (indirizzo.scheme().toLower() == QLatin1String("http") && !suQuestaMacchina(indirizzo))
    indirizzo.setScheme(QStringLiteral("https"));
  return indirizzo;
}

std::optional<QStringList> campiUltimaVersione(const QString& testo) {
  if (testo.contains(QLatin1String("<html")) || testo.toLower().contains(QLatin1String("this page could not be found")) ||
      testo.trimmed().isEmpty())
    return std::nullopt;
  QStringList campi;
  for (const QString& campo : testo.split(u'|')) {
    const QString c = campo.trimmed();
    if (!c.isEmpty() || campi.isEmpty()) campi << c;
  }
  if (versioneAnnunciata(campi).isEmpty()) return std::nullopt;
  return campi;
}

QString versioneAnnunciata(const QStringList& campi) { return formaVersione.match(campi.first()).captured(); }

}  // namespace brivanto
