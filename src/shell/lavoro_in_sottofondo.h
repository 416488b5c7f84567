#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QThread;

namespace brivanto {

// A piece of work in a thread of its own, for what must not hold the
// windows: requests to a server that may be slow or never answer. When the
// work ends, `fatto` runs in the thread that started it, through its event
// loop.
class LavoroInSottofondo {
 public:
  LavoroInSottofondo();
  // Stops the work under way.
  ~LavoroInSottofondo();
  LavoroInSottofondo(const LavoroInSottofondo&) = delete;
  LavoroInSottofondo& operator=(const LavoroInSottofondo&) = delete;

  // Starts `lavoro`, after stopping the one under way.
  void avvia(std::function<void()> lavoro, std::function<void()> fatto);
  // Stops the work under way, and its `fatto` never runs. A request waiting
  // in an event loop of the work's thread ends at once as stopped, never as
  // a reply, and so does any it makes later; the thread is waited for a second at most, then left to
  // end by itself, so the work must hold nothing its starter owns.
  void ferma();
  // Started, and its `fatto` not yet run.
  bool inCorso() const { return thread_ != nullptr; }

 private:
  QObject ricevente_;  // lives in the thread that starts the work
  std::unique_ptr<QThread> thread_;
  int giro_ = 0;  // the work whose end is awaited
};

// Lets the seconds pass in a work's thread; false as soon as the work is
// stopped.
bool pausaInterrompibile(int secondi);

}  // namespace brivanto
