#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace brivanto {

// A piece of work in a thread of its own, for what must not hold the
// windows: requests to a server that may be slow or never answer. When the
// work ends, `fatto` runs in the thread that started it, through its event
// loop, once the work's thread has ended whole: joined, its thread data
// (libcurl's TLS library keeps some) freed, never left to go beside the
// end of the process.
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
  // a reply, and so does any it makes later; the thread is waited for a
  // second at most, then left to end by itself until the program ends
  // (attendiLavoriLasciati), so the work must hold nothing its starter owns.
  void ferma();
  // Started, and its `fatto` not yet run.
  bool inCorso() const { return filo_ != nullptr; }

  struct Filo;

 private:
  void concluso(int giro);

  QObject ricevente_;  // lives in the thread that starts the work
  std::shared_ptr<Filo> filo_;
  std::function<void()> fatto_;
  int giro_ = 0;  // the work whose end is awaited
};

// Lets the seconds pass in a work's thread; false as soon as the work is
// stopped.
bool pausaInterrompibile(int secondi);

// Joins the threads of the works stopped and left to end by themselves,
// waiting for those still running: a program's main() calls it before it
// frees what they may use (its HTTP clients) and ends.
void attendiLavoriLasciati();

}  // namespace brivanto
