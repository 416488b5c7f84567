#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace brivanto {

// The one HTTP client of the program: a GET that waits for the reply while
// the windows keep painting. Every web request goes through it.
class ClienteHttp {
 public:
  struct Risposta {
    // False when no reply came: no connection, refused, dropped, timed out
    // or cancelled. An HTTP error page is a reply, with its body.
    bool ricevuta = false;
    int stato = 0;
    QByteArray corpo;
    QString errore;

    QString testo() const { return QString::fromUtf8(corpo); }
  };

  virtual ~ClienteHttp() = default;
  virtual Risposta apri(const QUrl& indirizzo) = 0;
  // Stops the request under way, if any.
  virtual void annulla() = 0;
  // Seconds a request may take before it is given up.
  virtual void impostaAttesa(int secondi) = 0;
};

}  // namespace brivanto
