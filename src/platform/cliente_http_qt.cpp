#include "cliente_http_qt.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>
#include <cerrno>
#include <system_error>

#include "cartella_dati.h"

namespace brivanto {

namespace {

// The most of a body Qt keeps unread for a request in memory.
constexpr qint64 bufferLettura = 256 * 1024;

// "512 kB", "32 MB", "1000 byte".
QString testoDimensione(qint64 byte) {
  if (byte >= 1024 * 1024 && byte % (1024 * 1024) == 0) return QStringLiteral("%1 MB").arg(byte / (1024 * 1024));
  if (byte >= 1024 && byte % 1024 == 0) return QStringLiteral("%1 kB").arg(byte / 1024);
  return QStringLiteral("%1 byte").arg(byte);
}

// Bodies are asked for plain, never compressed: a compressed body may grow
// past any limit once inflated, and Qt inflates it before we count it.
QNetworkRequest richiestaSemplice(const QUrl& indirizzo) {
  QNetworkRequest richiesta(indirizzo);
  richiesta.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  richiesta.setRawHeader("Accept-Encoding", "identity");
  return richiesta;
}

// Why the head of a reply is refused before any byte of its body; empty
// when it is sound. A body in a coding not asked for (compressed, which may
// grow past any limit once inflated, by Content-Encoding or by a
// Transfer-Encoding other than chunked, which Qt passes on as it came), or
// a head with more than one length, of which Qt would take the first.
QString intestazioneRifiutata(const QNetworkReply* risposta) {
  const QByteArray codifica = risposta->rawHeader("Content-Encoding").trimmed();
  if (!codifica.isEmpty() && codifica.compare("identity", Qt::CaseInsensitive) != 0)
    return QStringLiteral("il server ha inviato una risposta compressa (%1) non richiesta")
        .arg(QString::fromLatin1(codifica.left(40)));
  const QByteArray trasferimento = risposta->rawHeader("Transfer-Encoding");
  for (const QByteArray& passo : trasferimento.split(','))
    if (!trasferimento.isEmpty() && passo.trimmed().compare("chunked", Qt::CaseInsensitive) != 0)
      return QStringLiteral("il server ha inviato una risposta con una codifica di trasferimento non supportata (%1)")
          .arg(QString::fromLatin1(trasferimento.trimmed().left(40)));
  qsizetype lunghezze = 0;
  for (const auto& [nome, valore] : risposta->rawHeaderPairs())
    if (nome.compare("Content-Length", Qt::CaseInsensitive) == 0) lunghezze += valore.count(',') + 1;
  if (lunghezze > 1) return QStringLiteral("il server ha indicato più di una lunghezza della risposta (Content-Length)");
  return {};
}

// Why a file could not be written, in words the user reads (Qt's own are
// in English): the folder missing, else the system's error of the call
// that failed (`errore`, its errno), else what the file met.
QString motivoFile(const QFileDevice& file, const QString& percorso, int errore) {
  if (!QFileInfo(QFileInfo(percorso).absolutePath()).isDir()) return QStringLiteral("la cartella non esiste");
  switch (errore) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EACCES:
    case EPERM:
    case EROFS:
    case EIO:
      return descriviErroreFile(std::error_code(errore, std::generic_category()));
    default:
      break;
  }
  switch (file.error()) {
    case QFileDevice::ResourceError:
      return QStringLiteral("risorse del sistema esaurite");
    case QFileDevice::PermissionsError:
      return QStringLiteral("permesso negato");
    case QFileDevice::OpenError:
      return QStringLiteral("il file non può essere creato");
    default:
      return QStringLiteral("errore di scrittura sul disco");
  }
}

QString nonScritto(const QFileDevice& file, const QString& percorso, int errore) {
  return QStringLiteral("impossibile scrivere %1: %2")
      .arg(QDir::toNativeSeparators(percorso), motivoFile(file, percorso, errore));
}

// The file a download writes, unbuffered: a write the disk takes only in
// part fails there and then (a buffered one fails only when flushed, and
// QSaveFile would put the file in place cut short all the same).
bool apriFile(QSaveFile& file) { return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

// A reply came: its head, and its body whole. Qt reports an HTTP error
// status (400 and over) as an error of its own, yet its page is a reply;
// any other error (refused, dropped, a body it could not decode) means no
// reply, whatever status came before it.
bool rispostaGiunta(const QNetworkReply* risposta) {
  const QVariant stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QNetworkReply::NetworkError errore = risposta->error();
  return stato.isValid() && (errore == QNetworkReply::NoError || (stato.toInt() >= 400 && errore >= 200));
}

// Why no reply came, in words the user reads: every error Qt may report,
// never its English text.
QString motivoMancata(const QNetworkReply* risposta) {
  using E = QNetworkReply::NetworkError;
  static const QHash<E, const char*> motivi = {
      {E::ConnectionRefusedError, "connessione rifiutata"},
      {E::RemoteHostClosedError, "connessione chiusa dal server"},
      {E::HostNotFoundError, "server non trovato"},
      {E::TimeoutError, "tempo di connessione scaduto"},
      {E::OperationCanceledError, "richiesta annullata"},
      {E::SslHandshakeFailedError, "connessione sicura non riuscita"},
      {E::TemporaryNetworkFailureError, "rete temporaneamente non disponibile"},
      {E::NetworkSessionFailedError, "rete non disponibile"},
      {E::BackgroundRequestNotAllowedError, "richiesta non consentita in sottofondo"},
      {E::TooManyRedirectsError, "troppi reindirizzamenti"},
      {E::InsecureRedirectError, "reindirizzamento da una connessione sicura a una non sicura"},
      {E::UnknownNetworkError, "errore di rete"},
      {E::ProxyConnectionRefusedError, "connessione rifiutata dal proxy"},
      {E::ProxyConnectionClosedError, "connessione chiusa dal proxy"},
      {E::ProxyNotFoundError, "proxy non trovato"},
      {E::ProxyTimeoutError, "tempo di attesa del proxy scaduto"},
      {E::ProxyAuthenticationRequiredError, "il proxy chiede un'autenticazione"},
      {E::UnknownProxyError, "errore del proxy"},
      {E::ContentAccessDenied, "accesso negato"},
      {E::ContentOperationNotPermittedError, "operazione non consentita"},
      {E::ContentNotFoundError, "risorsa non trovata"},
      {E::AuthenticationRequiredError, "il server chiede un'autenticazione"},
      {E::ContentReSendError, "impossibile ripetere la richiesta"},
      {E::ContentConflictError, "conflitto con lo stato della risorsa"},
      {E::ContentGoneError, "risorsa non più disponibile"},
      {E::UnknownContentError, "contenuto della risposta non valido"},
      {E::ProtocolUnknownError, "protocollo non supportato"},
      {E::ProtocolInvalidOperationError, "operazione non valida per il protocollo"},
      {E::ProtocolFailure, "risposta non conforme al protocollo"},
      {E::InternalServerError, "errore interno del server"},
      {E::OperationNotImplementedError, "operazione non supportata dal server"},
      {E::ServiceUnavailableError, "servizio non disponibile"},
      {E::UnknownServerError, "errore del server"},
  };
  const E errore = risposta->error();
  if (const char* motivo = motivi.value(errore)) return QString::fromUtf8(motivo);
  return QStringLiteral("errore di rete %1").arg(int(errore));
}

// A body shorter or longer than the length its head announced; empty when
// none was announced or the body matches it.
QString corpoTroncato(const QNetworkReply* risposta, qint64 byte) {
  const QVariant annunciati = risposta->header(QNetworkRequest::ContentLengthHeader);
  if (!annunciati.isValid() || annunciati.toLongLong() == byte) return {};
  return QStringLiteral("trasferimento interrotto dopo %1 byte su %2").arg(byte).arg(annunciati.toLongLong());
}

// A request whose wait ended with no end of its reply: the work's thread
// was told to stop, and its event loops no longer run.
const QString richiestaInterrotta = QStringLiteral("richiesta interrotta");

QString tempoScaduto(int secondi) {
  return secondi == 1 ? QStringLiteral("tempo di attesa scaduto (1 secondo)")
                      : QStringLiteral("tempo di attesa scaduto (%1 secondi)").arg(secondi);
}

}  // namespace

ClienteHttpQt::ClienteHttpQt(int secondiAttesa) : secondiAttesa_(secondiAttesa) {}

ClienteHttp::Risposta ClienteHttpQt::apri(const QUrl& indirizzo, qint64 limite) {
  annulla();
  QNetworkReply* risposta = rete_.get(richiestaSemplice(indirizzo));
  inCorso_ = risposta;
  // Qt holds no more than this of the body before it is read here: what
  // comes later waits in the connection.
  risposta->setReadBufferSize(bufferLettura);

  Risposta r;
  QString rifiutata;
  // The body comes into memory as it arrives, until it goes beyond the
  // limit; a longer length announced, or a head refused (a body compressed
  // all the same, two lengths), is given up before any byte of it.
  const auto oltre = [&] {
    r.oltreLimite = true;
    risposta->abort();
  };
  QObject::connect(risposta, &QNetworkReply::metaDataChanged, risposta, [&] {
    if (r.oltreLimite || !rifiutata.isEmpty()) return;
    rifiutata = intestazioneRifiutata(risposta);
    if (!rifiutata.isEmpty()) return risposta->abort();
    const QVariant annunciati = risposta->header(QNetworkRequest::ContentLengthHeader);
    if (annunciati.isValid() && annunciati.toLongLong() > limite) oltre();
  });
  QObject::connect(risposta, &QNetworkReply::readyRead, risposta, [&] {
    if (r.oltreLimite || !rifiutata.isEmpty()) return;
    if (r.corpo.size() + risposta->bytesAvailable() > limite) return oltre();
    r.corpo += risposta->readAll();
  });

  QEventLoop attesa;
  QTimer scadenza;
  scadenza.setSingleShot(true);
  bool scaduta = false;
  QObject::connect(&scadenza, &QTimer::timeout, &attesa, [&] {
    scaduta = true;
    risposta->abort();
  });
  QObject::connect(risposta, &QNetworkReply::finished, &attesa, &QEventLoop::quit);
  scadenza.start(secondiAttesa_ * 1000);
  if (!risposta->isFinished()) attesa.exec(QEventLoop::ExcludeUserInputEvents);
  const bool interrotta = !risposta->isFinished();
  if (interrotta) risposta->abort();
  if (rifiutata.isEmpty()) rifiutata = intestazioneRifiutata(risposta);
  if (!r.oltreLimite && r.corpo.size() + risposta->bytesAvailable() > limite) r.oltreLimite = true;
  if (!r.oltreLimite && rifiutata.isEmpty() && !interrotta) r.corpo += risposta->readAll();

  r.stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  r.errore = r.oltreLimite                ? QStringLiteral("la risposta supera il limite di %1").arg(testoDimensione(limite))
             : !rifiutata.isEmpty()       ? rifiutata
             : interrotta                 ? richiestaInterrotta
             : scaduta                    ? tempoScaduto(secondiAttesa_)
             : !rispostaGiunta(risposta) ? motivoMancata(risposta)
                                          : corpoTroncato(risposta, r.corpo.size());
  r.ricevuta = r.errore.isEmpty();
  if (!r.ricevuta) r.corpo.clear();
  chiudiSeAbbandonata(risposta);
  inCorso_.clear();
  // The handlers above read this call's variables: none may run after it.
  risposta->disconnect();
  risposta->deleteLater();
  return r;
}

ClienteHttp::Scaricamento ClienteHttpQt::scarica(const QUrl& indirizzo, const QString& file, qint64 limite,
                                                 int scadenza) {
  annulla();
  QNetworkRequest richiesta = richiestaSemplice(indirizzo);
  richiesta.setTransferTimeout(secondiAttesa_ * 1000);
  QNetworkReply* risposta = rete_.get(richiesta);
  inCorso_ = risposta;
  annullata_ = false;
  // As for a reply in memory: what the file has not taken yet waits in the
  // connection, not in memory, however fast the server sends.
  risposta->setReadBufferSize(bufferLettura);

  Scaricamento s;
  QSaveFile uscita(file);
  QString motivo;
  const auto riuscita = [risposta] {
    const int stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return stato >= 200 && stato <= 299;
  };
  const QString troppoLungo = QStringLiteral("il file supera la dimensione attesa di %1 byte").arg(limite);
  // A longer body announced is given up before any byte of it.
  QObject::connect(risposta, &QNetworkReply::metaDataChanged, risposta, [&] {
    if (!motivo.isEmpty()) return;
    motivo = intestazioneRifiutata(risposta);
    const QVariant annunciati = risposta->header(QNetworkRequest::ContentLengthHeader);
    if (motivo.isEmpty() && riuscita() && annunciati.isValid() && annunciati.toLongLong() > limite)
      motivo = troppoLungo;
    if (!motivo.isEmpty()) risposta->abort();
  });
  // The body goes to the file as it comes, for a successful reply only.
  QObject::connect(risposta, &QNetworkReply::readyRead, risposta, [&] {
    const QByteArray dati = risposta->readAll();
    if (!riuscita() || !motivo.isEmpty()) return;
    s.byte += dati.size();
    if (s.byte > limite)
      motivo = troppoLungo;
    else if ((!uscita.isOpen() && !apriFile(uscita)) || uscita.write(dati) != dati.size())
      motivo = nonScritto(uscita, file, errno);
    if (!motivo.isEmpty()) risposta->abort();
  });
  // A server that sends a byte now and then never trips the time-out: the
  // whole download has its deadline too.
  QTimer termine;
  termine.setSingleShot(true);
  QObject::connect(&termine, &QTimer::timeout, risposta, [&] {
    if (motivo.isEmpty())
      motivo = QStringLiteral("il download non si è concluso entro %1 secondi (%2 byte ricevuti)").arg(scadenza).arg(s.byte);
    risposta->abort();
  });
  if (scadenza > 0) termine.start(scadenza * 1000);
  QEventLoop attesa;
  QObject::connect(risposta, &QNetworkReply::finished, &attesa, &QEventLoop::quit);
  if (!risposta->isFinished()) attesa.exec(QEventLoop::ExcludeUserInputEvents);
  termine.stop();
  if (!risposta->isFinished()) {
    if (motivo.isEmpty()) motivo = richiestaInterrotta;
    risposta->abort();
  }

  const QNetworkReply::NetworkError errore = risposta->error();
  s.stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (motivo.isEmpty()) motivo = intestazioneRifiutata(risposta);
  // A connection that closes before the length the server announced is a
  // body cut short, which Qt may take for a whole one.
  if (motivo.isEmpty() && riuscita()) motivo = corpoTroncato(risposta, s.byte);
  s.ricevuta = motivo.isEmpty() && rispostaGiunta(risposta);
  if (!s.ricevuta)
    s.errore = !motivo.isEmpty() ? motivo
               : errore == QNetworkReply::OperationCanceledError && !annullata_ ? tempoScaduto(secondiAttesa_)
                                                                               : motivoMancata(risposta);
  else if (riuscita()) {
    // An empty body opened no file yet.
    if (!uscita.isOpen() && !apriFile(uscita)) s.ricevuta = false;
    if (s.ricevuta && !uscita.commit()) s.ricevuta = false;
    if (!s.ricevuta) s.errore = nonScritto(uscita, file, errno);
  }
  if (!s.ricevuta || !riuscita()) {
    uscita.cancelWriting();
    s.byte = 0;
  }
  chiudiSeAbbandonata(risposta);
  inCorso_.clear();
  risposta->deleteLater();
  return s;
}

// A reply given up before its end (refused, stopped, timed out) may leave
// its connection reading in Qt's network thread, and the next request
// waiting behind it: the connections go with that thread, certainly closed.
void ClienteHttpQt::chiudiSeAbbandonata(const QNetworkReply* risposta) {
  if (risposta->error() == QNetworkReply::OperationCanceledError) rete_.clearConnectionCache();
}

void ClienteHttpQt::annulla() {
  annullata_ = true;
  if (inCorso_) inCorso_->abort();
}

}  // namespace brivanto
