// How a download to a file writes: the real client in a child process, the
// size of each of its writes into the download's folder noted as it asks
// it of the system.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

#include "ascolto_locale.h"

namespace {

constexpr qint64 corpo = 8 * 1024 * 1024;

// Answers one request with `corpo` bytes, their length announced, in sends
// of uneven sizes, so that the pieces libcurl hands over fall unevenly too;
// from a thread of its own.
class ServerDisuguale {
 public:
  ServerDisuguale() : ascolto_(brivanto::test::ascoltoLocale(porta_)), servizio_([this] { servi(); }) {}
  ~ServerDisuguale() {
    ::shutdown(ascolto_, SHUT_RDWR);
    servizio_.join();
    ::close(ascolto_);
  }
  QString indirizzo() const { return QStringLiteral("http://127.0.0.1:%1/EXE.ZIP").arg(porta_); }

 private:
  void servi() const {
    const int c = ::accept(ascolto_, nullptr, nullptr);
    if (c < 0) return;
    QByteArray richiesta;
    char letti[4096];
    for (ssize_t n; !richiesta.contains("\r\n\r\n") && (n = ::recv(c, letti, sizeof letti, 0)) > 0;)
      richiesta.append(letti, n);
    const QByteArray testa = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(corpo) + "\r\n\r\n";
    const std::vector<char> dati(256 * 1024, 'x');
    const qint64 misure[] = {1000, 70'000, 65'536, 3, 131'073, 40'000, 200'000};
    bool aperta = ::send(c, testa.constData(), size_t(testa.size()), MSG_NOSIGNAL) == testa.size();
    for (qint64 inviati = 0, i = 0; aperta && inviati < corpo; ++i) {
      const qint64 n = ::send(c, dati.data(), size_t(std::min(misure[i % std::size(misure)], corpo - inviati)),
                              MSG_NOSIGNAL);
      aperta = n > 0;
      inviati += n;
    }
    ::close(c);
  }

  uint16_t porta_ = 0;
  int ascolto_;
  std::thread servizio_;
};

}  // namespace

// A download gathers the pieces libcurl hands over (64 kB at most) into
// writes of the client's buffer, a megabyte, at most: what it holds is
// written before a piece that would not fit, so the buffer never grows past
// its size, however unevenly the pieces fall, and each write but the last
// holds more than the buffer less a piece.
TEST(ClienteHttpCurl, UnoScaricamentoScriveAlPiuIlSuoBufferPerVolta) {
  constexpr qint64 buffer = 1024 * 1024, pezzoMassimo = 64 * 1024;
  QTemporaryDir registri, cartella;
  ServerDisuguale server;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CONTA_SCRITTURE));
  ambiente.insert(QStringLiteral("CONTA_SCRITTURE"), registri.filePath(QStringLiteral("scritture")));
  ambiente.insert(QStringLiteral("CONTA_SCRITTURE_CARTELLA"), QDir(cartella.path()).canonicalPath());
  QProcess scaricatore;
  scaricatore.setProcessEnvironment(ambiente);
  scaricatore.start(QStringLiteral(SCARICATORE_DI_PROVA),
                    {QStringLiteral("scarica"), server.indirizzo(), QString::number(corpo),
                     cartella.filePath(QStringLiteral("EXE.ZIP"))});
  ASSERT_TRUE(scaricatore.waitForFinished(60'000));
  const QString esito = QString::fromUtf8(scaricatore.readAllStandardOutput());
  ASSERT_TRUE(esito.startsWith(QStringLiteral("1\t%1\t").arg(corpo))) << esito.toStdString();
  EXPECT_EQ(QFile(cartella.filePath(QStringLiteral("EXE.ZIP"))).size(), corpo);

  QFile registro(registri.filePath(QStringLiteral("scritture")));
  ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
  std::vector<qint64> scritture;
  for (const QByteArray& riga : registro.readAll().split('\n'))
    if (!riga.isEmpty()) scritture.push_back(riga.toLongLong());
  ASSERT_FALSE(scritture.empty());
  EXPECT_EQ(std::accumulate(scritture.begin(), scritture.end(), qint64(0)), corpo);
  EXPECT_LE(*std::max_element(scritture.begin(), scritture.end()), buffer);
  for (std::size_t i = 0; i + 1 < scritture.size(); ++i)
    EXPECT_GT(scritture[i], buffer - pezzoMassimo) << "write " << i + 1 << " of " << scritture.size();
}
