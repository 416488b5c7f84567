#pragma once

#include <QNetworkAccessManager>
#include <QPointer>

#include "cliente_http.h"

class QNetworkReply;

namespace brivanto {

// The HTTP client on Qt Network. A request waits in a local event loop that
// lets the windows paint but keeps user input out, and gives up after the
// time-out.
class ClienteHttpQt final : public ClienteHttp {
 public:
  explicit ClienteHttpQt(int secondiAttesa);
  Risposta apri(const QUrl& indirizzo, qint64 limite) override;
  Scaricamento scarica(const QUrl& indirizzo, const QString& file, qint64 limite, int scadenza = 0) override;
  void annulla() override;
  void impostaAttesa(int secondi) override { secondiAttesa_ = secondi; }

 private:
  void chiudiSeAbbandonata(const QNetworkReply* risposta);

  QNetworkAccessManager rete_;
  QPointer<QNetworkReply> inCorso_;
  int secondiAttesa_;
  bool annullata_ = false;  // the request under way was stopped by annulla()
};

}  // namespace brivanto
