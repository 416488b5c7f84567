#include "proxy_curl.h"

#include <QRegularExpression>
#include <arpa/inet.h>
#include <initializer_list>

namespace brivanto {

namespace {

// The first of the environment's variables that is set and not empty.
QByteArray primaDellAmbiente(std::initializer_list<const char*> nomi) {
  for (const char* nome : nomi)
    if (!qEnvironmentVariableIsEmpty(nome)) return qgetenv(nome).trimmed();
  return {};
}

// The bytes of the address `testo` (4 or 16), empty when it is none.
QByteArray numeroDi(const QString& testo) {
  unsigned char b[16];
  const QByteArray t = testo.toLatin1();
  if (inet_pton(AF_INET, t.constData(), b) == 1) return QByteArray(reinterpret_cast<const char*>(b), 4);
  if (inet_pton(AF_INET6, t.constData(), b) == 1) return QByteArray(reinterpret_cast<const char*>(b), 16);
  return {};
}

// Whether the address `voce` of no_proxy, or its network where it ends in
// "/bits", holds `numero`.
bool inRete(const QByteArray& numero, const QString& voce) {
  const qsizetype barra = voce.indexOf(u'/');
  const QByteArray rete = numeroDi(barra < 0 ? voce : voce.left(barra));
  const int tutti = int(numero.size()) * 8;
  int bit = barra < 0 ? 0 : voce.mid(barra + 1).toInt();
  if (rete.size() != numero.size() || bit < 0 || bit > tutti) return false;
  if (bit == 0) bit = tutti;
  if (numero.left(bit / 8) != rete.left(bit / 8)) return false;
  const int resto = bit % 8;
  const auto maschera = static_cast<unsigned char>(0xFF << (8 - resto));
  return resto == 0 || ((numero[bit / 8] ^ rete[bit / 8]) & maschera) == 0;
}

// Whether `elenco` (no_proxy) sends `host` direct, as libcurl reads it.
bool diretto(QString host, const QByteArray& elenco) {
  if (host.isEmpty() || elenco.isEmpty()) return false;
  if (elenco == "*") return true;
  const QByteArray numero = numeroDi(host);
  if (numero.isEmpty() && host.endsWith(u'.')) host.chop(1);
  static const QRegularExpression separatori(QStringLiteral("[ \t,]+"));
  for (QString voce : QString::fromUtf8(elenco).split(separatori, Qt::SkipEmptyParts)) {
    if (!numero.isEmpty()) {
      if (inRete(numero, voce)) return true;
      continue;
    }
    if (voce.endsWith(u'.')) voce.chop(1);
    if (voce.startsWith(u'.')) voce.remove(0, 1);
    if (voce.isEmpty()) continue;
    if (host.compare(voce, Qt::CaseInsensitive) == 0 || host.endsWith(u'.' + voce, Qt::CaseInsensitive)) return true;
  }
  return false;
}

// "host:port" of a proxy's address, the port libcurl takes where none is
// written: 443 for an https proxy, else 1080.
QString nomeDi(const QByteArray& proxy) {
  const QUrl url = QUrl::fromEncoded(proxy.contains("://") ? proxy : "http://" + proxy);
  QString host = url.host();
  if (host.isEmpty()) return {};
  if (host.contains(u':')) host = u'[' + host + u']';
  const int predefinita = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 1080;
  return host + u':' + QString::number(url.port(predefinita));
}

}  // namespace

ProxyRichiesta proxyPer(const QUrl& indirizzo) {
  const bool sicuro = indirizzo.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
  const QByteArray proxy =
      sicuro ? primaDellAmbiente({"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "http_proxy", "HTTP_PROXY"})
             : primaDellAmbiente({"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"});
  if (proxy.isEmpty() || diretto(indirizzo.host(), primaDellAmbiente({"no_proxy", "NO_PROXY"}))) return {};
  return {proxy, nomeDi(proxy)};
}

}  // namespace brivanto
