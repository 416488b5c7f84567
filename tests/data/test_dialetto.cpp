#include <gtest/gtest.h>

#include "date.h"
#include "dialetto.h"
#include "registri.h"
#include "schema.h"

using namespace brivanto;

TEST(Dialetto, FunzioniDiDataENomiSenzaMaiuscole) {
  test::DatabaseDiProva p;
  // What the schema code sets up on a server (nothing on SQLite); other
  // tests set up the same at the same time.
  ASSERT_TRUE(preparaServer(*p.db));
  p.esegui("create table t (giorno text, nome text " + dialetto::senzaMaiuscole() + ")");
  p.esegui("insert into t values (?, ?)", {valoreData(QDate(2025, 11, 4)), "Rossi"});
  p.esegui("insert into t values (?, ?)", {QVariant(QMetaType::fromType<QString>()), "Bianchi"});
  EXPECT_EQ(p.valore("select YEAR(giorno) * 10000 + MONTH(giorno) * 100 + DAY(giorno) from t where nome = 'rossi'")
                .toInt(),
            20251104);
  EXPECT_TRUE(p.valore("select YEAR(giorno) from t where nome = 'BIANCHI'").isNull());
  EXPECT_TRUE(p.valore("select MONTH('non una data')").isNull());
  // A text shaped like a date that is none gives null too, not an error.
  for (const char* quasiData : {"2025-02-29", "2024-13-01", "2024-04-31", "0000-01-01", "2024-00-10"})
    EXPECT_TRUE(p.valore(QStringLiteral("select YEAR(?)"), {QString::fromLatin1(quasiData)}).isNull()) << quasiData;
  EXPECT_EQ(p.valore("select DAY(?)", {QStringLiteral("2024-02-29")}).toInt(), 29);
  EXPECT_EQ(p.valore("select count(*) from t where YEAR(giorno) = ?", {2025}).toInt(), 1);
}
