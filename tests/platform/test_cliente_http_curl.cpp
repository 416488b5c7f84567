// The HTTP client against servers of ours on 127.0.0.1 that send bodies
// longer than the caller allows, plainly or compressed, or cut short, or
// keep a request waiting until it is stopped.
#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <limits>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

#include "cartella_sola_lettura.h"
#include "cliente_http_curl.h"
#include "gzip_prova.h"
#include "limite_grandezza_file.h"
#include "proxy_dell_ambiente.h"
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

// Answers every request with a body of `lunghezza` bytes under the status
// `stato`, announced (the connection then kept for the next request) or not
// (then the connection's end closes it); `chiuse` counts the connections
// the client closed.
struct ServerLungo : QObject {
  explicit ServerLungo(qint64 lunghezza, bool annunciata, QByteArray stato = "200 OK") {
    server.listen(QHostAddress::LocalHost);
    test::accettaRichieste(server, this, [this, lunghezza, annunciata, stato](QTcpSocket* s, const QByteArray&) {
      if (!s->property("contata").toBool()) QObject::connect(s, &QTcpSocket::disconnected, this, [this] { ++chiuse; });
      s->setProperty("contata", true);
      QByteArray testa = "HTTP/1.1 " + stato + "\r\nContent-Type: text/plain\r\n";
      testa += annunciata ? "Content-Length: " + QByteArray::number(lunghezza) + "\r\n" : "Connection: close\r\n";
      s->write(testa + "\r\n");
      inviaAPezzi(s, lunghezza, [this](qint64, qint64 quanti) { return pezzo.left(quanti); }, inviati);
    });
  }
  QUrl indirizzo() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/risposta").arg(server.serverPort())); }

  QTcpServer server;
  const QByteArray pezzo = QByteArray(64 * 1024, 'x');
  qint64 inviati = 0;
  int chiuse = 0;
};

constexpr qint64 mega = 1024 * 1024;

}  // namespace

// The body as long as the limit comes whole; one byte more is given up, and
// a server that would send 64 MB gets to send little more than the limit
// and what the connection holds: the client never buffers the rest.
TEST(ClienteHttpCurl, UnCorpoOltreIlLimiteSiAbbandonaAlPrimoByteDiTroppo) {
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
    ClienteHttpCurl http(30);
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

// A download whose reply is no success gives its status at once: its body,
// however long, is not read (the server gets to send little more than the
// connection holds), and the file is left as it was.
TEST(ClienteHttpCurl, UnoScaricamentoSenzaSuccessoSiFermaAlloStato) {
  for (const bool annunciata : {true, false}) {
    ServerLungo server(256 * mega, annunciata, "500 Internal Server Error");
    QTemporaryDir cartella;
    const QString file = cartella.filePath("scaricato");
    ClienteHttpCurl http(30);
    const ClienteHttp::Scaricamento s = http.scarica(server.indirizzo(), file, 512 * mega);
    EXPECT_TRUE(s.ricevuta) << annunciata << ": " << s.errore.toStdString();
    EXPECT_EQ(s.stato, 500) << annunciata;
    EXPECT_EQ(s.byte, 0) << annunciata;
    EXPECT_FALSE(QFile::exists(file)) << annunciata;
    EXPECT_LT(server.inviati, 24 * mega) << annunciata << ": the client read the body of a failed reply";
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
TEST(ClienteHttpCurl, UnCorpoCompressoNonSfuggeAlLimite) {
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
    ClienteHttpCurl http(10);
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

namespace {

// Answers every request with `risposta`, keeping the connection open unless
// `chiudi`; `inviata` once it has.
struct ServerFisso : QObject {
  ServerFisso(QByteArray risposta, bool chiudi) {
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, this, [this, risposta, chiudi] {
      while (QTcpSocket* s = server.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s, risposta, chiudi] {
          richiesta = s->readAll();
          if (!richiesta.contains("\r\n\r\n")) return;
          s->write(risposta);
          if (chiudi) s->disconnectFromHost();
          inviata = true;
        });
      }
    });
  }
  QUrl indirizzo() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/r").arg(server.serverPort())); }

  QTcpServer server;
  bool inviata = false;
  QByteArray richiesta;  // the last one's head
};

const QByteArray sessantaDi200 = QByteArray(60, 'x');

}  // namespace

// A body shorter than its head announced is no reply, to memory or to a
// file: cut short by the server's close or sent whole in chunks that add up
// to less.
TEST(ClienteHttpCurl, UnaRispostaTroncataNonERicevuta) {
  const struct {
    const char* nome;
    QByteArray risposta;
    const char* errore;  // when it is always the same
  } casi[] = {
      {"200 byte annunciati, 60 inviati", "HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n" + sessantaDi200, nullptr},
      {"200 byte annunciati, 60 a pezzi",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 200\r\n\r\n3c\r\n" + sessantaDi200 +
           "\r\n0\r\n\r\n",
       "trasferimento interrotto dopo 60 byte su 200"},
  };
  for (const auto& c : casi) {
    ServerFisso server(c.risposta, true);
    ClienteHttpCurl http(10);
    const ClienteHttp::Risposta r = http.apri(server.indirizzo(), mega);
    EXPECT_FALSE(r.ricevuta) << c.nome;
    EXPECT_TRUE(r.corpo.isEmpty()) << c.nome;
    EXPECT_FALSE(r.errore.isEmpty()) << c.nome;
    if (c.errore) {
      EXPECT_EQ(r.errore, c.errore) << c.nome;
    }
    QTemporaryDir cartella;
    const QString file = cartella.filePath("scaricato");
    const ClienteHttp::Scaricamento s = http.scarica(server.indirizzo(), file, mega);
    EXPECT_FALSE(s.ricevuta) << c.nome;
    EXPECT_FALSE(QFile::exists(file)) << c.nome;
  }
}

// A request stopped from outside, as the background work stops its thread,
// ends at once as stopped, never as a whole reply with what had come.
TEST(ClienteHttpCurl, UnaRichiestaFermataNonERicevuta) {
  const struct {
    const char* nome;
    QByteArray risposta;
  } casi[] = {
      {"200 byte annunciati", "HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n" + sessantaDi200},
      {"a pezzi", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3c\r\n" + sessantaDi200 + "\r\n"},
  };
  for (const auto& c : casi) {
    for (const bool suFile : {false, true}) {
      const std::string caso = std::string(c.nome) + (suFile ? ", su file" : ", in memoria");
      ServerFisso server(c.risposta, false);
      QTemporaryDir cartella;
      const QString file = cartella.filePath("scaricato");
      bool ricevuta = true;
      QString errore;
      std::unique_ptr<QThread> lavoro(QThread::create([&] {
        ClienteHttpCurl http(10);
        if (suFile) {
          const ClienteHttp::Scaricamento s = http.scarica(server.indirizzo(), file, mega);
          std::tie(ricevuta, errore) = std::pair(s.ricevuta, s.errore);
        } else {
          const ClienteHttp::Risposta r = http.apri(server.indirizzo(), mega);
          std::tie(ricevuta, errore) = std::pair(r.ricevuta, r.errore);
        }
      }));
      lavoro->start();
      QDeadlineTimer limite(20'000);
      while (!server.inviata && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      ASSERT_TRUE(server.inviata) << caso;
      // The bytes sent reach the client.
      QThread::msleep(200);
      lavoro->requestInterruption();
      lavoro->quit();
      // At once: the reason below is the stop's, not the client's own
      // time-out; the wait here is only a net against a hang.
      ASSERT_TRUE(lavoro->wait(QDeadlineTimer(60'000))) << caso;
      EXPECT_FALSE(ricevuta) << caso;
      EXPECT_EQ(errore, "richiesta interrotta") << caso;
      EXPECT_FALSE(QFile::exists(file)) << caso;
    }
  }
}

// A reply refused for its size closes its connection: the server stops
// sending at once, and the client's next request is answered at once.
TEST(ClienteHttpCurl, UnaRispostaRifiutataChiudeLaSuaConnessione) {
  for (const bool annunciata : {true, false}) {
    ServerLungo grande(64 * mega, annunciata);
    ServerFisso piccola("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false);
    ClienteHttpCurl http(5);
    for (int volta = 1; volta <= 20; ++volta) {
      EXPECT_TRUE(http.apri(grande.indirizzo(), mega).oltreLimite) << annunciata;
      const ClienteHttp::Risposta r = http.apri(piccola.indirizzo(), mega);
      ASSERT_TRUE(r.ricevuta) << annunciata << " " << volta << ": " << r.errore.toStdString();
      QDeadlineTimer limite(20'000);
      while (grande.chiuse < volta && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      ASSERT_EQ(grande.chiuse, volta) << annunciata << ": the refused reply's connection stayed open";
    }
    EXPECT_LT(grande.inviati, 20 * 4 * mega) << annunciata;
  }
}

namespace {

// How a server sends a body of 256 MB: its length announced, not announced
// (the connection's end closes it), in chunks, announced as 1 kB, or
// compressed though the client asked for it plain; or a body of two bytes
// in chunks whose trailer lines never end.
enum class Invio { annunciato, senzaLunghezza, aPezzi, lunghezzaFalsa, compresso, codaInfinita };

struct ServerEnorme : QObject {
  explicit ServerEnorme(Invio invio) {
    server.listen(QHostAddress::LocalHost);
    test::accettaRichieste(server, this, [this, invio](QTcpSocket* s, const QByteArray&) {
      constexpr qint64 corpo = 256 * mega;
      QByteArray testa = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
      qint64 lunghezza = corpo;
      std::function<QByteArray(qint64, qint64)> pezzo = [this](qint64, qint64 quanti) { return zeri.left(quanti); };
      switch (invio) {
        case Invio::annunciato:
          testa += "Content-Length: " + QByteArray::number(corpo) + "\r\n";
          break;
        case Invio::senzaLunghezza:
          testa += "Connection: close\r\n";
          break;
        case Invio::lunghezzaFalsa:
          testa += "Content-Length: 1024\r\nConnection: close\r\n";
          break;
        case Invio::aPezzi: {
          // Pieces of 64 kB, each with its head and end, then the last.
          const QByteArray intero = "10000\r\n" + zeri + "\r\n";
          testa += "Transfer-Encoding: chunked\r\n";
          lunghezza = corpo / zeri.size() * intero.size() + 5;
          pezzo = [intero, lunghezza](qint64 da, qint64) {
            return da + 5 < lunghezza ? intero : QByteArray("0\r\n\r\n");
          };
          break;
        }
        case Invio::compresso:
          testa += "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(gz.size()) + "\r\n";
          lunghezza = gz.size();
          pezzo = [this](qint64 da, qint64 quanti) { return gz.mid(da, quanti); };
          break;
        case Invio::codaInfinita: {
          const QByteArray righe = ("X-Coda: " + QByteArray(1000, 'y') + "\r\n").repeated(64);
          testa += "Transfer-Encoding: chunked\r\n";
          lunghezza = std::numeric_limits<qint64>::max();
          pezzo = [righe](qint64 da, qint64) { return da == 0 ? "2\r\nok\r\n0\r\n" + righe : righe; };
          break;
        }
      }
      s->write(testa + "\r\n");
      inviaAPezzi(s, lunghezza, pezzo, inviati);
    });
  }
  QUrl indirizzo() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/enorme").arg(server.serverPort())); }

  QTcpServer server;
  const QByteArray zeri = QByteArray(64 * 1024, '\0');
  const QByteArray gz = test::gzipDiZeri(256);
  qint64 inviati = 0;
};

// What one request made in a process of its own gave, and the peak memory
// of that process.
struct RichiestaIsolata {
  bool ricevuta = false;
  qint64 byte = 0;
  long piccoKb = 0;
  QString errore;
};

// How much a refused request may add to the peak: a few read buffers, and
// under AddressSanitizer its allocator's redzones and shadow on top (the
// whole body held, as before, is hundreds of MB).
#ifdef __SANITIZE_ADDRESS__
constexpr long margineKb = 32 * 1024;
#else
constexpr long margineKb = 8 * 1024;
#endif

// A busy PC, on purpose: a loop that never rests on each of two cores of
// this process, where the child's request runs at the lowest priority, so
// that its thread gets a sliver of the cores while the servers of this
// process send at full speed from the others.
class CoriOccupati {
 public:
  CoriOccupati() {
    cpu_set_t consentiti;
    CPU_ZERO(&consentiti);
    sched_getaffinity(0, sizeof consentiti, &consentiti);
    CPU_ZERO(&cori_);
    for (int c = CPU_SETSIZE - 1, scelti = 0; c >= 0 && scelti < 2; --c)
      if (CPU_ISSET(c, &consentiti)) CPU_SET(c, &cori_), ++scelti;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
      if (!CPU_ISSET(c, &cori_)) continue;
      giri_.emplace_back([this, c] {
        cpu_set_t uno;
        CPU_ZERO(&uno);
        CPU_SET(c, &uno);
        pthread_setaffinity_np(pthread_self(), sizeof uno, &uno);
        while (!fine_.load(std::memory_order_relaxed)) {
        }
      });
    }
  }
  ~CoriOccupati() {
    fine_ = true;
    for (std::thread& g : giri_) g.join();
  }
  // The child's request runs on those cores.
  void sottoCarico(QProcess& processo) const {
    QStringList numeri;
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &cori_)) numeri << QString::number(c);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("SCARICATORE_CORI"), numeri.join(u' '));
    processo.setProcessEnvironment(ambiente);
  }

 private:
  cpu_set_t cori_;
  std::atomic<bool> fine_ = false;
  std::vector<std::thread> giri_;
};

// Requests in processes of their own, all at once: what each gave.
std::vector<RichiestaIsolata> richiesteIsolate(const std::vector<QStringList>& richieste, const CoriOccupati& carico) {
  std::vector<std::unique_ptr<QProcess>> processi;
  QEventLoop attesa;
  const auto finiti = [&processi] {
    return std::all_of(processi.begin(), processi.end(),
                       [](const auto& p) { return p->state() == QProcess::NotRunning; });
  };
  for (std::size_t i = 0; i < richieste.size(); ++i) {
    auto& processo = *processi.emplace_back(std::make_unique<QProcess>());
    carico.sottoCarico(processo);
    QObject::connect(&processo, &QProcess::finished, &attesa, [&] { if (finiti()) attesa.quit(); });
    QObject::connect(&processo, &QProcess::errorOccurred, &attesa, [&] { if (finiti()) attesa.quit(); });
  }
  // Far beyond the children's own wait: only a request that never ends (a
  // download whose bytes never stop) meets it.
  QTimer::singleShot(600'000, &attesa, &QEventLoop::quit);
  for (std::size_t i = 0; i < richieste.size(); ++i)
    processi[i]->start(QStringLiteral(SCARICATORE_DI_PROVA), richieste[i]);
  // The servers of this process answer while it waits.
  if (!finiti()) attesa.exec();
  std::vector<RichiestaIsolata> esiti;
  for (const auto& processo : processi) {
    if (processo->state() != QProcess::NotRunning) {
      processo->kill();
      processo->waitForFinished();
      ADD_FAILURE() << "a request did not end: " << processo->arguments().join(u' ').toStdString();
    }
    const QStringList campi = QString::fromUtf8(processo->readAllStandardOutput()).chopped(1).split(u'\t');
    if (campi.size() != 4) {
      ADD_FAILURE() << "unexpected output: " << campi.join(u'|').toStdString();
      esiti.emplace_back();
      continue;
    }
    esiti.push_back({campi[0] == u'1', campi[1].toLongLong(), campi[2].toLong(), campi[3]});
  }
  return esiti;
}

}  // namespace

// A body far past its limit is refused with its reason, in memory and to a
// file, whatever its head says, and the process that asked never holds it,
// however slowly its threads run: 256 MB against a limit of 256 kB, the
// asking process starved on loaded cores, leave its peak memory within a
// few megabytes of a request of two bytes, and the server gets to send
// little more than the limit and what the connection holds. A length
// announced smaller than the body is a whole reply of that length, the
// rest never read. Trailer lines after a body in chunks count with its
// head: a server that sends them without end is refused once they pass the
// head's bound, not when the client's own wait runs out (its reason would
// say so), which their bytes would keep from running out to a file.
TEST(ClienteHttpCurl, UnCorpoEnormeSiRifiutaSenzaTenerloInMemoria) {
  constexpr qint64 limite = 256 * 1024;
  const QString oltre = QStringLiteral("la risposta supera il limite di 256 kB");
  const QString oltreFile = QStringLiteral("il file supera la dimensione attesa di 262144 byte");
  const QString compressa = QStringLiteral("il server ha inviato una risposta compressa (gzip) non richiesta");
  const QString lunga = QStringLiteral("il server ha inviato un'intestazione della risposta troppo lunga");
  const struct {
    const char* nome;
    Invio invio;
    QString errore, erroreFile;  // none: a whole reply of 1 kB
  } casi[] = {
      {"annunciato", Invio::annunciato, oltre, oltreFile},
      {"senza lunghezza", Invio::senzaLunghezza, oltre, oltreFile},
      {"a pezzi", Invio::aPezzi, oltre, oltreFile},
      {"lunghezza falsa", Invio::lunghezzaFalsa, {}, {}},
      {"compresso", Invio::compresso, compressa, compressa},
      {"coda infinita", Invio::codaInfinita, lunga, lunga},
  };
  QTemporaryDir cartella;
  ServerFisso piccola("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", true);
  const CoriOccupati carico;
  for (const bool suFile : {false, true}) {
    // The request of two bytes and each case, all at once, each in a
    // process of its own.
    std::vector<std::unique_ptr<ServerEnorme>> server;
    std::vector<QStringList> richieste;
    for (std::size_t i = 0; i <= std::size(casi); ++i) {
      const QString indirizzo =
          i == 0 ? piccola.indirizzo().toString()
                 : server.emplace_back(std::make_unique<ServerEnorme>(casi[i - 1].invio))->indirizzo().toString();
      richieste.push_back({suFile ? "scarica" : "apri", indirizzo, QString::number(limite)});
      if (suFile) richieste.back() << cartella.filePath(QStringLiteral("scaricato-%1").arg(i));
    }
    const std::vector<RichiestaIsolata> esiti = richiesteIsolate(richieste, carico);
    const RichiestaIsolata& base = esiti[0];
    ASSERT_TRUE(base.ricevuta) << base.errore.toStdString();
    for (std::size_t i = 0; i < std::size(casi); ++i) {
      const auto& c = casi[i];
      const RichiestaIsolata& r = esiti[i + 1];
      const std::string caso = std::string(c.nome) + (suFile ? ", su file" : ", in memoria");
      const QString& errore = suFile ? c.erroreFile : c.errore;
      EXPECT_EQ(r.ricevuta, errore.isEmpty()) << caso;
      EXPECT_EQ(r.errore, errore) << caso;
      EXPECT_EQ(r.byte, errore.isEmpty() ? 1024 : 0) << caso;
      EXPECT_EQ(QFile::exists(richieste[i + 1].value(3)), suFile && errore.isEmpty()) << caso;
      EXPECT_LT(r.piccoKb - base.piccoKb, margineKb)
          << caso << ": " << r.piccoKb / 1024 << " MB at the peak, " << base.piccoKb / 1024 << " MB for two bytes";
      EXPECT_LT(server[i]->inviati, 24 * mega) << caso << ": the client read on past its limit";
    }
  }
}

// A wait longer than a timer holds waits as long as one can, never less:
// 4,294,968 seconds, whose milliseconds would wrap past an int to 704, let
// a reply that takes a second and a half come.
TEST(ClienteHttpCurl, UnaLungaAttesaNonScadePrima) {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  QObject contesto;
  test::accettaRichieste(server, &contesto, [](QTcpSocket* s, const QByteArray&) {
    QTimer::singleShot(1500, s, [s] { s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"); });
  });
  const QUrl indirizzo(QStringLiteral("http://127.0.0.1:%1/lenta").arg(server.serverPort()));
  for (const int secondi : {4'294'968, std::numeric_limits<int>::max()}) {
    ClienteHttpCurl http(secondi);
    const ClienteHttp::Risposta r = http.apri(indirizzo, mega);
    EXPECT_TRUE(r.ricevuta) << secondi << ": " << r.errore.toStdString();
    EXPECT_EQ(r.corpo, "ok") << secondi;
  }
}

// Every reason a request failed is said in Italian, the library's English
// never shown. A redirect that cannot be followed ends in its error under a
// status of 302: no reply either.
TEST(ClienteHttpCurl, OgniMotivoEInItaliano) {
  ServerFisso rinvio("HTTP/1.1 302 Found\r\nLocation: gopher://127.0.0.1/\r\nContent-Length: 0\r\n\r\n", true);
  const struct {
    const char* nome;
    QUrl indirizzo;
    const char* errore;
  } casi[] = {
      {"rinvio a un protocollo ignoto", rinvio.indirizzo(), "protocollo non supportato"},
      {"protocollo ignoto", QUrl("gopher://127.0.0.1/"), "protocollo non supportato"},
  };
  for (const auto& c : casi) {
    ClienteHttpCurl http(5);
    const ClienteHttp::Risposta r = http.apri(c.indirizzo, mega);
    EXPECT_FALSE(r.ricevuta) << c.nome;
    EXPECT_EQ(r.errore, c.errore) << c.nome;
  }
}

// A head that leaves the body in doubt is refused before the body, to
// memory or to a file: two lengths, a Transfer-Encoding other than chunked
// (a gzip one would come as it was sent, past the check on compression),
// a head without end, which is not held past 64 kB, one whose end is no
// blank line, and one cut short.
TEST(ClienteHttpCurl, UnaTestataAmbiguaERifiutata) {
  QByteArray senzaFine = "HTTP/1.1 200 OK\r\n";
  while (senzaFine.size() <= 64 * 1024) senzaFine += "X-Riempitivo: " + QByteArray(100, 'x') + "\r\n";
  const struct {
    const char* nome;
    QByteArray risposta;
    const char* errore;
  } casi[] = {
      {"due lunghezze", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 60\r\n\r\n" + sessantaDi200,
       "il server ha indicato più di una lunghezza della risposta (Content-Length)"},
      {"due lunghezze in una riga", "HTTP/1.1 200 OK\r\nContent-Length: 60, 60\r\n\r\n" + sessantaDi200,
       "il server ha indicato più di una lunghezza della risposta (Content-Length)"},
      {"gzip nel trasferimento", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n" + test::gzipDiZeri(1),
       "il server ha inviato una risposta con una codifica di trasferimento non supportata (gzip)"},
      {"gzip e a pezzi", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3c\r\n" + sessantaDi200 +
           "\r\n0\r\n\r\n",
       "il server ha inviato una risposta con una codifica di trasferimento non supportata (gzip, chunked)"},
      {"testata senza fine", senzaFine + "Content-Length: 60\r\n\r\n" + sessantaDi200,
       "il server ha inviato un'intestazione della risposta troppo lunga"},
      // libcurl gives up a line longer than its buffer as if memory had
      // run out.
      {"riga senza fine", "HTTP/1.1 200 OK\r\nX-Riga: " + QByteArray(mega, 'y'),
       "il server ha inviato un'intestazione della risposta troppo lunga"},
      {"riga di stato senza fine", "HTTP/1.1 200 " + QByteArray(mega, 'y'),
       "il server ha inviato un'intestazione della risposta troppo lunga"},
      // libcurl ends the head at a line that starts with CR, whatever
      // follows on it: a body with no head read.
      {"testata finita da una riga storta", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r.x\n" + sessantaDi200,
       "risposta non conforme al protocollo"},
      // libcurl takes a connection closed part way through the head for
      // an empty reply.
      {"testata interrotta", "HTTP/1.1 200 OK\r\nContent-Length:", "connessione chiusa dal server"},
  };
  for (const auto& c : casi) {
    ServerFisso server(c.risposta, true);
    ClienteHttpCurl http(10);
    const ClienteHttp::Risposta r = http.apri(server.indirizzo(), 32 * mega);
    EXPECT_FALSE(r.ricevuta) << c.nome;
    EXPECT_TRUE(r.corpo.isEmpty()) << c.nome;
    EXPECT_EQ(r.errore, c.errore) << c.nome;
    QTemporaryDir cartella;
    const QString file = cartella.filePath("scaricato");
    const ClienteHttp::Scaricamento s = http.scarica(server.indirizzo(), file, 32 * mega);
    EXPECT_FALSE(s.ricevuta) << c.nome;
    EXPECT_EQ(s.errore, c.errore) << c.nome;
    EXPECT_FALSE(QFile::exists(file)) << c.nome;
  }
  // A sound head still passes.
  ServerFisso buona("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3c\r\n" + sessantaDi200 + "\r\n0\r\n\r\n",
                    true);
  ClienteHttpCurl http(10);
  EXPECT_EQ(http.apri(buona.indirizzo(), mega).corpo, sessantaDi200);
}

// A download whose file cannot be written says why in Italian, naming the
// file: the folder missing, a folder nobody may write in, a disk that takes
// no more than 10 bytes of the file (which must not be put in place cut
// short), or that fills after 1.5 MB of a long one.
TEST(ClienteHttpCurl, UnFileCheNonSiScriveDiceIlPercheInItaliano) {
  ServerFisso server("HTTP/1.1 200 OK\r\nContent-Length: 60\r\n\r\n" + sessantaDi200, false);
  QTemporaryDir cartella;
  ASSERT_TRUE(QDir(cartella.path()).mkdir("chiusa"));
  enum class Ostacolo { nessuno, solaLettura, discoPieno };
  const struct {
    const char* nome;
    QString file;
    Ostacolo ostacolo;
    const char* motivo;
  } casi[] = {
      {"cartella mancante", cartella.filePath("manca/scaricato"), Ostacolo::nessuno, "la cartella non esiste"},
      {"cartella chiusa", cartella.filePath("chiusa/scaricato"), Ostacolo::solaLettura, "permesso negato"},
      {"disco pieno", cartella.filePath("scaricato"), Ostacolo::discoPieno,
       "il file supera la grandezza che il disco consente"},
  };
  for (const auto& c : casi) {
    ClienteHttpCurl http(10);
    std::optional<test::CartellaSolaLettura> chiusa;
    std::optional<test::LimiteGrandezzaFile> limite;
    if (c.ostacolo == Ostacolo::solaLettura) chiusa.emplace(cartella.filePath("chiusa"));
    if (c.ostacolo == Ostacolo::discoPieno) limite.emplace(10);
    const ClienteHttp::Scaricamento s = http.scarica(server.indirizzo(), c.file, mega);
    limite.reset();
    chiusa.reset();
    EXPECT_FALSE(s.ricevuta) << c.nome;
    EXPECT_EQ(s.errore, "impossibile scrivere " + c.file + ": " + c.motivo) << c.nome;
    EXPECT_FALSE(QFile::exists(c.file)) << c.nome;
  }
  // A disk that fills part way through a long download: the download stops
  // there, the rest of the body never read.
  ServerLungo lungo(64 * mega, true);
  const QString file = cartella.filePath("scaricato");
  std::optional<test::LimiteGrandezzaFile> limite(std::in_place, 3 * mega / 2);
  const ClienteHttp::Scaricamento s = ClienteHttpCurl(10).scarica(lungo.indirizzo(), file, 64 * mega);
  limite.reset();
  EXPECT_FALSE(s.ricevuta);
  EXPECT_EQ(s.errore, "impossibile scrivere " + file + ": il file supera la grandezza che il disco consente");
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_LT(lungo.inviati, 24 * mega) << "the download read on past the failed write";
}

// The proxy the environment names serves the requests it served with Qt's
// client: http_proxy or HTTP_PROXY the plain ones and, where no proxy for
// https is named, the secure ones too; https_proxy the secure ones;
// no_proxy or NO_PROXY sends a host direct. The proxy opens no tunnel for a
// secure request, which fails: what counts is the request it saw.
TEST(ClienteHttpCurl, IlProxyDellAmbienteServeComePrima) {
  ServerFisso proxy("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nvia proxy", true);
  ServerFisso diretto("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\ndiretto!", true);
  const QByteArray indirizzoProxy = "http://127.0.0.1:" + QByteArray::number(proxy.server.serverPort());
  // Direct, a secure request meets a closed port and ends there and then.
  QTcpServer chiuso;
  chiuso.listen(QHostAddress::LocalHost);
  const quint16 porta = chiuso.serverPort();
  chiuso.close();
  const QUrl sicuro(QStringLiteral("https://127.0.0.1:%1/r").arg(porta));
  const QByteArray tunnel = "CONNECT 127.0.0.1:" + QByteArray::number(porta) + " ";
  const struct {
    const char* nome;
    std::initializer_list<std::pair<const char*, QByteArray>> ambiente;
    QUrl indirizzo;
    QByteArray vista;  // the start of the request the proxy saw; none: it saw none
  } casi[] = {
      {"http_proxy, richiesta semplice", {{"http_proxy", indirizzoProxy}}, diretto.indirizzo(),
       "GET " + diretto.indirizzo().toEncoded() + " "},
      {"http_proxy, richiesta sicura", {{"http_proxy", indirizzoProxy}}, sicuro, tunnel},
      {"https_proxy, richiesta sicura", {{"https_proxy", indirizzoProxy}}, sicuro, tunnel},
      {"https_proxy, richiesta semplice", {{"https_proxy", indirizzoProxy}}, diretto.indirizzo(), {}},
      {"no_proxy", {{"http_proxy", indirizzoProxy}, {"no_proxy", "127.0.0.1"}}, sicuro, {}},
      {"HTTP_PROXY, richiesta semplice", {{"HTTP_PROXY", indirizzoProxy}}, diretto.indirizzo(),
       "GET " + diretto.indirizzo().toEncoded() + " "},
      {"HTTP_PROXY, richiesta sicura", {{"HTTP_PROXY", indirizzoProxy}}, sicuro, tunnel},
      {"NO_PROXY", {{"HTTP_PROXY", indirizzoProxy}, {"NO_PROXY", "127.0.0.1"}}, diretto.indirizzo(), {}},
  };
  for (const auto& c : casi) {
    proxy.richiesta.clear();
    const test::ProxyDellAmbiente ambiente(c.ambiente);
    ClienteHttpCurl http(5);
    const ClienteHttp::Risposta r = http.apri(c.indirizzo, mega);
    EXPECT_TRUE(proxy.richiesta.startsWith(c.vista)) << c.nome << ": " << proxy.richiesta.left(60).toStdString();
    EXPECT_EQ(proxy.richiesta.isEmpty(), c.vista.isEmpty()) << c.nome;
    if (c.indirizzo.scheme() == u"http") {
      EXPECT_EQ(r.corpo, c.vista.isEmpty() ? "diretto!" : "via proxy") << c.nome;
    }
  }
}

// A request that fails at its proxy says so, naming the proxy by its host
// and port and never by the password its address may hold: a proxy that is
// down, one that refuses a request (a secure one's tunnel, or a plain one
// with a reply of its own) or asks for a login, one that closes the
// connection. A plain request's 502 that the proxy forwarded (it bears the
// proxy's Via) is the server's reply.
TEST(ClienteHttpCurl, UnGuastoDelProxySiDiceDelProxy) {
  QTcpServer chiuso;
  chiuso.listen(QHostAddress::LocalHost);
  const quint16 spento = chiuso.serverPort();
  chiuso.close();
  ServerFisso rifiuta("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n", true);
  ServerFisso login("HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 0\r\n\r\n", true);
  ServerFisso muto("", true);
  ServerFisso squid("HTTP/1.1 503 Service Unavailable\r\nX-Squid-Error: ERR_CONNECT_FAIL 111\r\n"
                    "Via: 1.1 ufficio (squid/5.7)\r\nContent-Length: 0\r\n\r\n",
                    true);
  ServerFisso inoltra("HTTP/1.1 502 Bad Gateway\r\nVia: 1.1 ufficio\r\nContent-Length: 0\r\n\r\n", true);
  // Direct, either request would meet the closed port.
  const QUrl semplice(QStringLiteral("http://127.0.0.1:%1/r").arg(spento));
  const QUrl sicura(QStringLiteral("https://127.0.0.1:%1/r").arg(spento));
  const struct {
    const char* nome;
    quint16 proxy;
    QUrl indirizzo;
    QString errore;  // none: the server's reply, status 502
  } casi[] = {
      {"proxy spento, semplice", spento, semplice, "proxy 127.0.0.1:%1 non raggiungibile (connessione rifiutata)"},
      {"proxy spento, sicura", spento, sicura, "proxy 127.0.0.1:%1 non raggiungibile (connessione rifiutata)"},
      {"502 del proxy, sicura", rifiuta.server.serverPort(), sicura,
       "il proxy 127.0.0.1:%1 ha rifiutato la richiesta (risposta 502)"},
      {"502 del proxy, semplice", rifiuta.server.serverPort(), semplice,
       "il proxy 127.0.0.1:%1 ha rifiutato la richiesta (risposta 502)"},
      {"503 di Squid, semplice", squid.server.serverPort(), semplice,
       "il proxy 127.0.0.1:%1 ha rifiutato la richiesta (risposta 503)"},
      {"502 del server inoltrato dal proxy, semplice", inoltra.server.serverPort(), semplice, {}},
      {"407 del proxy, sicura", login.server.serverPort(), sicura, "il proxy 127.0.0.1:%1 chiede un'autenticazione"},
      {"407 del proxy, semplice", login.server.serverPort(), semplice, "il proxy 127.0.0.1:%1 chiede un'autenticazione"},
      {"proxy che chiude, semplice", muto.server.serverPort(), semplice, "connessione chiusa dal proxy 127.0.0.1:%1"},
      {"proxy che chiude, sicura", muto.server.serverPort(), sicura, "connessione chiusa dal proxy 127.0.0.1:%1"},
  };
  for (const auto& c : casi) {
    const test::ProxyDellAmbiente ambiente({{"http_proxy", "http://ufficio:segreta@127.0.0.1:" + QByteArray::number(c.proxy)}});
    ClienteHttpCurl http(5);
    const ClienteHttp::Risposta r = http.apri(c.indirizzo, mega);
    EXPECT_EQ(r.ricevuta, c.errore.isEmpty()) << c.nome;
    EXPECT_EQ(r.errore, c.errore.isEmpty() ? QString() : c.errore.arg(c.proxy)) << c.nome;
    if (c.errore.isEmpty()) {
      EXPECT_EQ(r.stato, 502) << c.nome;
    }
  }
}
