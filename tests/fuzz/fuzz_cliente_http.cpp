// Fuzz target of the HTTP client (libcurl): the input's first byte picks
// the request, in memory or to a file, and its limit; the rest is what a
// server of ours on 127.0.0.1 sends to every connection before it closes
// it: heads, redirects, interim replies, bodies plain or in chunks with
// their trailer. The environment's proxy is that server too, with a login
// in its address, so a redirect anywhere comes back to it; the first byte
// picks that login too, written well or with a "/", "#" or "?" left
// unencoded. Whatever comes, a reply is whole and within its limit, or
// there is none and it says why, never with a word of the proxy's login; a
// file is written only for a whole 2xx body.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "ascolto_locale.h"
#include "cliente_http_curl.h"

namespace {

// The login in the proxy's address, of which no reason may tell a word:
// the password as it is written there, a "/", "#" or "?" left unencoded in
// all but the first (libcurl would read the user name as the host, and
// the digits as the port).
const QByteArray utenteProxy = "ufficio";
const QByteArray passwordProxy[] = {"s3gr3ta", "8080/s3gr3ta", "8080#s3gr3ta", "8080?s3gr3ta"};
quint16 portaServer = 0;

bool diceIlLogin(const QString& motivo) {
  return motivo.contains(QLatin1String(utenteProxy)) || motivo.contains(QLatin1String("s3gr3ta"));
}

// The reply of the input under way, sent whole to each connection.
std::mutex bloccoRisposta;
QByteArray risposta;

// Reads the request's head, or what comes of it within a second, answers
// and closes.
void servi(int connessione) {
  timeval attesa{1, 0};
  setsockopt(connessione, SOL_SOCKET, SO_RCVTIMEO, &attesa, sizeof attesa);
  QByteArray letto;
  char pezzo[4096];
  while (!letto.contains("\r\n\r\n") && letto.size() < 64 * 1024) {
    const ssize_t n = recv(connessione, pezzo, sizeof pezzo, 0);
    if (n <= 0) break;
    letto.append(pezzo, n);
  }
  QByteArray testo;
  {
    const std::lock_guard<std::mutex> b(bloccoRisposta);
    testo = risposta;
  }
  for (qsizetype inviati = 0; inviati < testo.size();) {
    const ssize_t n = send(connessione, testo.constData() + inviati, size_t(testo.size() - inviati), MSG_NOSIGNAL);
    if (n <= 0) break;
    inviati += n;
  }
  shutdown(connessione, SHUT_WR);
  close(connessione);
}

// The server's port; it serves one connection at a time, for the run.
quint16 avviaServer() {
  uint16_t porta = 0;
  const int ascolto = brivanto::test::ascoltoLocale(porta);
  if (ascolto < 0) __builtin_trap();
  std::thread([ascolto] {
    for (;;)
      if (const int c = accept(ascolto, nullptr, nullptr); c >= 0) servi(c);
  }).detach();
  return porta;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  portaServer = avviaServer();
  for (const char* nome : {"HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
    qunsetenv(nome);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  using namespace brivanto;
  static QTemporaryDir cartella;
  static const QString file = cartella.filePath(QStringLiteral("scaricato"));
  if (dimensione == 0) return 0;
  {
    const std::lock_guard<std::mutex> b(bloccoRisposta);
    risposta = QByteArray(reinterpret_cast<const char*>(dati) + 1, qsizetype(dimensione - 1));
  }
  const bool suFile = dati[0] & 1;
  const qint64 limite = (dati[0] & 2) ? 16 : 4096;
  // A login written well seven times in eight.
  const int login = (dati[0] & 0x1C) == 0x1C ? (dati[0] >> 5) % 3 + 1 : 0;
  const QByteArray proxy =
      "http://" + utenteProxy + ':' + passwordProxy[login] + "@127.0.0.1:" + QByteArray::number(portaServer);
  for (const char* nome : {"http_proxy", "https_proxy"}) qputenv(nome, proxy);
  const QUrl indirizzo(QStringLiteral("http://esempio.invalid/percorso"));
  ClienteHttpCurl http(2);
  if (!suFile) {
    const ClienteHttp::Risposta r = http.apri(indirizzo, limite);
    if (r.ricevuta == !r.errore.isEmpty() || r.corpo.size() > limite || (!r.ricevuta && !r.corpo.isEmpty()) ||
        (r.oltreLimite && r.ricevuta) || diceIlLogin(r.errore))
      __builtin_trap();
    return 0;
  }
  const ClienteHttp::Scaricamento s = http.scarica(indirizzo, file, limite);
  const bool scritto = QFile::exists(file);
  if (s.ricevuta == !s.errore.isEmpty() || scritto != (s.ricevuta && s.stato >= 200 && s.stato <= 299) ||
      (scritto && (QFile(file).size() != s.byte || s.byte > limite)) || diceIlLogin(s.errore))
    __builtin_trap();
  QFile::remove(file);
  return 0;
}
