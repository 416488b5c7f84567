#pragma once

#include "cliente_http.h"
#include "trasporto_curl.h"

namespace brivanto {

// The HTTP client on libcurl, in the thread that asks: a request waits in
// a local event loop that lets the windows paint but keeps user input out,
// and gives up after the time-out. A body is never read from the network
// faster than it is taken, so a limit holds however slow the thread.
class ClienteHttpCurl final : public ClienteHttp {
 public:
  // `certificati`: a file of the certificate authorities to trust; empty
  // for the system's own.
  explicit ClienteHttpCurl(int secondiAttesa, QString certificati = {});
  Risposta apri(const QUrl& indirizzo, qint64 limite) override;
  Scaricamento scarica(const QUrl& indirizzo, const QString& file, qint64 limite, int scadenza = 0) override;
  void annulla() override { trasporto_.annulla(); }
  void impostaAttesa(int secondi) override { secondiAttesa_ = secondi; }

 private:
  TrasportoCurl trasporto_;
  int secondiAttesa_;
};

}  // namespace brivanto
