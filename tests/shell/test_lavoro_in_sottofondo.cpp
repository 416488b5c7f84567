#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

#include "lavoro_in_sottofondo.h"

using namespace brivanto;

// Work that does not heed the stop (a call that cannot be interrupted)
// holds the stop for a second at most, and its end is never told; the
// work, left to itself, still ends. It ends when the test lets it, or after
// half a minute: a stop that waited for it would come back only then.
TEST(LavoroInSottofondo, LaFermataNonAttendeUnLavoroCheNonSiFerma) {
  auto iniziato = std::make_shared<std::atomic<bool>>(false);
  auto finito = std::make_shared<std::atomic<bool>>(false);
  auto lasciato = std::make_shared<std::atomic<bool>>(false);
  bool detto = false;
  LavoroInSottofondo lavoro;
  lavoro.avvia(
      [iniziato, finito, lasciato] {
        *iniziato = true;
        const QDeadlineTimer riserva(30'000);
        while (!*lasciato && !riserva.hasExpired()) QThread::msleep(10);
        *finito = true;
      },
      [&detto] { detto = true; });
  EXPECT_TRUE(lavoro.inCorso());
  ASSERT_TRUE(QTest::qWaitFor([&] { return iniziato->load(); }, 20000));
  lavoro.ferma();
  EXPECT_FALSE(*finito);
  EXPECT_FALSE(lavoro.inCorso());
  *lasciato = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return finito->load(); }, 20000));
  QTest::qWait(100);
  EXPECT_FALSE(detto);
}

namespace {

// Data of a work's thread that takes its time to be freed as the thread
// ends (as a library's may, OpenSSL's among them): it tells when it is.
struct DatiDelThread {
  std::atomic<bool>* liberati = nullptr;
  ~DatiDelThread() {
    if (!liberati) return;
    QThread::msleep(300);
    *liberati = true;
  }
};
thread_local DatiDelThread datiDelThread;

}  // namespace

// A work's end is told once its thread has ended whole, its thread data
// freed; a thread left by a stop is joined as whole when the program's end
// asks for it. A thread only waited for would still be freeing its data
// beside the process's own end, which frees the same data of a library.
TEST(LavoroInSottofondo, IlThreadDiUnLavoroFinisceIntero) {
  std::atomic<bool> liberati = false;
  bool detto = false;
  LavoroInSottofondo lavoro;
  lavoro.avvia([&liberati] { datiDelThread.liberati = &liberati; }, [&] { detto = liberati.load(); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !lavoro.inCorso(); }, 20000));
  EXPECT_TRUE(detto);

  std::atomic<bool> liberatiLasciato = false, iniziato = false, lasciato = false;
  lavoro.avvia(
      [&] {
        datiDelThread.liberati = &liberatiLasciato;
        iniziato = true;
        while (!lasciato) QThread::msleep(10);
      },
      [] {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return iniziato.load(); }, 20000));
  lavoro.ferma();
  lasciato = true;
  attendiLavoriLasciati();
  EXPECT_TRUE(liberatiLasciato);
}
