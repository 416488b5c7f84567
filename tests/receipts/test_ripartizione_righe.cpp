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
      // Lines of either sign keep it, each at one of the two cents around
      // its exact share.
      {4000, {6000, -2000}, {6000, -2000}},
      {3000, {9141, -3656}, {5000, -2000}},
      {5485, {5000, -2000}, {9142, -3657}},
      {-4000, {-6000, 2000}, {-6000, 2000}},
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
      lordoSulleRighe(cent(40548), {{32000, 10, {}, {}}, {3500, 2, {}, {}}});
  ASSERT_EQ(righe.size(), 2);
  EXPECT_EQ(righe[0].totale, cent(36550));
  EXPECT_EQ(righe[0].unitario, cent(3655));
  EXPECT_EQ(righe[1].totale, cent(3998));
  EXPECT_EQ(righe[1].unitario, cent(1999));
  // No unit amount to the cent gives 1.234,57 over 3 units: one to the
  // ten-thousandth does.
  const QList<RigaLorda> tre = lordoSulleRighe(cent(123457), {{1, 3, {}, {}}});
  EXPECT_EQ(tre[0].unitario, Money::daDecimillesimi(4115233));
  EXPECT_EQ(tre[0].totale, cent(123457));
}

// Whatever the gross and the units (fractions, a line of takings only, a
// line without units, lines of 100 units and more), each line's gross is
// its share to the cent and the lines add up to the gross; a line of fewer
// than 100 units pays unit × units plus its takings exactly, one of more
// within half a step of its unit amount (a ten-thousandth of a euro times
// its units); a line without units keeps its own unit amount.
TEST(RipartizioneRighe, OgniRigaQuadraELeRigheSommanoIlLordo) {
  const QList<QList<RigaDaLordo>> contratti = {
      {{1, 3, {}, {}}},
      {{32000, 10, {}, {}}, {3500, 2, {}, {}}},
      {{100, 1.5, {}, {}}, {200, 7, {}, {}}, {300, 0.25, {}, {}}},
      {{500, 12, Money::daDecimillesimi(123456), {}}, {500, 0, cent(1000), cent(1550)}},
      {{32000, 10, {}, cent(3200)}, {0, 0, {}, cent(2000)}},
      {{1, 99.75, {}, {}}, {1, 3, {}, {}}},
      {{0, 4, {}, {}}, {7, 13, {}, {}}},
      {{1, 101, {}, {}}},
      {{1, 160, {}, {}}},
      {{3, 120, {}, {}}, {1, 200, {}, {}}},
      {{1, 1000, {}, {}}, {1, 110, {}, {}}, {1, 1, {}, {}}},
  };
  for (const QList<RigaDaLordo>& righe : contratti) {
    QList<qint64> pesi;
    for (const RigaDaLordo& r : righe) pesi << r.peso;
    for (qint64 lordo = 100000; lordo < 300000; lordo += 997) {
      const QList<RigaLorda> lorde = lordoSulleRighe(cent(lordo), righe);
      ASSERT_EQ(lorde.size(), righe.size());
      EXPECT_EQ(somma(lorde), cent(lordo)) << lordo;
      const QList<Money> quote = ripartisciAlCentesimo(cent(lordo), pesi);
      for (qsizetype i = 0; i < righe.size(); ++i) {
        EXPECT_EQ(lorde[i].totale, quote[i]) << lordo << " line " << i;
        if (righe[i].quantita <= 0) {
          EXPECT_EQ(lorde[i].unitario, righe[i].unitario) << lordo << " line " << i;
          continue;
        }
        const Money pagato = prodottoAlCentesimo(lorde[i].unitario, righe[i].quantita) + alCentesimo(righe[i].fisso);
        const Money scarto = pagato > lorde[i].totale ? pagato - lorde[i].totale : lorde[i].totale - pagato;
        if (righe[i].quantita < 100)
          EXPECT_EQ(pagato, lorde[i].totale) << lordo << " line " << i;
        else
          EXPECT_LE(scarto.decimillesimi(), qint64(righe[i].quantita / 2) + 50) << lordo << " line " << i;
      }
    }
  }
}

// The net of 2.480,00 of 160 hours at 15,50 grossed up to 4.350,87: the
// line is 4.350,87, with the unit 27,1929 (27,1929 × 160 is 4.350,86, no
// unit to the ten-thousandth gives it exactly); 3.117,01 over 110 units
// the same.
TEST(RipartizioneRighe, UnaRigaDiPiuDiCentoUnitaELaSuaQuota) {
  const QList<RigaLorda> ore = lordoSulleRighe(cent(435087), {{248000, 160, {}, {}}});
  EXPECT_EQ(ore[0].totale, cent(435087));
  EXPECT_EQ(ore[0].unitario, Money::daDecimillesimi(271929));
  EXPECT_EQ(lordoSulleRighe(cent(311701), {{170500, 110, {}, {}}})[0].totale, cent(311701));
}

// A line of negative units keeps its sign and its unit amount: the net of
// 50,00 and −20,00 (5 × 10,00 and −1 × 20,00) grossed up to 54,85.
TEST(RipartizioneRighe, UnaRigaNegativaTieneIlSuoSegno) {
  const QList<RigaLorda> righe = lordoSulleRighe(cent(5485), {{5000, 5, {}, {}}, {-2000, -1, {}, {}}});
  ASSERT_EQ(righe.size(), 2);
  EXPECT_EQ(righe[0].totale, cent(9142));
  EXPECT_EQ(righe[0].unitario, Money::daDecimillesimi(182840));
  EXPECT_EQ(righe[1].totale, cent(-3657));
  EXPECT_EQ(righe[1].unitario, cent(3657));
}

// Lines adding up to nought keep their amounts, whatever the whole over
// them: 6 × 10,00 and −3 × 20,00 under 0,00 stay 60,00 and −60,00 with
// their units; what the whole differs from them, a cent of their rounding
// included, goes to the first line. Lines of any other total are shared in
// proportion, as ever.
TEST(RipartizioneRighe, RigheCheSommanoZeroTengonoILoroImporti) {
  const struct {
    qint64 importo;        // cents
    QList<qint64> righe;   // ten-thousandths
    QList<qint64> attese;  // cents
  } casi[] = {
      {0, {600000, -600000}, {6000, -6000}},
      {100, {600000, -600000}, {6100, -6000}},
      {-250, {0, 600000, -600000}, {-250, 6000, -6000}},
      {700, {0, 0}, {700, 0}},
      {0, {49950, 30150, -80100}, {499, 302, -801}},
      {4000, {600000, -200000}, {6000, -2000}},
  };
  for (const auto& k : casi) {
    QList<Money> attese;
    for (qint64 c : k.attese) attese << cent(c);
    EXPECT_EQ(importoSulleRighe(cent(k.importo), k.righe), attese) << k.importo;
  }
  const QList<RigaLorda> righe = lordoSulleRighe({}, {{600000, 6, {}, {}}, {-600000, -3, {}, {}}});
  ASSERT_EQ(righe.size(), 2);
  EXPECT_EQ(righe[0].totale, cent(6000));
  EXPECT_EQ(righe[0].unitario, cent(1000));
  EXPECT_EQ(righe[1].totale, cent(-6000));
  EXPECT_EQ(righe[1].unitario, cent(2000));
}

// What a page shows as base (as kept, up to four decimals) × quantity =
// amount holds only where the product of what is shown gives the amount to
// the cent.
TEST(RipartizioneRighe, LaBaseMostrataPerLaQuantitaDaLImporto) {
  const struct {
    qint64 base;      // ten-thousandths
    qint64 quantita;  // ten-thousandths
    qint64 importo;   // ten-thousandths
    bool da;
  } casi[] = {
      {271929, 1600000, 43508700, false},  // 27,1929 × 160 is 4.350,86
      {271929, 1100000, 29912200, true},   // 27,1929 × 110 is 2.991,219, not 27,19 × 110
      {283367, 30000, 850100, true},       // 28,3367 × 3, not 28,34 × 3
      {201299, 1600000, 32207800, true},   // 20,1299 × 160 is 3.220,784
      {29995, 10000000, 29995500, false},  // 1.000 units move by 0,10 a step
      {310000, 20161, 625000, true},       // 31,00 × 2,0161 is 62,4991
      {155000, 24029, 372400, true},       // 37,24495 rounded once
      {1000000, 40000, 4000000, true},
      {0, 10000, 1000000, false},          // paid by its amount alone
      {0, 0, 0, true},
      {250000, 10000, 250049, true},       // an amount below the cent, as shown
  };
  for (const auto& k : casi)
    EXPECT_EQ(basePerQuantitaDa(Money::daDecimillesimi(k.base), Money::daDecimillesimi(k.quantita),
                                Money::daDecimillesimi(k.importo)),
              k.da)
        << k.base << " x " << k.quantita;
}
