#include "trasporto_curl.h"

#include <curl/curl.h>

#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <map>
#include <memory>

#include "avvio_curl.h"
#include "proxy_curl.h"

namespace brivanto {

namespace {

// As many redirects as Qt followed, and only those that name a new place.
constexpr int rinviiMassimi = 50;
bool eRinvio(int stato) { return stato == 301 || stato == 302 || stato == 303 || stato == 307 || stato == 308; }

// What libcurl reads from the network at a time before the caller takes it.
constexpr long bufferLettura = 64 * 1024;
// The most a transfer's heads may take, its interim ones and its trailer
// with the reply's.
constexpr qsizetype testataMassima = 64 * 1024;

// A wait in the milliseconds of a timer, the longest it takes (24 days) for
// any longer one.
int millisecondi(int secondi) { return int(std::min<qint64>(qint64(secondi) * 1000, INT_MAX)); }

QString tempoScaduto(int secondi) {
  return secondi == 1 ? QStringLiteral("tempo di attesa scaduto (1 secondo)")
                      : QStringLiteral("tempo di attesa scaduto (%1 secondi)").arg(secondi);
}

QString testataTroppoLunga() {
  return QStringLiteral("il server ha inviato un'intestazione della risposta troppo lunga");
}

QString corpoTroncato(qint64 byte, qint64 annunciati) {
  return QStringLiteral("trasferimento interrotto dopo %1 byte su %2").arg(byte).arg(annunciati);
}

// Why no reply came, in words the user reads, never libcurl's English:
// `errore` is the system's error of the connection, where there is one.
QString motivoCurl(CURLcode codice, long errore) {
  static const QHash<int, const char*> motivi = {
      {CURLE_UNSUPPORTED_PROTOCOL, "protocollo non supportato"},
      {CURLE_URL_MALFORMAT, "indirizzo non valido"},
      {CURLE_COULDNT_RESOLVE_HOST, "server non trovato"},
      {CURLE_WEIRD_SERVER_REPLY, "risposta non conforme al protocollo"},
      {CURLE_HTTP2, "risposta non conforme al protocollo"},
      {CURLE_HTTP2_STREAM, "risposta non conforme al protocollo"},
      {CURLE_REMOTE_ACCESS_DENIED, "accesso negato"},
      {CURLE_PARTIAL_FILE, "connessione chiusa dal server"},
      {CURLE_GOT_NOTHING, "connessione chiusa dal server"},
      {CURLE_SEND_ERROR, "connessione chiusa dal server"},
      {CURLE_RECV_ERROR, "connessione chiusa dal server"},
      {CURLE_OPERATION_TIMEDOUT, "tempo di connessione scaduto"},
      {CURLE_SSL_CONNECT_ERROR, "connessione sicura non riuscita"},
      {CURLE_PEER_FAILED_VERIFICATION, "connessione sicura non riuscita"},
      {CURLE_SSL_CERTPROBLEM, "connessione sicura non riuscita"},
      {CURLE_SSL_CIPHER, "connessione sicura non riuscita"},
      {CURLE_SSL_CACERT_BADFILE, "connessione sicura non riuscita"},
      {CURLE_SSL_ISSUER_ERROR, "connessione sicura non riuscita"},
      {CURLE_SSL_INVALIDCERTSTATUS, "connessione sicura non riuscita"},
      {CURLE_SSL_SHUTDOWN_FAILED, "connessione sicura non riuscita"},
      {CURLE_BAD_CONTENT_ENCODING, "contenuto della risposta non valido"},
      {CURLE_OUT_OF_MEMORY, "memoria insufficiente"},
  };
  if (codice == CURLE_COULDNT_CONNECT)
    return errore == ECONNREFUSED ? QStringLiteral("connessione rifiutata")
                                  : QStringLiteral("impossibile collegarsi al server");
  if (const char* motivo = motivi.value(codice)) return QString::fromUtf8(motivo);
  return QStringLiteral("errore di rete %1").arg(int(codice));
}

// " host:port" of the proxy, or nothing where it has no name.
QString nomeProxy(const ProxyRichiesta& proxy) { return proxy.nome.isEmpty() ? QString() : u' ' + proxy.nome; }

// The proxy's own reply (`stato`, 300 or more) in place of the server's.
QString rifiutoDelProxy(long stato, const ProxyRichiesta& proxy) {
  if (stato == 407) return QStringLiteral("il proxy%1 chiede un'autenticazione").arg(nomeProxy(proxy));
  return QStringLiteral("il proxy%1 ha rifiutato la richiesta (risposta %2)").arg(nomeProxy(proxy)).arg(stato);
}

// Why no reply came where the proxy is the cause, naming it; empty where
// the cause is the server's. `tunnel`: the status the proxy answered a
// secure request's tunnel with (0 when it gave none).
QString motivoProxy(CURLcode codice, long errore, const ProxyRichiesta& proxy, bool sicuro, long tunnel) {
  const QString nome = nomeProxy(proxy);
  switch (codice) {
    case CURLE_COULDNT_RESOLVE_PROXY:
      return QStringLiteral("proxy%1 non trovato").arg(nome);
    case CURLE_COULDNT_CONNECT:
      return errore == ECONNREFUSED ? QStringLiteral("proxy%1 non raggiungibile (connessione rifiutata)").arg(nome)
                                    : QStringLiteral("proxy%1 non raggiungibile").arg(nome);
    case CURLE_PROXY:
      return QStringLiteral("errore del proxy%1").arg(nome);
    default:
      break;
  }
  if (tunnel >= 300) return rifiutoDelProxy(tunnel, proxy);
  // Before a tunnel stood, or through the proxy that answers for the server.
  const bool chiusa = codice == CURLE_PARTIAL_FILE || codice == CURLE_GOT_NOTHING || codice == CURLE_SEND_ERROR ||
                      codice == CURLE_RECV_ERROR;
  if (chiusa && (!sicuro || tunnel == 0)) return QStringLiteral("connessione chiusa dal proxy%1").arg(nome);
  return {};
}

// The value of the one field `nome` of a head, empty when there is none.
QByteArray campo(const CampiRisposta& intestazioni, const char* nome) {
  for (const auto& [n, valore] : intestazioni)
    if (n.compare(nome, Qt::CaseInsensitive) == 0) return valore;
  return {};
}

}  // namespace

qint64 lunghezzaAnnunciata(const CampiRisposta& intestazioni) {
  bool numero = false;
  const qint64 lunghezza = campo(intestazioni, "Content-Length").toLongLong(&numero);
  return numero && lunghezza >= 0 ? lunghezza : -1;
}

// One request under way: its receiver, its wait, and what came of it.
struct TrasportoCurl::Richiesta {
  explicit Richiesta(RicevitoreHttp& r) : ricevitore(r) {}

  // The socket notifiers of one connection, kept until the transfer is
  // over (a notifier must not go in the middle of its own signal).
  struct Notifiche {
    std::unique_ptr<QSocketNotifier> lettura, scrittura;
  };

  RicevitoreHttp& ricevitore;
  QEventLoop attesa;
  QTimer* silenzio = nullptr;
  CURL* curl = nullptr;
  bool agganciata = false;
  std::map<curl_socket_t, Notifiche> notifiche;
  QUrl indirizzo;

  // The head being read (a redirect's, an interim one's, then the reply's).
  int stato = 0;
  CampiRisposta intestazioni;
  qsizetype byteTestata = 0;
  bool testataGiunta = false;
  QUrl rinvio;
  qint64 annunciati = -1;

  bool finita = false;
  CURLcode codice = CURLE_OK;
  Seguito seguito;
  QString motivo;  // a time-out or a redirect refused
  bool annullata = false;
  qint64 byte = 0;
  long erroreSistema = 0;  // the system's error of a connection that failed
  ProxyRichiesta proxy;    // of the transfer under way
  long tunnel = 0;         // the status its proxy answered a secure request's tunnel with

  void sentita() {
    if (silenzio && silenzio->isActive()) silenzio->start();
  }
};

namespace {

// Why a transfer that libcurl ended in error gave no reply: its proxy's
// failure, where it went through one, else the server's.
QString motivoMancata(const TrasportoCurl::Richiesta& r) {
  // libcurl holds a line of a head until its end, and gives up one longer
  // than its buffer as if memory had run out: the server's fault, never the
  // PC's.
  if (r.codice == CURLE_OUT_OF_MEMORY && !r.testataGiunta) return testataTroppoLunga();
  if (r.proxy.usato()) {
    const bool sicura = r.indirizzo.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (QString motivo = motivoProxy(r.codice, r.erroreSistema, r.proxy, sicura, r.tunnel); !motivo.isEmpty())
      return motivo;
  }
  return motivoCurl(r.codice, r.erroreSistema);
}

// Over plain http the proxy is the server libcurl speaks to, and a reply it
// makes itself comes as the server's would: it is told as the proxy's
// (empty otherwise) where HTTP marks it so. A 407 asks for the proxy's
// login, which no server does. A 502, 503 or 504 is what a proxy answers
// when it cannot reach the server or has no reply from it, and what a
// server answers too: it is the proxy's when it bears no Via field (a proxy
// adds one to every reply it forwards, so the server's own 502 that came
// through it stays the server's), or when it bears the mark Squid gives the
// pages of its own (X-Squid-Error; Squid adds its Via to them too).
QString rispostaDelProxy(const TrasportoCurl::Richiesta& r) {
  if (!r.proxy.usato() || r.indirizzo.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) return {};
  const bool gateway = r.stato == 502 || r.stato == 503 || r.stato == 504;
  const bool propria = campo(r.intestazioni, "Via").isEmpty() || !campo(r.intestazioni, "X-Squid-Error").isEmpty();
  if (r.stato == 407 || (gateway && propria)) return rifiutoDelProxy(r.stato, r.proxy);
  return {};
}

}  // namespace

// libcurl's calls into the transport.
struct RichiamiCurl {
  using Richiesta = TrasportoCurl::Richiesta;

  static Richiesta* di(CURL* curl) {
    char* privato = nullptr;
    curl_easy_getinfo(curl, CURLINFO_PRIVATE, &privato);
    return reinterpret_cast<Richiesta*>(privato);
  }

  // A line of a head; the reply's whole head goes to the receiver, which
  // may stop it there, before a byte of its body is read. The trailer lines
  // of a body in chunks count with its head: libcurl keeps every one of
  // them, so a trailer without end would grow without end.
  static size_t testata(char* testo, size_t dimensione, size_t quanti, void* dati) {
    auto& r = *static_cast<Richiesta*>(dati);
    const size_t n = dimensione * quanti;
    r.sentita();
    r.byteTestata += qsizetype(n);
    if (r.byteTestata > testataMassima) {
      r.seguito = Seguito::rifiuta(testataTroppoLunga());
      return 0;
    }
    if (r.testataGiunta) return n;  // the trailer, of no use to the caller
    const QByteArray riga = QByteArray(testo, qsizetype(n));
    const QByteArray pulita = riga.trimmed();
    if (riga.startsWith("HTTP/")) {
      r.stato = pulita.split(' ').value(1).toInt();
      r.intestazioni.clear();
    } else if (pulita.isEmpty()) {
      return fineTestata(r) ? n : 0;
    } else if ((riga.startsWith(' ') || riga.startsWith('\t')) && !r.intestazioni.isEmpty()) {
      r.intestazioni.last().second += ' ' + pulita;
    } else if (const qsizetype duepunti = pulita.indexOf(':'); duepunti > 0) {
      r.intestazioni.append({pulita.left(duepunti).trimmed(), pulita.mid(duepunti + 1).trimmed()});
    }
    return n;
  }

  static bool fineTestata(Richiesta& r) {
    if (r.stato >= 100 && r.stato < 200) return true;  // an interim head: the reply's comes next
    if (const QByteArray altrove = campo(r.intestazioni, "Location"); eRinvio(r.stato) && !altrove.isEmpty()) {
      r.rinvio = r.indirizzo.resolved(QUrl::fromEncoded(altrove));
      return false;
    }
    if (const QString proxy = rispostaDelProxy(r); !proxy.isEmpty()) {
      r.seguito = Seguito::rifiuta(proxy);
      return false;
    }
    r.testataGiunta = true;
    r.annunciati = lunghezzaAnnunciata(r.intestazioni);
    r.seguito = r.ricevitore.testata(r.stato, r.intestazioni);
    return r.seguito.tipo == Seguito::avanti;
  }

  static size_t corpo(char* testo, size_t dimensione, size_t quanti, void* dati) {
    auto& r = *static_cast<Richiesta*>(dati);
    const size_t n = dimensione * quanti;
    r.sentita();
    if (n == 0) return 0;
    // libcurl ends a head at a line that starts with CR, whatever follows
    // on it; the receiver, which never saw that head end, takes no body.
    if (!r.testataGiunta) {
      r.seguito = Seguito::rifiuta(QStringLiteral("risposta non conforme al protocollo"));
      return 0;
    }
    r.seguito = r.ricevitore.dati(testo, qsizetype(n));
    if (r.seguito.tipo != Seguito::avanti) return 0;
    r.byte += qint64(n);
    return n;
  }

  // libcurl tells which connections to watch, and for what.
  static int socket(CURL* curl, curl_socket_t s, int cosa, void* trasporto, void*) {
    Richiesta* r = di(curl);
    if (!r) return 0;
    Richiesta::Notifiche& n = r->notifiche[s];
    if (cosa == CURL_POLL_REMOVE) {
      if (n.lettura) n.lettura->setEnabled(false);
      if (n.scrittura) n.scrittura->setEnabled(false);
      return 0;
    }
    auto* t = static_cast<TrasportoCurl*>(trasporto);
    const auto notifica = [&](std::unique_ptr<QSocketNotifier>& voce, QSocketNotifier::Type tipo, int evento) {
      if (!voce) {
        voce = std::make_unique<QSocketNotifier>(qintptr(s), tipo);
        QObject::connect(voce.get(), &QSocketNotifier::activated, voce.get(), [t, s, evento] { t->agisci(int(s), evento); });
      }
      return voce.get();
    };
    if (cosa & CURL_POLL_IN) notifica(n.lettura, QSocketNotifier::Read, CURL_CSELECT_IN)->setEnabled(true);
    else if (n.lettura) n.lettura->setEnabled(false);
    if (cosa & CURL_POLL_OUT) notifica(n.scrittura, QSocketNotifier::Write, CURL_CSELECT_OUT)->setEnabled(true);
    else if (n.scrittura) n.scrittura->setEnabled(false);
    return 0;
  }

  // libcurl's one clock for its time-outs and its steps.
  static int orologio(CURLM*, long millisecondi, void* trasporto) {
    QTimer& t = static_cast<TrasportoCurl*>(trasporto)->orologioCurl_;
    if (millisecondi < 0) t.stop();
    else t.start(int(std::min(millisecondi, long(INT_MAX))));
    return 0;
  }
};

TrasportoCurl::TrasportoCurl(QString certificati) : certificati_(QFile::encodeName(certificati)) {
  avviaCurl();
  multi_ = curl_multi_init();
  curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, RichiamiCurl::socket);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, RichiamiCurl::orologio);
  curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
  condivisi_ = curl_share_init();
  for (const curl_lock_data d : {CURL_LOCK_DATA_COOKIE, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION})
    curl_share_setopt(condivisi_, CURLSHOPT_SHARE, d);
  // Bodies are asked for plain, never compressed: a compressed body may
  // grow past any limit once inflated.
  campiRichiesta_ = curl_slist_append(nullptr, "Accept-Encoding: identity");
  orologioCurl_.setSingleShot(true);
  QObject::connect(&orologioCurl_, &QTimer::timeout, [this] { agisci(CURL_SOCKET_TIMEOUT, 0); });
}

TrasportoCurl::~TrasportoCurl() {
  curl_multi_cleanup(multi_);
  curl_share_cleanup(condivisi_);
  curl_slist_free_all(campiRichiesta_);
}

TrasportoCurl::Esito TrasportoCurl::get(const QUrl& indirizzo, RicevitoreHttp& ricevitore, const TempiHttp& tempi) {
  annulla();
  Richiesta r(ricevitore);
  inCorso_ = &r;
  const auto scaduto = [&r, this](QTimer& t, std::function<QString()> motivo) {
    t.setSingleShot(true);
    QObject::connect(&t, &QTimer::timeout, [&r, this, motivo] {
      r.motivo = motivo();
      ferma(r);
    });
  };
  QTimer totale, silenzio, scadenza;
  scaduto(totale, [s = tempi.totale] { return tempoScaduto(s); });
  scaduto(silenzio, [s = tempi.silenzio] { return tempoScaduto(s); });
  scaduto(scadenza, [&r, s = tempi.scadenza] {
    return QStringLiteral("il download non si è concluso entro %1 secondi (%2 byte ricevuti)").arg(s).arg(r.byte);
  });
  if (tempi.totale > 0) totale.start(millisecondi(tempi.totale));
  if (tempi.silenzio > 0) silenzio.start(millisecondi(tempi.silenzio));
  if (tempi.scadenza > 0) scadenza.start(millisecondi(tempi.scadenza));
  r.silenzio = &silenzio;

  QUrl qui = indirizzo;
  for (int rinvii = 0;; ++rinvii) {
    trasferisci(r, qui);
    if (r.rinvio.isEmpty() || r.annullata || !r.motivo.isEmpty()) break;
    const QString schema = r.rinvio.scheme().toLower();
    if (rinvii == rinviiMassimi) r.motivo = QStringLiteral("troppi reindirizzamenti");
    else if (schema != QLatin1String("http") && schema != QLatin1String("https"))
      r.motivo = QStringLiteral("protocollo non supportato");
    else if (schema == QLatin1String("http") && qui.scheme().toLower() == QLatin1String("https"))
      r.motivo = QStringLiteral("reindirizzamento da una connessione sicura a una non sicura");
    if (!r.motivo.isEmpty()) break;
    qui = r.rinvio;
  }
  if (inCorso_ == &r) inCorso_ = nullptr;

  Esito e;
  e.stato = r.stato;
  e.byte = r.byte;
  if (r.seguito.tipo == Seguito::rifiutata) e.errore = r.seguito.motivo;
  else if (!r.motivo.isEmpty()) e.errore = r.motivo;
  else if (r.annullata) e.errore = QStringLiteral("richiesta annullata");
  // The wait ended with no end of the reply: the work's thread was told to
  // stop, and its event loops no longer run.
  else if (!r.finita) e.errore = QStringLiteral("richiesta interrotta");
  else if (r.seguito.tipo == Seguito::basta) e.errore.clear();
  else if (r.codice != CURLE_OK) e.errore = motivoMancata(r);
  // libcurl takes a connection closed part way through the head for an
  // empty reply.
  else if (!r.testataGiunta) e.errore = QStringLiteral("connessione chiusa dal server");
  // A body that ended otherwise than its head announced (in chunks that add
  // up to less, say) is cut short.
  else if (r.annunciati >= 0 && r.annunciati != r.byte)
    e.errore = corpoTroncato(r.byte, r.annunciati);
  e.giunta = e.errore.isEmpty();
  return e;
}

// One GET without redirects, waited for; `r` keeps what came.
void TrasportoCurl::trasferisci(Richiesta& r, const QUrl& indirizzo) {
  r.indirizzo = indirizzo;
  r.stato = 0;
  r.intestazioni.clear();
  r.byteTestata = 0;
  r.testataGiunta = false;
  r.rinvio.clear();
  r.finita = false;
  r.codice = CURLE_OK;
  r.tunnel = 0;
  // The proxy chosen here, or none: libcurl looks for no other.
  r.proxy = proxyPer(indirizzo);
  if (!r.proxy.errore.isEmpty()) {
    r.motivo = r.proxy.errore;
    return;
  }
  CURL* c = curl_easy_init();
  if (!c) {
    r.motivo = QStringLiteral("memoria insufficiente");
    return;
  }
  const QByteArray url = indirizzo.toEncoded();
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Mozilla/5.0");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, campiRichiesta_);
  curl_easy_setopt(c, CURLOPT_SHARE, condivisi_);
  curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  if (!certificati_.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, certificati_.constData());
  curl_easy_setopt(c, CURLOPT_PROXY, r.proxy.indirizzo.constData());
  curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(c, CURLOPT_BUFFERSIZE, bufferLettura);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, RichiamiCurl::testata);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &r);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, RichiamiCurl::corpo);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(c, CURLOPT_PRIVATE, &r);
  r.curl = c;
  r.agganciata = curl_multi_add_handle(multi_, c) == CURLM_OK;
  if (!r.agganciata) r.motivo = QStringLiteral("memoria insufficiente");
  if (r.agganciata && !r.annullata && r.motivo.isEmpty()) r.attesa.exec(QEventLoop::ExcludeUserInputEvents);
  ferma(r);
  if (r.finita && r.codice != CURLE_OK) {
    curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &r.erroreSistema);
    curl_easy_getinfo(c, CURLINFO_HTTP_CONNECTCODE, &r.tunnel);
  }
  curl_easy_cleanup(c);
  r.curl = nullptr;
  r.notifiche.clear();
}

// libcurl's work on a connection that is ready, or at its clock; a
// transfer that ended ends its wait.
void TrasportoCurl::agisci(int socket, int evento) {
  int attivi = 0;
  curl_multi_socket_action(multi_, curl_socket_t(socket), evento, &attivi);
  int resto = 0;
  while (CURLMsg* m = curl_multi_info_read(multi_, &resto)) {
    if (m->msg != CURLMSG_DONE) continue;
    if (Richiesta* r = RichiamiCurl::di(m->easy_handle)) {
      r->finita = true;
      r->codice = m->data.result;
      r->attesa.quit();
    }
  }
}

// The transfer leaves libcurl (its connection closed unless it was over)
// and its wait ends.
void TrasportoCurl::ferma(Richiesta& r) {
  if (r.agganciata) curl_multi_remove_handle(multi_, r.curl);
  r.agganciata = false;
  r.attesa.quit();
}

void TrasportoCurl::annulla() {
  if (!inCorso_) return;
  inCorso_->annullata = true;
  ferma(*inCorso_);
}

}  // namespace brivanto
