// The HTTP client against servers of ours on 127.0.0.1 that send bodies
// longer than the caller allows, plainly or compressed.
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <algorithm>
#include <gtest/gtest.h>

#include "cliente_http_qt.h"
#include "gzip_prova.h"
#include "richieste_http_prova.h"

using namespace brivanto;

namespace {

constexpr qint64 misura = 64 * 1024;

// Hands the body to the system in pieces of 64 kB, only as it takes them,
// and closes the connection after the last; `inviati` is what left this
// process, so what the client may have held.
void inviaAPezzi(QTcpSocket* s, qint64 lunghezza, std::function<QByteArray(qint64 da, qint64 quanti)> pezzo,
                 qint64& inviati) {
  auto* scritti = new qint64(0);
  const auto continua = [s, scritti, lunghezza, pezzo, &inviati] {
    inviati = std::max(inviati, *scritti - s->bytesToWrite());
    while (*scritti < lunghezza && s->bytesToWrite() < misura) {
      const QByteArray p = pezzo(*scritti, std::min(misura, lunghezza - *scritti));
      s->write(p);
      *scritti += p.size();
    }
    if (*scritti == lunghezza && s->bytesToWrite() == 0) s->disconnectFromHost();
  };
  QObject::connect(s, &QTcpSocket::bytesWritten, s, continua);
  QObject::connect(s, &QObject::destroyed, [scritti] { delete scritti; });
  continua();
}

// Answers every request with a body of `lunghezza` bytes, announced or not
// (then the connection's end closes it).
struct ServerLungo : QObject {
  explicit ServerLungo(qint64 lunghezza, bool annunciata) {
    server.listen(QHostAddress::LocalHost);
    test::accettaRichieste(server, this, [this, lunghezza, annunciata](QTcpSocket* s, const QByteArray&) {
      QByteArray testa = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";
      if (annunciata) testa += "Content-Length: " + QByteArray::number(lunghezza) + "\r\n";
      s->write(testa + "\r\n");
      inviaAPezzi(s, lunghezza, [this](qint64, qint64 quanti) { return pezzo.left(quanti); }, inviati);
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

namespace {

// Sends `mega` megabytes of zeros compressed with gzip: to every request
// (`sempre`), or only to one that asks for gzip, the others getting them
// plain.
struct ServerCompresso : QObject {
  ServerCompresso(int mega, bool sempre) : gz(test::gzipDiZeri(mega)) {
    server.listen(QHostAddress::LocalHost);
    test::accettaRichieste(server, this, [this, mega, sempre](QTcpSocket* s, const QByteArray& richiesta) {
      const bool compresso = sempre || test::chiedeGzip(richiesta);
      const qint64 lunghezza = compresso ? gz.size() : qint64(mega) * 1024 * 1024;
      s->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n" +
               QByteArray(compresso ? "Content-Encoding: gzip\r\n" : "") +
               "Content-Length: " + QByteArray::number(lunghezza) + "\r\n\r\n");
      inviaAPezzi(s, lunghezza,
                  [this, compresso](qint64 da, qint64 quanti) {
                    return compresso ? gz.mid(da, quanti) : QByteArray(quanti, '\0');
                  },
                  inviati);
    });
  }
  QUrl indirizzo() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/compresso").arg(server.serverPort())); }

  QTcpServer server;
  const QByteArray gz;
  qint64 inviati = 0;
};

}  // namespace

// A body that would grow past the limit once decompressed never comes in,
// at once and with its reason: the client asks for it plain, so a server
// that honours that sends it plain, beyond the limit; one that compresses
// it all the same is refused for it, whatever the size.
TEST(ClienteHttpQt, UnCorpoCompressoNonSfuggeAlLimite) {
  const struct {
    int mega;
    bool sempre;
    const char* errore;
  } casi[] = {
      {40, false, "la risposta supera il limite di 32 MB"},
      {512, false, "la risposta supera il limite di 32 MB"},
      {40, true, "il server ha inviato una risposta compressa (gzip) non richiesta"},
      {512, true, "il server ha inviato una risposta compressa (gzip) non richiesta"},
      {1, true, "il server ha inviato una risposta compressa (gzip) non richiesta"},
  };
  for (const auto& c : casi) {
    ServerCompresso server(c.mega, c.sempre);
    ClienteHttpQt http(10);
    const ClienteHttp::Risposta r = http.apri(server.indirizzo(), 32 * mega);
    const std::string caso = std::to_string(c.mega) + (c.sempre ? " MB sempre compressi" : " MB se chiesti");
    EXPECT_FALSE(r.ricevuta) << caso << ": " << r.corpo.size() << " byte";
    EXPECT_EQ(r.errore, c.errore) << caso;
    EXPECT_TRUE(r.corpo.isEmpty()) << caso;
    EXPECT_LT(server.inviati, 24 * mega) << caso;
    if (!c.sempre) continue;
    // The same to a file: nothing written.
    QTemporaryDir cartella;
    const QString file = cartella.filePath("scaricato");
    const ClienteHttp::Scaricamento s = http.scarica(server.indirizzo(), file, 32 * mega);
    EXPECT_FALSE(s.ricevuta) << caso;
    EXPECT_EQ(s.errore, c.errore) << caso;
    EXPECT_FALSE(QFile::exists(file)) << caso;
  }
}
