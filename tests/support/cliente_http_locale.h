#pragma once

#include <QList>
#include <QUrl>

#include "cliente_http.h"

namespace brivanto::test {

// Lets through only the requests to this machine, so a test never talks to
// the outside world (the update servers the start-up asks, say): any other
// address gets no reply, and is recorded.
class ClienteHttpLocale final : public ClienteHttp {
 public:
  explicit ClienteHttpLocale(ClienteHttp& vero) : vero_(vero) {}
  Risposta apri(const QUrl& indirizzo) override {
    const QString host = indirizzo.host();
    if (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost")) return vero_.apri(indirizzo);
    rifiutati << indirizzo;
    Risposta r;
    r.errore = QStringLiteral("indirizzo non locale");
    return r;
  }
  void annulla() override { vero_.annulla(); }
  void impostaAttesa(int secondi) override { vero_.impostaAttesa(secondi); }

  QList<QUrl> rifiutati;

 private:
  ClienteHttp& vero_;
};

}  // namespace brivanto::test
