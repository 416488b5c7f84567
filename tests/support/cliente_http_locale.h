#pragma once

#include <QList>
#include <QUrl>
#include <memory>

#include "cliente_http.h"
#include "cliente_http_curl.h"

namespace brivanto::test {

// Lets through only the requests to this machine, so a test never talks to
// the outside world (the update servers the start-up asks, say): any other
// address gets no reply, and is recorded.
class ClienteHttpLocale final : public ClienteHttp {
 public:
  explicit ClienteHttpLocale(ClienteHttp& vero) : vero_(vero) {}
  // Over a client of its own.
  explicit ClienteHttpLocale(std::unique_ptr<ClienteHttp> proprio) : proprio_(std::move(proprio)), vero_(*proprio_) {}
  Risposta apri(const QUrl& indirizzo, qint64 limite) override {
    if (locale(indirizzo)) return vero_.apri(indirizzo, limite);
    Risposta r;
    r.errore = QStringLiteral("indirizzo non locale");
    return r;
  }
  Scaricamento scarica(const QUrl& indirizzo, const QString& file, qint64 limite, int scadenza = 0) override {
    if (locale(indirizzo)) return vero_.scarica(indirizzo, file, limite, scadenza);
    Scaricamento s;
    s.errore = QStringLiteral("indirizzo non locale");
    return s;
  }
  void annulla() override { vero_.annulla(); }
  void impostaAttesa(int secondi) override { vero_.impostaAttesa(secondi); }

  QList<QUrl> rifiutati;

 private:
  bool locale(const QUrl& indirizzo) {
    const QString host = indirizzo.host();
    if (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost")) return true;
    rifiutati << indirizzo;
    return false;
  }

  std::unique_ptr<ClienteHttp> proprio_;
  ClienteHttp& vero_;
};

// Clients of their own for another thread, each of this machine only, over
// the real client with a time-out of 5 seconds.
class FabbricaClienteLocale final : public FabbricaClienteHttp {
 public:
  std::unique_ptr<ClienteHttp> nuovo() const override {
    return std::make_unique<ClienteHttpLocale>(std::make_unique<ClienteHttpCurl>(5));
  }
};

}  // namespace brivanto::test
