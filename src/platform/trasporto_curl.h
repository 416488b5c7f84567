#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QUrl>

typedef void CURLM;
typedef void CURLSH;
struct curl_slist;

namespace brivanto {

// The head of a reply: its fields as they came, names as the server wrote
// them.
using CampiRisposta = QList<QPair<QByteArray, QByteArray>>;

// What the caller of a GET says of the head of its reply or of a piece of
// its body, as it comes.
struct Seguito {
  enum Tipo {
    avanti,     // go on reading
    basta,      // the head is all the caller wants: stop reading, it is the reply
    rifiutata,  // stop reading: no reply, for `motivo`
  };
  Tipo tipo = avanti;
  QString motivo;

  static Seguito rifiuta(QString perche) { return {rifiutata, std::move(perche)}; }
};

// The length a head announces for its body, -1 when it announces none.
qint64 lunghezzaAnnunciata(const CampiRisposta& intestazioni);

// Who takes a reply: its head once it is whole (after the redirects), then
// its body piece by piece, each before the next is read from the network.
class RicevitoreHttp {
 public:
  virtual ~RicevitoreHttp() = default;
  virtual Seguito testata(int stato, const CampiRisposta& intestazioni) = 0;
  virtual Seguito dati(const char* dati, qsizetype quanti) = 0;
};

// How long a GET may wait, in seconds, each when above 0: `totale` for the
// whole request, `silenzio` without a byte, `scadenza` for the whole
// download however the bytes come (said in its own words).
struct TempiHttp {
  int totale = 0;
  int silenzio = 0;
  int scadenza = 0;
};

// GET requests through libcurl in the thread that asks, which waits in a
// local event loop that lets the windows paint but keeps user input out:
// nothing of a reply is read from the network before the caller has taken
// the piece before, so a caller that refuses a reply at its head or at a
// piece has held no more of it, however slow its thread. Redirects are
// followed (never from https to http); the environment's proxies serve it
// (proxy_curl.h), and a failure or refusal of the proxy is told as its own,
// naming it; the connections, cookies and secure sessions of one transport
// serve its next requests. A request ends when its event loop is told to
// stop, as a work's thread is.
class TrasportoCurl {
 public:
  struct Esito {
    // The reply came: whole, or its head when the caller had enough of it.
    bool giunta = false;
    int stato = 0;
    // Why no reply came, in Italian.
    QString errore;
    qint64 byte = 0;  // of the body taken by the caller
  };

  // `certificati`: a file of the certificate authorities to trust; empty
  // for the system's own.
  explicit TrasportoCurl(QString certificati = {});
  ~TrasportoCurl();
  TrasportoCurl(const TrasportoCurl&) = delete;
  TrasportoCurl& operator=(const TrasportoCurl&) = delete;

  Esito get(const QUrl& indirizzo, RicevitoreHttp& ricevitore, const TempiHttp& tempi);
  // Stops the request under way, if any, as cancelled.
  void annulla();

  struct Richiesta;

 private:
  void trasferisci(Richiesta& r, const QUrl& indirizzo);
  void agisci(int socket, int evento);
  void ferma(Richiesta& r);

  CURLM* multi_;
  CURLSH* condivisi_;
  curl_slist* campiRichiesta_;
  QByteArray certificati_;
  QTimer orologioCurl_;
  Richiesta* inCorso_ = nullptr;

  friend struct RichiamiCurl;
};

}  // namespace brivanto
