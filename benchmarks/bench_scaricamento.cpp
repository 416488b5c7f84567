// How long the HTTP client takes to download 200 MB to a file, as the
// updater downloads a release's packages: from a server of its own on
// 127.0.0.1, in a child process that sends the body from memory on the cores
// this program is given (taskset holds both), into a folder on the disk
// given as its argument (tmpfs never waits for the disk); the file written,
// synced and put in place each round, and removed after. Prints the first
// download of the process apart, as the updater's (its buffers and the
// disk's cache still cold), then the median of five rounds after it of the
// time and of this process's processor time (the server's left out).
// Target: the time under 1 s, the processor under 0.34 s, for 200 MB, what
// Qt's client took.
//
// Usage: bench_scaricamento [--size N] [FOLDER]: N megabytes in place of 200
// (the goals scaled with them); the file is written in FOLDER, else in a
// temporary folder.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "ascolto_locale.h"
#include "avvio_curl.h"
#include "cliente_http_curl.h"
#include "misure.h"

namespace {

constexpr int giri = 5;
constexpr qint64 mega = 1024 * 1024;
// The goals for 200 MB, in seconds.
constexpr double obiettivoTempo = 1.0;
constexpr double obiettivoProcessore = 0.34;

// Sends all of `testo`, false when the connection went.
bool invia(int connessione, const char* testo, size_t quanti) {
  while (quanti > 0) {
    const ssize_t n = send(connessione, testo, quanti, MSG_NOSIGNAL);
    if (n <= 0) return false;
    testo += n;
    quanti -= size_t(n);
  }
  return true;
}

// Answers each connection's request with `byte` bytes, its length
// announced, and closes it; ends with the process that made it.
[[noreturn]] void servi(int ascolto, qint64 byte) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const std::vector<char> pezzo(size_t(mega), 'x');
  for (;;) {
    const int c = accept(ascolto, nullptr, nullptr);
    if (c < 0) continue;
    char richiesta[4096];
    (void)recv(c, richiesta, sizeof richiesta, 0);
    const QByteArray testa = "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " +
                             QByteArray::number(byte) + "\r\nConnection: close\r\n\r\n";
    bool aperta = invia(c, testa.constData(), size_t(testa.size()));
    for (qint64 inviati = 0; aperta && inviati < byte; inviati += mega)
      aperta = invia(c, pezzo.data(), size_t(std::min(mega, byte - inviati)));
    close(c);
  }
}

// The server's port, its process started; 0 when it could not be.
quint16 avviaServer(qint64 byte, pid_t& processo) {
  uint16_t porta = 0;
  const int ascolto = brivanto::test::ascoltoLocale(porta);
  if (ascolto < 0) return 0;
  processo = fork();
  if (processo == 0) servi(ascolto, byte);
  close(ascolto);
  return processo > 0 ? porta : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const int dimensione = misure::dimensione(argc, argv, 200);
  const qint64 byte = dimensione * mega;
  pid_t server = 0;
  const quint16 porta = avviaServer(byte, server);  // before any thread of Qt's
  if (porta == 0) {
    std::fprintf(stderr, "server not started\n");
    return 1;
  }
  const brivanto::CurlDelProgramma curl;
  QCoreApplication app(argc, argv);
  QTemporaryDir temporanea;
  const QString cartella = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporanea.path();
  const QString file = QDir(cartella).filePath(QStringLiteral("EXE.ZIP"));
  const QUrl indirizzo(QStringLiteral("http://127.0.0.1:%1/EXE.ZIP").arg(porta));
  brivanto::ClienteHttpCurl http(30);
  std::vector<double> tempi, processore;
  int esito = 0;
  for (int giro = 0; giro <= giri && esito == 0; ++giro) {
    QElapsedTimer tempo;
    tempo.start();
    const double prima = misure::secondiProcessore();
    const brivanto::ClienteHttp::Scaricamento s = http.scarica(indirizzo, file, byte);
    processore.push_back(misure::secondiProcessore() - prima);
    tempi.push_back(double(tempo.nsecsElapsed()) / 1e9);
    if (!s.ricevuta || s.byte != byte || QFile(file).size() != byte) {
      std::fprintf(stderr, "download failed: %s\n", qPrintable(s.errore));
      esito = 1;
    }
    QFile::remove(file);
  }
  kill(server, SIGTERM);
  if (esito != 0) return esito;
  const QByteArray nome = "scaricamento " + QByteArray::number(dimensione) + " MB su file";
  std::printf("%s, il primo del processo: %.3f s, processore %.3f s\n", nome.constData(), tempi.front(),
              processore.front());
  tempi.erase(tempi.begin());
  processore.erase(processore.begin());
  const double scala = dimensione / 200.0;
  misure::stampaMisura(nome.constData(), tempi, "s", obiettivoTempo * scala);
  misure::stampaMisura((nome + ", processore").constData(), processore, "s", obiettivoProcessore * scala);
  return 0;
}
