// One request of the HTTP client in a process of its own, so that a test
// reads the memory it took: "scaricatore_di_prova apri <url> <limit>" keeps
// the body in memory, "scaricatore_di_prova scarica <url> <limit> <file>"
// writes it to the file. It prints one line: 1 when the reply came, else 0,
// the bytes it got, the process's peak resident memory in kB, and the
// reason when none came, separated by tabs. The request runs at the lowest
// priority, its threads with it: on cores a test keeps busy, they get a
// sliver of them.
#include <QCoreApplication>
#include <QUrl>
#include <cstdio>
#include <sys/resource.h>

#include "cliente_http_curl.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList argomenti = app.arguments();
  const bool suFile = argomenti.value(1) == QLatin1String("scarica");
  if (argomenti.size() != (suFile ? 5 : 4)) return 2;
  brivanto::ClienteHttpCurl http(30);
  const QUrl indirizzo(argomenti[2]);
  const qint64 limite = argomenti[3].toLongLong();
  bool ricevuta = false;
  qint64 byte = 0;
  QString errore;
  setpriority(PRIO_PROCESS, 0, 19);
  if (suFile) {
    const brivanto::ClienteHttp::Scaricamento s = http.scarica(indirizzo, argomenti[4], limite);
    ricevuta = s.ricevuta, byte = s.byte, errore = s.errore;
  } else {
    const brivanto::ClienteHttp::Risposta r = http.apri(indirizzo, limite);
    ricevuta = r.ricevuta, byte = r.corpo.size(), errore = r.errore;
  }
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  std::printf("%d\t%lld\t%ld\t%s\n", ricevuta ? 1 : 0, static_cast<long long>(byte), uso.ru_maxrss,
              errore.toUtf8().constData());
  return 0;
}
