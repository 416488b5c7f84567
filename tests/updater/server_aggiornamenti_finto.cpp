#include "server_aggiornamenti_finto.h"

#include <QTcpSocket>

namespace brivanto::test {

ServerAggiornamentiFinto::ServerAggiornamentiFinto() {
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &ServerAggiornamentiFinto::nuovaConnessione);
}

QString ServerAggiornamentiFinto::indirizzo(const QString& percorso) const {
  return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()) + percorso;
}

void ServerAggiornamentiFinto::nuovaConnessione() {
  while (QTcpSocket* s = server_.nextPendingConnection()) {
    auto letto = std::make_shared<QByteArray>();
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QTcpSocket::readyRead, this, [this, s, letto] {
      *letto += s->readAll();
      if (!letto->contains("\r\n\r\n")) return;
      const QString percorso = QString::fromUtf8(letto->split(' ').value(1));
      letto->clear();
      richieste << percorso;
      const bool c = file.contains(percorso);
      const QByteArray corpo = c ? file.value(percorso) : QByteArrayLiteral("<html><body>404 Not Found</body></html>");
      const QByteArray testata = (c ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                                 QByteArray("Content-Length: ") + QByteArray::number(corpo.size()) +
                                 "\r\nConnection: close\r\n\r\n";
      s->write(testata + (troncati.contains(percorso) ? corpo.left(corpo.size() / 2) : corpo));
      s->disconnectFromHost();
    });
  }
}

}  // namespace brivanto::test
