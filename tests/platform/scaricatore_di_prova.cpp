// One request of the HTTP client in a process of its own, so that a test
// reads the memory it took: "scaricatore_di_prova apri <url> <limit>" keeps
// the body in memory, "scaricatore_di_prova scarica <url> <limit> <file>"
// writes it to the file. It prints one line: 1 when the reply came, else 0,
// the bytes it got, the process's peak resident memory in kB, and the
// reason when none came, separated by tabs. The request runs in a thread of
// its own at the lowest priority, on the cores SCARICATORE_CORI names
// ("6 7"), which a test keeps busy: it gets a sliver of them, while the
// process starts and ends at the usual speed. Its wait, five minutes, is
// far beyond what such a request takes on a busy machine. The certificate
// authorities it trusts are the system's, or those of the file
// SCARICATORE_CERTIFICATI names.
#include <QCoreApplication>
#include <QUrl>
#include <cstdio>
#include <sched.h>
#include <sys/resource.h>
#include <thread>

#include "avvio_curl.h"
#include "cliente_http_curl.h"

namespace {

// The calling thread (and the threads it starts) on the cores named, at
// the lowest priority: both are a thread's own on Linux.
void rallenta(const QString& cori) {
  cpu_set_t insieme;
  CPU_ZERO(&insieme);
  for (const QString& c : cori.split(u' ', Qt::SkipEmptyParts)) CPU_SET(c.toInt(), &insieme);
  if (CPU_COUNT(&insieme) > 0) sched_setaffinity(0, sizeof insieme, &insieme);
  setpriority(PRIO_PROCESS, 0, 19);
}

}  // namespace

int main(int argc, char* argv[]) {
  const brivanto::CurlDelProgramma curl;
  QCoreApplication app(argc, argv);
  const QStringList argomenti = app.arguments();
  const bool suFile = argomenti.value(1) == QLatin1String("scarica");
  if (argomenti.size() != (suFile ? 5 : 4)) return 2;
  const QUrl indirizzo(argomenti[2]);
  const qint64 limite = argomenti[3].toLongLong();
  const QString cori = qEnvironmentVariable("SCARICATORE_CORI");
  bool ricevuta = false;
  qint64 byte = 0;
  QString errore;
  // Joined, not only waited for: the thread's data (OpenSSL's among it) is
  // freed before main() goes on to the end of the process.
  std::thread richiesta([&] {
    brivanto::ClienteHttpCurl http(300, qEnvironmentVariable("SCARICATORE_CERTIFICATI"));
    rallenta(cori);
    if (suFile) {
      const brivanto::ClienteHttp::Scaricamento s = http.scarica(indirizzo, argomenti[4], limite);
      ricevuta = s.ricevuta, byte = s.byte, errore = s.errore;
    } else {
      const brivanto::ClienteHttp::Risposta r = http.apri(indirizzo, limite);
      ricevuta = r.ricevuta, byte = r.corpo.size(), errore = r.errore;
    }
  });
  richiesta.join();
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  std::printf("%d\t%lld\t%ld\t%s\n", ricevuta ? 1 : 0, static_cast<long long>(byte), uso.ru_maxrss,
              errore.toUtf8().constData());
  return 0;
}
