#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "lavoro_in_sottofondo.h"
#include "presenze_web.h"

namespace brivanto {

class AmbienteDati;
class FabbricaClienteHttp;

// A contract line deleted here and still published on the web attendance
// service.
struct RigaDaRitirare {
  qint64 id = 0;          // qualContr.id
  qint64 idPresenze = 0;  // its web contract id
};

// Deleted contract lines withdrawn from the web attendance service in a
// thread of their own, on an HTTP client of their own: a service that is
// slow or never answers holds neither the start nor the window. The thread
// only talks to the service; the lines it withdrew are marked in the
// database by the thread that started it, on the program's connection, each
// once (segnaRitirate): as each answer arrives, so that a program ended
// half way does not ask again what the service answered, and at the
// shut-down for what a round stopped half way left.
class RitiroInSottofondo {
 public:
  explicit RitiroInSottofondo(const FabbricaClienteHttp& clienti);
  ~RitiroInSottofondo();
  RitiroInSottofondo(const RitiroInSottofondo&) = delete;
  RitiroInSottofondo& operator=(const RitiroInSottofondo&) = delete;

  // Asks the service to withdraw each line in turn, each request given
  // `secondiAttesa`; after the first request that finds no service the
  // others are not sent (each would wait out its time-out). `ritirata` runs
  // in this thread, through its event loop, after each line the service
  // withdrew; `fatto`, at the end.
  void avvia(QList<RigaDaRitirare> righe, IndirizziWEB indirizzi, int secondiAttesa, std::function<void()> ritirata,
             std::function<void()> fatto);
  // Stops the requests at once, and `ritirata` runs no more; the lines
  // withdrawn so far and not yet marked wait to be marked.
  void ferma();
  bool inCorso() const { return lavoro_.inCorso(); }
  // Marks the lines withdrawn and not yet marked. A line whose write fails
  // keeps its web id, and is withdrawn again at the next start. While a
  // transaction of the program is open (a writer letting the window paint
  // between its steps) nothing is written into it, to be undone with it or
  // to make it fail: the marks wait for its end.
  void segnaRitirate(AmbienteDati& db);
  // At the end of the round: the lines left to withdraw, and the first
  // thing the service's client had to say (busy, out of reach).
  int inAttesa() const;
  QString motivo() const;

 private:
  struct Esito {
    mutable QMutex mutex;
    QList<qint64> ritirate;  // withdrawn, not yet marked
    int inAttesa = 0;
    QString motivo;
    // Lives in the starting thread and runs `ritirata` there; none once
    // stopped.
    QObject* ricevente = nullptr;
  };

  const FabbricaClienteHttp& clienti_;
  std::shared_ptr<Esito> esito_ = std::make_shared<Esito>();
  QObject ricevente_;
  std::function<void()> ritirata_;
  QTimer rinvio_;  // marks that waited for a transaction's end, tried again
  LavoroInSottofondo lavoro_;
};

}  // namespace brivanto
