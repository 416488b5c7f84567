#include "proxy_curl.h"

#include <curl/curl.h>

#include <QRegularExpression>
#include <arpa/inet.h>
#include <initializer_list>
#include <memory>

namespace brivanto {

namespace {

// The first of the environment's variables that is set and not empty: its
// name and its value.
struct Variabile {
  const char* nome = nullptr;
  QByteArray valore;
};

Variabile primaDellAmbiente(std::initializer_list<const char*> nomi) {
  for (const char* nome : nomi)
    if (!qEnvironmentVariableIsEmpty(nome)) return {nome, qgetenv(nome).trimmed()};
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
  QString indirizzo = barra < 0 ? voce : voce.left(barra);
  if (indirizzo.startsWith(u'[') && indirizzo.endsWith(u']')) indirizzo = indirizzo.mid(1, indirizzo.size() - 2);
  const QByteArray rete = numeroDi(indirizzo);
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

// A part of a URL libcurl has read, empty when it has none.
QByteArray parte(CURLU* url, CURLUPart quale) {
  char* testo = nullptr;
  QByteArray valore;
  if (curl_url_get(url, quale, &testo, 0) == CURLUE_OK) valore = testo;
  curl_free(testo);
  return valore;
}

// "host:port" of a proxy's address as libcurl reads it (its URL parser, the
// scheme guessed where none is written), with the port libcurl takes where
// none is written: 443 for an https proxy, else 1080. Empty where libcurl
// cannot read it, or where an "@" follows what it reads as the host: a
// login with an unencoded "/", "#" or "?" ("utente:12/x@proxy"), whose
// start libcurl would take for the host and the port.
QString nomeDi(const QByteArray& proxy) {
  const std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
  if (!url || curl_url_set(url.get(), CURLUPART_URL, proxy.constData(), CURLU_NON_SUPPORT_SCHEME | CURLU_GUESS_SCHEME))
    return {};
  for (const CURLUPart resto : {CURLUPART_PATH, CURLUPART_QUERY, CURLUPART_FRAGMENT})
    if (parte(url.get(), resto).contains('@')) return {};
  const QByteArray host = parte(url.get(), CURLUPART_HOST);
  if (host.isEmpty()) return {};
  QByteArray porta = parte(url.get(), CURLUPART_PORT);
  if (porta.isEmpty())
    porta = parte(url.get(), CURLUPART_SCHEME).compare("https", Qt::CaseInsensitive) == 0 ? "443" : "1080";
  return QString::fromUtf8(host + ':' + porta);
}

// Why the proxy's address cannot serve, naming its variable and never a
// word of the address; where it holds a login, the likely cause: in a user
// name or a password libcurl refuses a space or a control character
// anywhere, and misreads a "/", "#", "?" or "@".
QString illeggibile(const Variabile& proxy) {
  const QString motivo =
      QStringLiteral("indirizzo del proxy non leggibile (variabile %1)").arg(QLatin1String(proxy.nome));
  if (!proxy.valore.contains('@')) return motivo;
  return motivo + QStringLiteral(": nel nome utente e nella password gli spazi, i caratteri di controllo e i "
                                 "caratteri / # ? @ vanno codificati");
}

}  // namespace

ProxyRichiesta proxyPer(const QUrl& indirizzo) {
  const bool sicuro = indirizzo.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
  const Variabile proxy =
      sicuro ? primaDellAmbiente({"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "http_proxy", "HTTP_PROXY"})
             : primaDellAmbiente({"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"});
  if (proxy.valore.isEmpty() || diretto(indirizzo.host(), primaDellAmbiente({"no_proxy", "NO_PROXY"}).valore))
    return {};
  const QString nome = nomeDi(proxy.valore);
  if (nome.isEmpty()) return {{}, {}, illeggibile(proxy)};
  return {proxy.valore, nome, {}};
}

}  // namespace brivanto
