#include "lavoro_in_sottofondo.h"

#include <QDeadlineTimer>
#include <QThread>

namespace brivanto {

namespace {

// What a stopped work's thread is given to end before it is left to itself.
constexpr int attesaFineMs = 1000;

}  // namespace

bool pausaInterrompibile(int secondi) {
  QThread& questo = *QThread::currentThread();
  for (const QDeadlineTimer fine(secondi * 1000); !fine.hasExpired(); QThread::msleep(20))
    if (questo.isInterruptionRequested()) return false;
  return !questo.isInterruptionRequested();
}

LavoroInSottofondo::LavoroInSottofondo() = default;

LavoroInSottofondo::~LavoroInSottofondo() { ferma(); }

void LavoroInSottofondo::avvia(std::function<void()> lavoro, std::function<void()> fatto) {
  ferma();
  const int giro = giro_;
  thread_.reset(QThread::create([lavoro = std::move(lavoro)] {
    if (!QThread::currentThread()->isInterruptionRequested()) lavoro();
  }));
  QObject::connect(thread_.get(), &QThread::finished, &ricevente_, [this, giro, fatto = std::move(fatto)] {
    if (giro != giro_) return;
    thread_->wait();
    thread_.reset();
    ++giro_;
    fatto();
  });
  thread_->start();
}

// Quitting the thread's event loops ends a request's wait at once, and
// makes every later one return at once.
void LavoroInSottofondo::ferma() {
  ++giro_;
  if (!thread_) return;
  thread_->requestInterruption();
  thread_->quit();
  if (thread_->wait(QDeadlineTimer(attesaFineMs))) {
    thread_.reset();
    return;
  }
  QThread* lasciato = thread_.release();
  QObject::disconnect(lasciato, nullptr, &ricevente_, nullptr);
  QObject::connect(lasciato, &QThread::finished, lasciato, &QObject::deleteLater);
  if (lasciato->isFinished()) lasciato->deleteLater();
}

}  // namespace brivanto
