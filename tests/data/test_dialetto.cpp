#include <gtest/gtest.h>

#include "dialetto.h"
#include "registri.h"

using namespace brivanto;

TEST(Dialetto, DateComeTestoISOENullaSeVuote) {
  EXPECT_EQ(dialetto::valoreData(QDate(2026, 3, 7)).toString(), "2026-03-07");
  EXPECT_TRUE(dialetto::valoreData(QDate()).isNull());
  EXPECT_EQ(dialetto::valoreDataOra(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1))).toString(), "2026-03-07 09:05:01");
  EXPECT_EQ(dialetto::leggiData(QString("2026-12-31 23:59:00")), QDate(2026, 12, 31));
  EXPECT_FALSE(dialetto::leggiData(QVariant()).isValid());
}

TEST(Dialetto, FunzioniDiDataENomiSenzaMaiuscole) {
  test::DatabaseDiProva p;
  p.esegui("create table t (giorno text, nome text " + dialetto::senzaMaiuscole() + ")");
  p.esegui("insert into t values (?, ?)", {dialetto::valoreData(QDate(2025, 11, 4)), "Rossi"});
  p.esegui("insert into t values (?, ?)", {QVariant(QMetaType::fromType<QString>()), "Bianchi"});
  EXPECT_EQ(p.valore("select YEAR(giorno) * 10000 + MONTH(giorno) * 100 + DAY(giorno) from t where nome = 'rossi'")
                .toInt(),
            20251104);
  EXPECT_TRUE(p.valore("select YEAR(giorno) from t where nome = 'BIANCHI'").isNull());
  EXPECT_TRUE(p.valore("select MONTH('non una data')").isNull());
  EXPECT_EQ(p.valore("select count(*) from t where YEAR(giorno) = ?", {2025}).toInt(), 1);
}
