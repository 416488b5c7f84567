#include "ultima_versione.h"

#include <QRegularExpression>

namespace brivanto {

namespace {

// A version is short: a longer run of digits is no version, and would make
// the offer as long as the reply.
const QRegularExpression formaVersione(QStringLiteral("^\\d{1,4}\\.\\d{2}\\.\\d{3}"));

// A loopback IP address: four decimal numbers of 0 to 255, the first 127,
// or IPv6's ::1 (QUrl gives it in its shortest form).
bool suQuestaMacchina(const QUrl& indirizzo) {
  const QString host = indirizzo.host(QUrl::FullyDecoded).toLower();
  if (host == QLatin1String("::1")) return true;
  const QStringList numeri = host.split(u'.');
  if (numeri.size() != 4) return false;
  for (const QString& n : numeri) {
    bool numero = false;
    if (n.isEmpty() || n.size() > 3 || n.toInt(&numero) > 255 || !numero) return false;
    for (const QChar c : n)
      if (c < u'0' || c > u'9') return false;
  }
  return numeri.first() == QLatin1String("127");
}

}  // namespace

QUrl indirizzoSicuro(QUrl indirizzo) {
  if (indirizzo.scheme().toLower() == QLatin1String("http") && !suQuestaMacchina(indirizzo))
    indirizzo.setScheme(QStringLiteral("https"));
  return indirizzo;
}

QUrl indirizzoFileRilascio(QUrl base, const QString& percorso, const QString& nome) {
  QString cartella = base.path();
  if (!cartella.endsWith(u'/')) base.setPath(cartella + u'/');
  return indirizzoSicuro(base.resolved(QUrl(percorso + u'/' + nome)));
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
