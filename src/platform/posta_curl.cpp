#include "posta_curl.h"

#include <curl/curl.h>

#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <cstring>
#include <memory>

#include "avvio_curl.h"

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
  char errore[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errore);
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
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
  long risposta = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &risposta);
  QString motivo = QString::fromUtf8(errore[0] ? errore : curl_easy_strerror(esito)).trimmed();
  if (risposta > 0) motivo += QStringLiteral(" (risposta del server: %1)").arg(risposta);
  return EsitoSemplice::fallito(motivo);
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
  std::unique_ptr<QThread> filo(QThread::create([&] { esito = trasmetti(invio); }));
  QEventLoop attesa;
  QObject::connect(filo.get(), &QThread::finished, &attesa, &QEventLoop::quit);
  filo->start();
  attesa.exec(QEventLoop::ExcludeUserInputEvents);
  filo->wait();
  return esito;
}

}  // namespace brivanto
