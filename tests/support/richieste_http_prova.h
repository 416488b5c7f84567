#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace brivanto::test {

// Hands each request that reaches the server, once its head has come whole,
// to `rispondi` with its socket; the socket goes when it is closed.
inline void accettaRichieste(QTcpServer& server, QObject* contesto,
                             std::function<void(QTcpSocket*, const QByteArray&)> rispondi) {
  QObject::connect(&server, &QTcpServer::newConnection, contesto, [&server, contesto, rispondi] {
    while (QTcpSocket* s = server.nextPendingConnection()) {
      auto* letto = new QByteArray;
      QObject::connect(s, &QTcpSocket::disconnected, s, [s, letto] {
        delete letto;
        s->deleteLater();
      });
      QObject::connect(s, &QTcpSocket::readyRead, contesto, [s, letto, rispondi] {
        *letto += s->readAll();
        if (letto->contains("\r\n\r\n")) rispondi(s, *letto);
      });
    }
  });
}

}  // namespace brivanto::test
