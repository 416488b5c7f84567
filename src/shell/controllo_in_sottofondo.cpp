#include "controllo_in_sottofondo.h"

#include <QDeadlineTimer>
#include <QThread>

#include "aggiornamento.h"
#include "cliente_http.h"

namespace brivanto {

namespace {

// Lets the seconds pass in the check's thread; false as soon as the check
// is stopped.
bool pausaInterrompibile(int secondi) {
  QThread& questo = *QThread::currentThread();
  for (const QDeadlineTimer fine(secondi * 1000); !fine.hasExpired(); QThread::msleep(20))
    if (questo.isInterruptionRequested()) return false;
  return !questo.isInterruptionRequested();
}

}  // namespace

ControlloInSottofondo::ControlloInSottofondo(const FabbricaClienteHttp& clienti) : clienti_(clienti) {}

ControlloInSottofondo::~ControlloInSottofondo() { ferma(); }

void ControlloInSottofondo::avvia(const QString& primario, const QString& secondario, int secondiAttesa,
                                  Risposta risposta) {
  ferma();
  const int giro = giro_;
  auto campi = std::make_shared<std::optional<QStringList>>();
  thread_.reset(QThread::create([&clienti = clienti_, primario, secondario, secondiAttesa, campi] {
    if (QThread::currentThread()->isInterruptionRequested()) return;
    const std::unique_ptr<ClienteHttp> http = clienti.nuovo();
    http->impostaAttesa(secondiAttesa);
    *campi = chiediUltimaVersione(*http, primario, secondario, pausaInterrompibile);
  }));
  QObject::connect(thread_.get(), &QThread::finished, &ricevente_, [this, giro, campi, risposta = std::move(risposta)] {
    if (giro != giro_) return;
    thread_->wait();
    thread_.reset();
    ++giro_;
    risposta(*campi);
  });
  thread_->start();
}

// The request waits in an event loop of the check's thread: quitting the
// thread's loops ends the wait at once, and the check asks nothing more.
void ControlloInSottofondo::ferma() {
  ++giro_;
  if (!thread_) return;
  thread_->requestInterruption();
  thread_->quit();
  thread_->wait();
  thread_.reset();
}

}  // namespace brivanto
