// A receipt's amounts shared among its lines: the shares add up to the
// whole to the cent, and a gross found for an agreed net gives each line a
// unit amount whose product with its units is its gross.
#include <gtest/gtest.h>

#include "ripartizione_righe.h"

using namespace brivanto;

namespace {

Money cent(qint64 c) { return Money::daCentesimi(c); }

Money somma(const QList<RigaLorda>& righe) {
  Money s;
  for (const RigaLorda& r : righe) s += r.totale;
  return s;
}

}  // namespace

TEST(RipartizioneRighe, IResiduiVannoAiRestiMaggiori) {
  const struct {
    qint64 importo;
    QList<qint64> pesi;
    QList<qint64> attese;
  } casi[] = {
      {100, {1, 1, 1}, {34, 33, 33}},
      {5048, {32000, 3500}, {4550, 498}},
      {101, {2, 0, 1}, {67, 0, 34}},
      {7, {0, 0}, {7, 0}},
      {0, {5, 5}, {0, 0}},
  };
  for (const auto& k : casi) {
    QList<Money> attese;
    for (qint64 c : k.attese) attese << cent(c);
    EXPECT_EQ(ripartisciAlCentesimo(cent(k.importo), k.pesi), attese) << k.importo;
  }
}

// The net agreed of 355,00 (10 h at 32,00 and 2 h at 17,50) grossed up to
// 405,48: 36,55 × 10 = 365,50 and 19,99 × 2 = 39,98.
TEST(RipartizioneRighe, IlLordoDiUnNettoSulleRighe) {
  const QList<RigaLorda> righe =
      lordoSulleRighe(cent(40548), {{32000, 10, {}}, {3500, 2, {}}});
  ASSERT_EQ(righe.size(), 2);
  EXPECT_EQ(righe[0].totale, cent(36550));
  EXPECT_EQ(righe[0].unitario, cent(3655));
  EXPECT_EQ(righe[1].totale, cent(3998));
  EXPECT_EQ(righe[1].unitario, cent(1999));
  // No unit amount to the cent gives 1.234,57 over 3 units: one to the
  // ten-thousandth does.
  const QList<RigaLorda> tre = lordoSulleRighe(cent(123457), {{1, 3, {}}});
  EXPECT_EQ(tre[0].unitario, Money::daDecimillesimi(4115233));
  EXPECT_EQ(tre[0].totale, cent(123457));
}

// Whatever the gross and the units (fractions, a line of takings only, a
// line without units), each line with units pays unit × units plus its
// takings, and the lines add up to the gross.
TEST(RipartizioneRighe, OgniRigaQuadraELeRigheSommanoIlLordo) {
  const QList<QList<RigaDaLordo>> contratti = {
      {{1, 3, {}}},
      {{32000, 10, {}}, {3500, 2, {}}},
      {{100, 1.5, {}}, {200, 7, {}}, {300, 0.25, {}}},
      {{500, 12, Money::daDecimillesimi(123456)}, {500, 0, cent(1000)}},
      {{1, 99.75, {}}, {1, 3, {}}},
      {{0, 4, {}}, {7, 13, {}}},
  };
  for (const QList<RigaDaLordo>& righe : contratti)
    for (qint64 lordo = 50000; lordo < 50400; lordo += 7) {
      const QList<RigaLorda> lorde = lordoSulleRighe(cent(lordo), righe);
      ASSERT_EQ(lorde.size(), righe.size());
      EXPECT_EQ(somma(lorde), cent(lordo)) << lordo;
      for (qsizetype i = 0; i < righe.size(); ++i) {
        if (righe[i].quantita <= 0) {
          EXPECT_FALSE(lorde[i].unitario);
          continue;
        }
        ASSERT_TRUE(lorde[i].unitario);
        EXPECT_EQ(prodottoAlCentesimo(*lorde[i].unitario, righe[i].quantita) + alCentesimo(righe[i].fisso),
                  lorde[i].totale)
            << lordo << " line " << i;
      }
    }
}
