// What receipts take from the register and from the amounts downloaded:
// the count of unpaid rows a contract has in a month, the pre-filled
// quantity and amount of a line; and the reading of downloaded records.
#include <gtest/gtest.h>

#include "compensi_web.h"
#include "contesto_di_prova.h"
#include "record_web.h"

using namespace brivanto;

namespace {

// Contract 10 has two qualification rows, 100 and 101, with different units; contract 20 has one,
// to show that counts do not mix contracts.
struct CompensiDalWeb : test::DatiAperti {
  CompensiDalWeb() : test::DatiAperti(QDateTime(QDate(2026, 3, 14), QTime(10, 0))) {
    esegui("insert into qualContr (id, idContratto, idUMcompenso) values (100, 10, 1), (101, 10, 3), (200, 20, 1)");
    // An idRicevuta of 0 and a null one both mean unpaid. For contract 10 in March that leaves the
    // rows of 2, 31 and 5 March; the one on receipt 77, the deleted one and the April one drop
    // out.
    esegui("insert into presenze (idQualContr, giorno, totale, idRicevuta, deleted) values "
           "(100, '2026-03-02', 2, 0, 0), (100, '2026-03-31', 1.5, null, 0), (100, '2026-03-03', 1, 77, 0), "
           "(100, '2026-03-04', 1, 0, 1), (100, '2026-04-01', 1, 0, 0), (101, '2026-03-05', 3, 0, 0), "
           "(200, '2026-03-05', 1, 0, 0)");
    // Amounts are in ten-thousandths of a euro: 1000000 is 100 euros and 50000 is 5. Row 2 is
    // already on receipt 88.
    esegui("insert into compensiWEB (idCompenso, idQualContr, anno, mese, importo, rimborso, idRicevuta) values "
           "(1, 100, 2026, 3, 1000000, 50000, 0), (2, 101, 2026, 3, 0, 0, 88), (3, 100, 2026, 4, 10000, 0, null)");
  }
};

}  // namespace

TEST(CompensiWeb, PresenzeECompensiNonAncoraPagati) {
  CompensiDalWeb f;
  EXPECT_EQ(contaPresenzeNonRicevute(f.c.db, 2026, 3, 10), 4) << "three attendance rows, one amount";
  // One attendance row on 1 April plus the downloaded amount whose receipt is null.
  EXPECT_EQ(contaPresenzeNonRicevute(f.c.db, 2026, 4, 10), 2);
  EXPECT_EQ(contaPresenzeNonRicevute(f.c.db, 2026, 5, 10), 0);
  EXPECT_EQ(contaPresenzeNonRicevute(f.c.db, 2026, 3, 20), 1);
}

TEST(CompensiWeb, RigaPrecompilata) {
  CompensiDalWeb f;
  // The unpaid March attendance of row 100 adds up to 2 + 1.5; the paid 1 and the deleted 1 stay
  // out.
  PrecompilazioneRiga p = precompilaRiga(f.c.db, f.c.impostazioni, 2026, 3, 100, 1);
  EXPECT_DOUBLE_EQ(p.quantita, 3.5) << "without the option only attendance counts";
  EXPECT_FALSE(p.compensoWeb);
  // Once the option is on, an unpaid downloaded amount replaces the attendance sum: the quantity
  // becomes 1 and the amount carries the value.
  f.c.impostazioni.opzCompensiWeb = 1;
  p = precompilaRiga(f.c.db, f.c.impostazioni, 2026, 3, 100, 1);
  EXPECT_DOUBLE_EQ(p.quantita, 1);
  EXPECT_EQ(p.compensoWeb->importo, Money::daEuro(100));
  EXPECT_EQ(p.compensoWeb->rimborso, Money::daEuro(5));
  // Unit 3 ignores the attendance total of 3 and gives 1.
  p = precompilaRiga(f.c.db, f.c.impostazioni, 2026, 3, 101, 3);
  EXPECT_DOUBLE_EQ(p.quantita, 1) << "a monthly row counts one month";
  EXPECT_FALSE(p.compensoWeb) << "the amount already paid";
}

TEST(RecordWeb, PresenzeNelLoroFormato) {
  // A record has fourteen fields. The date is accepted as day/month/year or in ISO form, the unit
  // is lowered to "hh", and the apostrophe in the note becomes a backtick.
  const auto p = leggiPresenzaWEB(QString("501|100|02/03/2026|1.5|9|0|10|30|HH|P|l'acqua|1|30|x").split('|'));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->giorno, QDate(2026, 3, 2));
  EXPECT_EQ(p->unita, "hh");
  EXPECT_EQ(p->note, "l`acqua");
  // Empty fields are allowed, and the trailing separator supplies the fourteenth. For a "gg"
  // record the total of 0 is read as 1 and the 8 in the twelfth field is dropped to 0.
  const auto g = leggiPresenzaWEB(QString("502|101|2026-03-03|0|||||gg|P||8|0|").split('|'));
  ASSERT_TRUE(g);
  EXPECT_DOUBLE_EQ(g->totale, 1);
  EXPECT_DOUBLE_EQ(g->ore, 0);
  // Each record breaks one rule, in order: zero id, 30 February, decimal comma, negative total, 24
  // in the fifth field, 60 in the sixth, unknown unit, text for a number, "nan", and thirteen
  // fields.
  for (const char* errato : {"0|100|2026-03-02|1|0|0|0|0|hh|P||0|0|x", "501|100|2026-02-30|1|0|0|0|0|hh|P||0|0|x",
                             "501|100|2026-03-02|1,5|0|0|0|0|hh|P||0|0|x", "501|100|2026-03-02|-1|0|0|0|0|hh|P||0|0|x",
                             "501|100|2026-03-02|1|24|0|0|0|hh|P||0|0|x", "501|100|2026-03-02|1|0|60|0|0|hh|P||0|0|x",
                             "501|100|2026-03-02|1|0|0|0|0|mm|P||0|0|x", "501|100|2026-03-02|1|0|0|0|0|hh|P||ore|0|x",
                             "501|100|2026-03-02|nan|0|0|0|0|hh|P||0|0|x", "501|100|2026-03-02|1|0|0|0|0|hh|P||0|0"})
    EXPECT_FALSE(leggiPresenzaWEB(QString(errato).split('|'))) << errato;
}

TEST(RecordWeb, CompensiNelLoroFormato) {
  // Six fields, with a decimal point in the amount: 1234.5 is 123450 cents.
  const auto c = leggiCompensoWEB(QString("601|100|1234.5|0|nota|x").split('|'));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->importo, Money::daCentesimi(123450));
  // Refused for a thousands separator, a decimal comma, an empty amount, a zero second id and a
  // missing sixth field. An amount that cannot be read is not turned into zero.
  for (const char* errato : {"601|100|1.234,50|0|n|x", "601|100|12,5|0|n|x", "601|100||0|n|x", "601|0|12|0|n|x",
                             "601|100|12|0|n"})
    EXPECT_FALSE(leggiCompensoWEB(QString(errato).split('|'))) << errato;
}
