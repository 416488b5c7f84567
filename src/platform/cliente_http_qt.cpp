#include "cliente_http_qt.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>

namespace brivanto {

ClienteHttpQt::ClienteHttpQt(int secondiAttesa) : secondiAttesa_(secondiAttesa) {}

ClienteHttp::Risposta ClienteHttpQt::apri(const QUrl& indirizzo) {
  annulla();
  QNetworkRequest richiesta(indirizzo);
  richiesta.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  QNetworkReply* risposta = rete_.get(richiesta);
  inCorso_ = risposta;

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

  Risposta r;
  const QVariant stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // An HTTP error page is a reply; a transport error (the codes below 200:
  // refused, dropped part way through the body, cancelled, proxy) is not.
  const QNetworkReply::NetworkError errore = risposta->error();
  r.ricevuta = !scaduta && stato.isValid() && (errore == QNetworkReply::NoError || errore >= 200);
  r.stato = stato.toInt();
  if (r.ricevuta)
    r.corpo = risposta->readAll();
  else
    r.errore = scaduta ? QStringLiteral("Tempo di attesa scaduto") : risposta->errorString();
  inCorso_.clear();
  risposta->deleteLater();
  return r;
}

void ClienteHttpQt::annulla() {
  if (inCorso_) inCorso_->abort();
}

}  // namespace brivanto
