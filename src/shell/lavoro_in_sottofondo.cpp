#include "lavoro_in_sottofondo.h"

#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace brivanto {

// A work's thread, and what its starter and the thread share of it.
struct LavoroInSottofondo::Filo {
  std::mutex mutex;
  std::condition_variable fine;
  bool finito = false;
  std::atomic<bool> fermato = false;
  QThread* qt = nullptr;  // the thread as Qt knows it, while the work runs
  std::thread thread;
};

namespace {

// What a stopped work's thread is given to end before it is left to itself.
constexpr std::chrono::milliseconds attesaFine(1000);

// The stop of the work this thread runs, none outside a work.
thread_local const std::atomic<bool>* fermatoQui = nullptr;

// The threads of stopped works left to end by themselves: joined when the
// program's main() asks, else as the process ends.
class Lasciati {
 public:
  ~Lasciati() { unisci(); }
  void aggiungi(std::thread filo) {
    const std::lock_guard blocco(mutex_);
    fili_.push_back(std::move(filo));
  }
  void unisci() {
    std::vector<std::thread> tutti;
    {
      const std::lock_guard blocco(mutex_);
      tutti.swap(fili_);
    }
    for (std::thread& f : tutti) f.join();
  }

 private:
  std::mutex mutex_;
  std::vector<std::thread> fili_;
};

Lasciati& lasciati() {
  static Lasciati fili;
  return fili;
}

}  // namespace

bool pausaInterrompibile(int secondi) {
  const auto fermato = [] { return fermatoQui && fermatoQui->load(); };
  for (const QDeadlineTimer fine(secondi * 1000); !fine.hasExpired(); QThread::msleep(20))
    if (fermato()) return false;
  return !fermato();
}

void attendiLavoriLasciati() { lasciati().unisci(); }

LavoroInSottofondo::LavoroInSottofondo() = default;

LavoroInSottofondo::~LavoroInSottofondo() { ferma(); }

// The end is told to ricevente_ only while the work is not stopped, under
// the lock a stop takes: a stopped starter may be gone.
void LavoroInSottofondo::avvia(std::function<void()> lavoro, std::function<void()> fatto) {
  ferma();
  const int giro = giro_;
  fatto_ = std::move(fatto);
  filo_ = std::make_shared<Filo>();
  filo_->thread = std::thread([this, giro, filo = filo_, lavoro = std::move(lavoro)] {
    {
      const std::lock_guard blocco(filo->mutex);
      filo->qt = QThread::currentThread();
    }
    fermatoQui = &filo->fermato;
    if (!filo->fermato) lavoro();
    fermatoQui = nullptr;
    const std::lock_guard blocco(filo->mutex);
    filo->qt = nullptr;
    filo->finito = true;
    filo->fine.notify_all();
    if (!filo->fermato) QMetaObject::invokeMethod(&ricevente_, [this, giro] { concluso(giro); }, Qt::QueuedConnection);
  });
}

void LavoroInSottofondo::concluso(int giro) {
  if (giro != giro_) return;
  filo_->thread.join();
  filo_.reset();
  ++giro_;
  std::exchange(fatto_, nullptr)();
}

// Quitting the thread's event loops ends a request's wait at once, and
// makes every later one return at once.
void LavoroInSottofondo::ferma() {
  ++giro_;
  fatto_ = nullptr;
  if (!filo_) return;
  const std::shared_ptr<Filo> filo = std::exchange(filo_, nullptr);
  std::unique_lock blocco(filo->mutex);
  filo->fermato = true;
  if (filo->qt) filo->qt->quit();
  const bool finito = filo->fine.wait_for(blocco, attesaFine, [&filo] { return filo->finito; });
  blocco.unlock();
  if (finito) filo->thread.join();
  else lasciati().aggiungi(std::move(filo->thread));
}

}  // namespace brivanto
