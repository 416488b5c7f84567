#include "cliente_http_curl.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <system_error>

#include "cartella_dati.h"

namespace brivanto {

namespace {

// "512 kB", "32 MB", "1000 byte".
QString testoDimensione(qint64 byte) {
  if (byte >= 1024 * 1024 && byte % (1024 * 1024) == 0) return QStringLiteral("%1 MB").arg(byte / (1024 * 1024));
  if (byte >= 1024 && byte % 1024 == 0) return QStringLiteral("%1 kB").arg(byte / 1024);
  return QStringLiteral("%1 byte").arg(byte);
}

// Why the head of a reply is refused before any byte of its body; empty
// when it is sound. A body in a coding not asked for (compressed, which may
// grow past any limit once inflated, by Content-Encoding or by a
// Transfer-Encoding other than chunked), or a head with more than one
// length.
QString intestazioneRifiutata(const CampiRisposta& intestazioni) {
  qsizetype lunghezze = 0;
  for (const auto& [nome, valore] : intestazioni) {
    if (nome.compare("Content-Encoding", Qt::CaseInsensitive) == 0 && !valore.isEmpty() &&
        valore.compare("identity", Qt::CaseInsensitive) != 0)
      return QStringLiteral("il server ha inviato una risposta compressa (%1) non richiesta")
          .arg(QString::fromLatin1(valore.left(40)));
    if (nome.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
      for (const QByteArray& passo : valore.split(','))
        if (passo.trimmed().compare("chunked", Qt::CaseInsensitive) != 0)
          return QStringLiteral("il server ha inviato una risposta con una codifica di trasferimento non supportata (%1)")
              .arg(QString::fromLatin1(valore.left(40)));
    if (nome.compare("Content-Length", Qt::CaseInsensitive) == 0) lunghezze += valore.count(',') + 1;
  }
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

// The file a download writes, unbuffered by Qt: a write the disk takes
// only in part fails there and then (one buffered by Qt fails only when
// flushed, and QSaveFile would put the file in place cut short all the
// same). The download gathers the pieces into writes of its own.
bool apriFile(QSaveFile& file) { return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

// What a download gathers before it writes: libcurl hands over pieces of a
// few kilobytes, and a write each took a third more of the processor.
// Measured (README, bench_scaricamento): writes of 128 kB took more of the
// processor and more time than of a megabyte, quiet or beside programs that
// churn memory, and 4 MB made a process's first download slower.
#ifdef BUFFER_SCARICAMENTO_KB  // the benchmark's variants only (benchmarks/CMakeLists.txt)
constexpr qsizetype bufferFile = BUFFER_SCARICAMENTO_KB * 1024;
#else
constexpr qsizetype bufferFile = 1024 * 1024;
#endif

// A reply kept in memory as it comes, until it goes beyond the limit; a
// longer length announced, or a head refused, is given up before any byte
// of its body.
class CorpoInMemoria final : public RicevitoreHttp {
 public:
  explicit CorpoInMemoria(qint64 limite) : limite_(limite) {}

  Seguito testata(int, const CampiRisposta& intestazioni) override {
    if (const QString rifiutata = intestazioneRifiutata(intestazioni); !rifiutata.isEmpty())
      return Seguito::rifiuta(rifiutata);
    return lunghezzaAnnunciata(intestazioni) > limite_ ? oltre() : Seguito{};
  }
  Seguito dati(const char* dati, qsizetype quanti) override {
    if (corpo.size() + quanti > limite_) return oltre();
    corpo.append(dati, quanti);
    return {};
  }

  QByteArray corpo;
  bool oltreLimite = false;

 private:
  Seguito oltre() {
    oltreLimite = true;
    corpo.clear();
    return Seguito::rifiuta(QStringLiteral("la risposta supera il limite di %1").arg(testoDimensione(limite_)));
  }

  qint64 limite_;
};

// The body of a successful (2xx) reply written to a file as it comes, never
// beyond the limit; the head of any other reply is all that is read of it.
class CorpoSuFile final : public RicevitoreHttp {
 public:
  CorpoSuFile(const QString& file, qint64 limite) : uscita(file), file_(file), limite_(limite) {}

  Seguito testata(int stato, const CampiRisposta& intestazioni) override {
    riuscita = stato >= 200 && stato <= 299;
    if (!riuscita) return {Seguito::basta, {}};
    if (const QString rifiutata = intestazioneRifiutata(intestazioni); !rifiutata.isEmpty())
      return Seguito::rifiuta(rifiutata);
    return lunghezzaAnnunciata(intestazioni) > limite_ ? troppoLungo() : Seguito{};
  }
  // What the buffer holds is written before a piece that would not fit in
  // it, so it never grows past its size (libcurl's pieces are at most its
  // own read buffer, half of this one).
  Seguito dati(const char* dati, qsizetype quanti) override {
    if (scritti + quanti > limite_) return troppoLungo();
    if (buffer_.size() + quanti > bufferFile && !svuota()) return Seguito::rifiuta(nonScritto(uscita, file_, errno));
    if (buffer_.isEmpty()) buffer_.reserve(bufferFile);
    buffer_.append(dati, quanti);
    scritti += quanti;
    return {};
  }

  // Writes what has been gathered, the file opened first (an empty body
  // opens it here); false, with errno, when the file did not take it all.
  bool svuota() {
    if (!uscita.isOpen() && !apriFile(uscita)) return false;
    const bool scritto = buffer_.isEmpty() || uscita.write(buffer_) == buffer_.size();
    buffer_.resize(0);
    return scritto;
  }

  QSaveFile uscita;
  bool riuscita = false;
  qint64 scritti = 0;  // taken: written or gathered

 private:
  Seguito troppoLungo() const {
    return Seguito::rifiuta(QStringLiteral("il file supera la dimensione attesa di %1 byte").arg(limite_));
  }

  QString file_;
  qint64 limite_;
  QByteArray buffer_;
};

}  // namespace

ClienteHttpCurl::ClienteHttpCurl(int secondiAttesa, QString certificati)
    : trasporto_(std::move(certificati)), secondiAttesa_(secondiAttesa) {}

ClienteHttp::Risposta ClienteHttpCurl::apri(const QUrl& indirizzo, qint64 limite) {
  CorpoInMemoria corpo(limite);
  const TrasportoCurl::Esito e = trasporto_.get(indirizzo, corpo, {.totale = secondiAttesa_});
  Risposta r;
  r.ricevuta = e.giunta;
  r.stato = e.stato;
  r.errore = e.errore;
  r.oltreLimite = corpo.oltreLimite;
  if (r.ricevuta) r.corpo = std::move(corpo.corpo);
  return r;
}

ClienteHttp::Scaricamento ClienteHttpCurl::scarica(const QUrl& indirizzo, const QString& file, qint64 limite,
                                                   int scadenza) {
  CorpoSuFile corpo(file, limite);
  const TrasportoCurl::Esito e =
      trasporto_.get(indirizzo, corpo, {.silenzio = secondiAttesa_, .scadenza = scadenza});
  Scaricamento s;
  s.stato = e.stato;
  s.ricevuta = e.giunta;
  s.errore = e.errore;
  if (s.ricevuta && corpo.riuscita) {
    if (!corpo.svuota() || !corpo.uscita.commit()) {
      s.ricevuta = false;
      s.errore = nonScritto(corpo.uscita, file, errno);
    }
  }
  if (s.ricevuta && corpo.riuscita) s.byte = corpo.scritti;
  else corpo.uscita.cancelWriting();
  return s;
}

}  // namespace brivanto
