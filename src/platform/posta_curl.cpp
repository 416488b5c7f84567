#include "posta_curl.h"

#include <curl/curl.h>

#include <QEventLoop>
#include <QFile>
#include <cstring>
#include <memory>
#include <thread>

#include "avvio_curl.h"

#include "estratto_testo.h"

namespace brivanto {

namespace {

struct Lettura {
  QByteArray dati;
  qsizetype posizione = 0;
};

size_t leggi(char* destinazione, size_t dimensione, size_t quanti, void* utente) {
  auto* l = static_cast<Lettura*>(utente);
  const size_t n = std::min<size_t>(dimensione * quanti, size_t(l->dati.size() - l->posizione));
  std::memcpy(destinazione, l->dati.constData() + l->posizione, n);
  l->posizione += qsizetype(n);
  return n;
}

// The server's last reply, its lines joined ("250-..." goes on, "250 ..."
// ends it), and its last refusal (4xx, 5xx), which the reply to the QUIT
// that follows must not hide: the words a refusal came with. A few hundred
// bytes are kept of each.
struct RispostaServer {
  QByteArray testo;
  QByteArray rifiuto;
  bool finita = true;
};

size_t rigaRicevuta(char* dati, size_t dimensione, size_t quanti, void* utente) {
  auto* r = static_cast<RispostaServer*>(utente);
  const QByteArray riga = QByteArray(dati, qsizetype(dimensione * quanti)).trimmed();
  if (r->finita) r->testo.clear();
  r->finita = riga.size() < 4 || riga.at(3) != '-';
  if (r->testo.size() < 500) r->testo += (r->testo.isEmpty() ? QByteArray() : QByteArrayLiteral(" ")) + riga.left(500);
  if (r->finita && (r->testo.startsWith('4') || r->testo.startsWith('5'))) r->rifiuto = r->testo;
  return dimensione * quanti;
}

// Why the send failed, in Italian: libcurl's own words are English.
QString motivoInvio(CURLcode esito, bool rifiutato) {
  switch (esito) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return QStringLiteral("Server SMTP non trovato: verificare il nome del server e la connessione a internet");
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("Impossibile collegarsi al server SMTP: verificare il server, la porta e la connessione a "
                            "internet");
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("Il server SMTP non ha risposto in tempo");
    case CURLE_LOGIN_DENIED:
      return QStringLiteral("Utente o password non accettati dal server SMTP");
    case CURLE_AUTH_ERROR:
      return QStringLiteral("Il server SMTP non accetta l'autenticazione richiesta");
    case CURLE_REMOTE_ACCESS_DENIED:
      return QStringLiteral("Il server SMTP ha rifiutato la connessione");
    case CURLE_USE_SSL_FAILED:
      return QStringLiteral("Il server SMTP non offre la connessione protetta (STARTTLS)");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_SHUTDOWN_FAILED:
      return QStringLiteral("Connessione protetta (SSL/TLS) con il server SMTP non riuscita: verificare la porta e "
                            "l'opzione SSL");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      return QStringLiteral("Il certificato del server SMTP non è valido o non è di un'autorità riconosciuta");
    case CURLE_SSL_CACERT_BADFILE:
      return QStringLiteral("Impossibile leggere i certificati delle autorità riconosciute");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_UPLOAD_FAILED:
    case CURLE_GOT_NOTHING:
      if (rifiutato) return QStringLiteral("Il server SMTP ha rifiutato l'invio");
      return esito == CURLE_WEIRD_SERVER_REPLY ? QStringLiteral("Risposta inattesa del server SMTP")
                                               : QStringLiteral("La connessione con il server SMTP si è interrotta");
    case CURLE_OUT_OF_MEMORY:
      return QStringLiteral("Memoria insufficiente per l'invio");
    default:
      return QStringLiteral("Invio non riuscito (errore %1 della libreria di rete)").arg(int(esito));
  }
}

// The reason, followed by the server's reply in its own words where the
// reply is the cause: a refusal (4xx, 5xx) or one the client did not
// expect. The last reply of a conversation that broke otherwise ("220
// Ready to start TLS") is not said.
QString motivoConRisposta(CURLcode esito, long codice, const RispostaServer& risposta) {
  const QString motivo = motivoInvio(esito, codice >= 400);
  if (codice <= 0 || (codice < 400 && esito != CURLE_WEIRD_SERVER_REPLY)) return motivo;
  const QByteArray numero = QByteArray::number(codice);
  const QByteArray& testo = risposta.rifiuto.startsWith(numero) ? risposta.rifiuto : risposta.testo;
  const QString parole = testo.startsWith(numero) ? estrattoTesto(QString::fromUtf8(testo), 0, 2 * caratteriEstratto)
                                                  : QString::number(codice);
  return motivo + QStringLiteral(" (risposta del server: %1)").arg(parole);
}

// A host name or address, nothing that could change what the URL says.
bool hostValido(const QString& host) {
  if (host.isEmpty()) return false;
  for (QChar c : host)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && !QStringLiteral(".-:[]").contains(c)) return false;
  return true;
}

struct Invio {
  ServerPosta server;
  QByteArray mittente;
  QList<QByteArray> destinatari;
  Lettura testo;
  QByteArray certificati;
};

EsitoSemplice trasmetti(Invio& i) {
  const ServerPosta& s = i.server;
  if (!hostValido(s.host)) return EsitoSemplice::fallito(QStringLiteral("Il server SMTP indicato non è valido"));
  if (s.porta < 1 || s.porta > 65535) return EsitoSemplice::fallito(QStringLiteral("La porta indicata non è valida"));
  const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return EsitoSemplice::fallito(QStringLiteral("Impossibile avviare la connessione"));
  CURL* c = curl.get();
  const QByteArray url = (s.ssl ? "smtps://" : "smtp://") + s.host.toLatin1() + ':' + QByteArray::number(s.porta);
  const QByteArray utente = s.utente.toUtf8(), password = s.password.toUtf8();
  RispostaServer risposta;
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, rigaRicevuta);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &risposta);
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // Straight to the profile's server, whatever proxy the environment names
  // (libcurl would take all_proxy or smtp_proxy on its own), as CDO sent on
  // Windows: the proxies an office sets are for the web, and seldom open a
  // tunnel to a mail port; through one, a failure of the proxy would read
  // as the server's.
  curl_easy_setopt(c, CURLOPT_PROXY, "");
  curl_easy_setopt(c, CURLOPT_USE_SSL, long(s.ssl ? CURLUSESSL_ALL : CURLUSESSL_TRY));
  if (!i.certificati.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, i.certificati.constData());
  if (s.autenticazione) {
    curl_easy_setopt(c, CURLOPT_USERNAME, utente.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
  }
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, i.mittente.constData());
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> destinatari(nullptr, curl_slist_free_all);
  for (const QByteArray& d : i.destinatari) destinatari.reset(curl_slist_append(destinatari.release(), d.constData()));
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatari.get());
  curl_easy_setopt(c, CURLOPT_READFUNCTION, leggi);
  curl_easy_setopt(c, CURLOPT_READDATA, &i.testo);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(i.testo.dati.size()));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(s.secondiAttesa));
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(s.secondiAttesa));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  const CURLcode esito = curl_easy_perform(c);
  if (esito == CURLE_OK) return riuscito();
  long codice = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &codice);
  return EsitoSemplice::fallito(motivoConRisposta(esito, codice, risposta));
}

// "<address>", without anything that could end the command.
QByteArray indirizzoBusta(QString indirizzo) {
  indirizzo.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('<')).remove(QLatin1Char('>'));
  return '<' + indirizzo.trimmed().toUtf8() + '>';
}

}  // namespace

PostaCurl::PostaCurl(QString certificati) : certificati_(std::move(certificati)) { avviaCurl(); }

EsitoSemplice PostaCurl::invia(const ServerPosta& server, const MessaggioPosta& messaggio) {
  Invio invio{server,
              indirizzoBusta(messaggio.mittente),
              {},
              {testoMessaggio(messaggio, QDateTime::currentDateTime())},
              QFile::encodeName(certificati_)};
  for (const QString& d : messaggio.destinatari) invio.destinatari << indirizzoBusta(d);
  EsitoSemplice esito = riuscito();
  // Joined, not only waited for: its thread data (OpenSSL's) is freed
  // before the join returns, never beside the end of the process.
  QEventLoop attesa;
  std::thread filo([&] {
    esito = trasmetti(invio);
    QMetaObject::invokeMethod(&attesa, &QEventLoop::quit, Qt::QueuedConnection);
  });
  attesa.exec(QEventLoop::ExcludeUserInputEvents);
  filo.join();
  return esito;
}

}  // namespace brivanto
