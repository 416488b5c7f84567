/*
 * Withdraws deleted contract lines on a worker and carries the results back through a shared Esito
 * guarded by its mutex. avvia stops the round before, resets the counters and starts the worker;
 * the worker stores each withdrawn id and posts a call to ricevente_ in the starting thread;
 * segnaRitirate then empties the stored ids into the database. The worker keeps its own shared_ptr
 * to Esito.
 */
#include "ritiro_in_sottofondo.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <utility>

#include "abilitazione_web.h"
#include "ambiente_dati.h"
#include "cliente_http.h"
#include "interazione.h"

namespace brivanto {

namespace {

// What the service's client would tell the user, kept for one message at
// the end; no box is shown from the withdrawal's thread.
class InterazioneMuta final : public Interazione {
 public:
  void messaggio(const QString& testo, const QString&, Icona) override {
    if (primo.isEmpty()) primo = testo;
  }
  bool domanda(const QString&, const QString&, Icona, bool) override { return false; }

  QString primo;
};

}  // namespace

RitiroInSottofondo::RitiroInSottofondo(const FabbricaClienteHttp& clienti) : clienti_(clienti) {
  rinvio_.setSingleShot(true);
  rinvio_.setInterval(200);
}

RitiroInSottofondo::~RitiroInSottofondo() { ferma(); }

void RitiroInSottofondo::avvia(QList<RigaDaRitirare> righe, IndirizziWEB indirizzi, int secondiAttesa,
                               std::function<void()> ritirata, std::function<void()> fatto) {
  ferma();
  ritirata_ = std::move(ritirata);
  {
    // Lines withdrawn by a round before and not yet marked stay to mark.
    const QMutexLocker blocco(&esito_->mutex);
    esito_->inAttesa = 0;
    esito_->motivo.clear();
    esito_->ricevente = &ricevente_;
  }
  // `this` is only handed to what runs in this thread, through ricevente_:
  // a call posted to it is dropped with it.
  lavoro_.avvia(
      [this, &clienti = clienti_, righe = std::move(righe), indirizzi = std::move(indirizzi), secondiAttesa,
       esito = esito_] {
        const std::unique_ptr<ClienteHttp> http = clienti.nuovo();
        http->impostaAttesa(secondiAttesa);
        InterazioneMuta muta;
        PresenzeWEB web(*http, muta, indirizzi);
        bool raggiungibile = true;
        for (const RigaDaRitirare& riga : righe) {
          // One missing answer clears raggiungibile for good, so the later lines get nullopt
          // without a request. With three lines and no answer to the second, inAttesa ends at 2.
          // An answer of false also counts as waiting, but the next line is still asked.
          const std::optional<bool> ritirata = raggiungibile ? ritiroWEB(web, riga.idPresenze) : std::nullopt;
          raggiungibile = ritirata.has_value();
          const QMutexLocker blocco(&esito->mutex);
          if (!ritirata.value_or(false)) {
            ++esito->inAttesa;
            continue;
          }
          esito->ritirate << riga.id;
          // Checked and posted under the mutex that ferma takes to clear the pointer, so no call
          // can be posted after that.
          if (esito->ricevente)
            QMetaObject::invokeMethod(esito->ricevente, [this] { ritirata_(); }, Qt::QueuedConnection);
        }
        const QMutexLocker blocco(&esito->mutex);
        esito->motivo = muta.primo;
      },
      std::move(fatto));
}

void RitiroInSottofondo::ferma() {
  lavoro_.ferma();
  {
    const QMutexLocker blocco(&esito_->mutex);
    esito_->ricevente = nullptr;
  }
  // Drops the calls already queued. The pointer is cleared first, or a worker still running could
  // post another one in between.
  QCoreApplication::removePostedEvents(&ricevente_);
}

void RitiroInSottofondo::segnaRitirate(AmbienteDati& db) {
  if (db.inTransazione()) {
    if (!rinvio_.isActive()) {
      // The timer is reused: without this each wait would add a connection, and one timeout would
      // run the marking several times. The lambda keeps a reference to db, which must outlive the
      // wait.
      rinvio_.disconnect();
      QObject::connect(&rinvio_, &QTimer::timeout, &ricevente_, [this, &db] { segnaRitirate(db); });
      rinvio_.start();
    }
    return;
  }
  QList<qint64> ritirate;
  {
    // The list is taken out whole under the lock, so each id is handed out once and the database
    // writes do not hold up the worker.
    const QMutexLocker blocco(&esito_->mutex);
    ritirate = std::exchange(esito_->ritirate, {});
  }
  for (const qint64 id : ritirate) segnaRitirata(db, id);
}

int RitiroInSottofondo::inAttesa() const {
  const QMutexLocker blocco(&esito_->mutex);
  return esito_->inAttesa;
}

QString RitiroInSottofondo::motivo() const {
  const QMutexLocker blocco(&esito_->mutex);
  return esito_->motivo;
}

}  // namespace brivanto
