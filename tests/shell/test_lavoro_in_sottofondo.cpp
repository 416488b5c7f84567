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
