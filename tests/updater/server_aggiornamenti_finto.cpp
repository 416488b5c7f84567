#include "server_aggiornamenti_finto.h"

#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include "certificato_prova.h"

namespace brivanto::test {

namespace {

// A certificate for 127.0.0.1, valid for a day, and its key.
QSslConfiguration configurazioneTls(const QTemporaryDir& cartella, const QString& certificato) {
  const QString chiave = cartella.filePath(QStringLiteral("chiave.pem"));
  if (!creaCertificatoProva(certificato, chiave)) ADD_FAILURE() << "certificato di prova non creato";
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificateChain(QSslCertificate::fromPath(certificato));
  QFile fileChiave(chiave);
  fileChiave.open(QIODevice::ReadOnly);
  tls.setPrivateKey(QSslKey(&fileChiave, QSsl::Ec));
  return tls;
}

}  // namespace

ServerAggiornamentiFinto::ServerAggiornamentiFinto(bool https) : https_(https) {
  if (https) {
    auto tls = std::make_unique<QSslServer>();
    tls->setSslConfiguration(configurazioneTls(cartella_, certificato()));
    server_ = std::move(tls);
  } else {
    server_ = std::make_unique<QTcpServer>();
  }
  server_->listen(QHostAddress::LocalHost, 0);
  connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &ServerAggiornamentiFinto::nuovaConnessione);
}

ServerAggiornamentiFinto::~ServerAggiornamentiFinto() = default;

QString ServerAggiornamentiFinto::indirizzo(const QString& percorso) const {
  return QStringLiteral("%1://127.0.0.1:%2").arg(https_ ? "https" : "http").arg(server_->serverPort()) + percorso;
}

void ServerAggiornamentiFinto::nuovaConnessione() {
  while (QTcpSocket* s = server_->nextPendingConnection()) {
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
      if (lenti.contains(percorso)) {
        // One byte of the body now and then, the connection kept alive.
        s->write(testata);
        auto* goccia = new QTimer(s);
        connect(goccia, &QTimer::timeout, s, [s] { s->write("x"); });
        goccia->start(100);
        if (inizioLento) inizioLento(percorso);
        return;
      }
      s->write(testata + (troncati.contains(percorso) ? corpo.left(corpo.size() / 2) : corpo));
      s->disconnectFromHost();
    });
  }
}

}  // namespace brivanto::test
