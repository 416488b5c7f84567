// The HTTP client against a server of ours on 127.0.0.1 that sends bodies
// longer than the caller allows.
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <gtest/gtest.h>

#include "cliente_http_qt.h"
#include "richieste_http_prova.h"

using namespace brivanto;

namespace {

// Answers every request with a body of `lunghezza` bytes, announced or not
// (then the connection's end closes it), handed to the system in pieces
// only as it takes them: `inviati` is what left this process, so what the
// client may have held.
struct ServerLungo : QObject {
  explicit ServerLungo(qint64 lunghezza, bool annunciata) {
    server.listen(QHostAddress::LocalHost);
    test::accettaRichieste(server, this, [this, lunghezza, annunciata](QTcpSocket* s, const QByteArray&) {
      QByteArray testa = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";
      if (annunciata) testa += "Content-Length: " + QByteArray::number(lunghezza) + "\r\n";
      s->write(testa + "\r\n");
      auto* scritti = new qint64(0);
      const auto continua = [this, s, scritti, lunghezza] {
        inviati = std::max(inviati, *scritti - s->bytesToWrite());
        while (*scritti < lunghezza && s->bytesToWrite() < pezzo.size()) {
          const QByteArray p = pezzo.left(std::min<qint64>(pezzo.size(), lunghezza - *scritti));
          s->write(p);
          *scritti += p.size();
        }
        if (*scritti == lunghezza && s->bytesToWrite() == 0) s->disconnectFromHost();
      };
      QObject::connect(s, &QTcpSocket::bytesWritten, s, continua);
      QObject::connect(s, &QObject::destroyed, [scritti] { delete scritti; });
      continua();
    });
  }
  QUrl indirizzo() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/risposta").arg(server.serverPort())); }

  QTcpServer server;
  const QByteArray pezzo = QByteArray(64 * 1024, 'x');
  qint64 inviati = 0;
};

constexpr qint64 mega = 1024 * 1024;

}  // namespace

// The body as long as the limit comes whole; one byte more is given up, and
// a server that would send 64 MB gets to send little more than the limit
// and what the connection holds: the client never buffers the rest.
TEST(ClienteHttpQt, UnCorpoOltreIlLimiteSiAbbandonaAlPrimoByteDiTroppo) {
  const struct {
    const char* nome;
    qint64 lunghezza;
    bool annunciata;
    bool ricevuta;
  } casi[] = {
      {"al limite, annunciata", mega, true, true},
      {"al limite, non annunciata", mega, false, true},
      {"un byte oltre, non annunciata", mega + 1, false, false},
      {"64 MB annunciati", 64 * mega, true, false},
      {"64 MB non annunciati", 64 * mega, false, false},
  };
  for (const auto& c : casi) {
    ServerLungo server(c.lunghezza, c.annunciata);
    ClienteHttpQt http(30);
    const ClienteHttp::Risposta r = http.apri(server.indirizzo(), mega);
    EXPECT_EQ(r.ricevuta, c.ricevuta) << c.nome << ": " << r.errore.toStdString();
    EXPECT_EQ(r.oltreLimite, !c.ricevuta) << c.nome;
    EXPECT_EQ(r.corpo.size(), c.ricevuta ? mega : 0) << c.nome;
    if (!c.ricevuta) {
      EXPECT_EQ(r.errore, "la risposta supera il limite di 1 MB") << c.nome;
      EXPECT_LT(server.inviati, 24 * mega) << c.nome << ": the client read on past its limit";
    }
  }
}
