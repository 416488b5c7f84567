#pragma once

#include <QList>
#include <QMutex>
#include <QString>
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
// once (segnaRitirate): when the round is over and the window idle, or at
// the shut-down for a round stopped half way.
class RitiroInSottofondo {
 public:
  explicit RitiroInSottofondo(const FabbricaClienteHttp& clienti) : clienti_(clienti) {}

  // Asks the service to withdraw each line in turn, each request given
  // `secondiAttesa`; after the first request that finds no service the
  // others are not sent (each would wait out its time-out). `fatto` runs in
  // this thread at the end.
  void avvia(QList<RigaDaRitirare> righe, IndirizziWEB indirizzi, int secondiAttesa, std::function<void()> fatto);
  // Stops the requests at once; the lines withdrawn so far wait to be
  // marked.
  void ferma() { lavoro_.ferma(); }
  bool inCorso() const { return lavoro_.inCorso(); }
  // Marks the lines withdrawn and not yet marked. A line whose write fails
  // keeps its web id, and is withdrawn again at the next start.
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
  };

  const FabbricaClienteHttp& clienti_;
  std::shared_ptr<Esito> esito_ = std::make_shared<Esito>();
  LavoroInSottofondo lavoro_;
};

}  // namespace brivanto
