#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>

namespace brivanto {

// The one HTTP client of the program: a GET that waits for the reply while
// the windows keep painting. Every web request goes through it.
class ClienteHttp {
 public:
  struct Risposta {
    // False when no whole reply came: no connection, refused, dropped,
    // shorter than its announced length, timed out, cancelled, stopped with
    // the work's thread, or a body compressed though asked for plain (bodies
    // are always asked for plain, so that the limit counts what the caller
    // gets). An HTTP error page is a reply, with its body.
    bool ricevuta = false;
    int stato = 0;
    QByteArray corpo;
    // Why no reply came, always in Italian for the user ("connessione
    // rifiutata", "tempo di attesa scaduto (30 secondi)", "la risposta
    // supera il limite di 512 kB", "richiesta interrotta").
    QString errore;
    // The body went beyond the limit of the request (no reply, then).
    bool oltreLimite = false;

    QString testo() const { return QString::fromUtf8(corpo); }
  };

  // A body written to a file.
  struct Scaricamento {
    // False when no whole reply came: no connection, refused, dropped part
    // way, timed out, cancelled, stopped with the work's thread, longer than
    // allowed, compressed though asked for plain, or the file could not be
    // written (`errore` says which).
    bool ricevuta = false;
    int stato = 0;
    qint64 byte = 0;  // written to the file
    QString errore;
  };

  virtual ~ClienteHttp() = default;
  // The reply in memory. A body of more than `limite` bytes is given up at
  // the first byte too many (or as soon as the server announces a longer
  // one): no reply, `oltreLimite` set, and no more of it ever held.
  virtual Risposta apri(const QUrl& indirizzo, qint64 limite) = 0;
  // Writes the body of a successful (2xx) reply to `file`, which is replaced
  // only once the whole body is on disk; a body of more than `limite` bytes
  // is given up at the first byte too many (or as soon as the server
  // announces a longer one), and no more than a megabyte of it waits in
  // memory for the file. A reply that is no success gives its status, its
  // body never read; it and any other outcome leave the file as it was. The
  // time-out counts from the last byte received; `scadenza`, when above 0,
  // is the seconds the whole download may take, however the bytes come.
  virtual Scaricamento scarica(const QUrl& indirizzo, const QString& file, qint64 limite, int scadenza = 0) = 0;
  // Stops the request under way, if any.
  virtual void annulla() = 0;
  // Seconds a request may take before it is given up.
  virtual void impostaAttesa(int secondi) = 0;
};

// Makes HTTP clients of their own, for requests that must not hold the
// windows: each client lives, works and ends in the thread that made it.
class FabbricaClienteHttp {
 public:
  virtual ~FabbricaClienteHttp() = default;
  virtual std::unique_ptr<ClienteHttp> nuovo() const = 0;
};

}  // namespace brivanto
