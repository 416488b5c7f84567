#include "cliente_http_qt.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QSaveFile>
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

ClienteHttp::Scaricamento ClienteHttpQt::scarica(const QUrl& indirizzo, const QString& file, qint64 limite,
                                                 int scadenza) {
  annulla();
  QNetworkRequest richiesta(indirizzo);
  richiesta.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  richiesta.setTransferTimeout(secondiAttesa_ * 1000);
  QNetworkReply* risposta = rete_.get(richiesta);
  inCorso_ = risposta;
  annullata_ = false;

  Scaricamento s;
  QSaveFile uscita(file);
  QString motivo;
  const auto riuscita = [risposta] {
    const int stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return stato >= 200 && stato <= 299;
  };
  // The body goes to the file as it comes, for a successful reply only.
  QObject::connect(risposta, &QNetworkReply::readyRead, risposta, [&] {
    const QByteArray dati = risposta->readAll();
    if (!riuscita() || !motivo.isEmpty()) return;
    s.byte += dati.size();
    if (s.byte > limite)
      motivo = QStringLiteral("il file supera la dimensione attesa di %1 byte").arg(limite);
    else if ((!uscita.isOpen() && !uscita.open(QIODevice::WriteOnly)) || uscita.write(dati) != dati.size())
      motivo = QStringLiteral("impossibile scrivere %1: %2").arg(file, uscita.errorString());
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

  const QNetworkReply::NetworkError errore = risposta->error();
  s.stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // A connection that closes before the length the server announced is a
  // body cut short, which Qt takes for a whole one.
  const QVariant annunciati = risposta->header(QNetworkRequest::ContentLengthHeader);
  if (motivo.isEmpty() && riuscita() && annunciati.isValid() && !risposta->hasRawHeader("Content-Encoding") &&
      annunciati.toLongLong() != s.byte)
    motivo = QStringLiteral("trasferimento interrotto dopo %1 byte su %2").arg(s.byte).arg(annunciati.toLongLong());
  s.ricevuta = motivo.isEmpty() && s.stato > 0 && (errore == QNetworkReply::NoError || errore >= 200);
  if (!s.ricevuta)
    s.errore = !motivo.isEmpty() ? motivo
               : errore == QNetworkReply::OperationCanceledError && !annullata_ ? QStringLiteral("Tempo di attesa scaduto")
                                                                               : risposta->errorString();
  else if (riuscita()) {
    // An empty body opened no file yet.
    if (!uscita.isOpen() && !uscita.open(QIODevice::WriteOnly)) s.ricevuta = false;
    if (s.ricevuta && !uscita.commit()) s.ricevuta = false;
    if (!s.ricevuta) s.errore = QStringLiteral("impossibile scrivere %1: %2").arg(file, uscita.errorString());
  }
  if (!s.ricevuta || !riuscita()) {
    uscita.cancelWriting();
    s.byte = 0;
  }
  inCorso_.clear();
  risposta->deleteLater();
  return s;
}

void ClienteHttpQt::annulla() {
  annullata_ = true;
  if (inCorso_) inCorso_->abort();
}

}  // namespace brivanto
