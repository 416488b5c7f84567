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

// The server's notices ("already exists, skipping") are not printed on the
// program's error output: the connection asks for warnings and errors only,
// whatever the address says.
TEST(Dialetto, LaConnessioneNonRiceveGliAvvisiDelServer) {
  if (!test::provaSuPostgreSQL()) GTEST_SKIP() << "solo su PostgreSQL";
  test::DatabaseDiProva p;
  ConfigurazioneDatabase c = p.configurazione();
  c.parametriServer.clear();
  AmbienteDati db(p.interazione, p.azioni);
  ASSERT_TRUE(db.apri(c));
  EXPECT_EQ(test::elenco(db.connessione(), "SHOW client_min_messages"), "warning");
  EXPECT_EQ(test::elenco(db.connessione(), "SHOW lock_timeout"), "10s");
}

// A server is set up once its functions are the program's: one that holds
// another body is set up again.
TEST(Dialetto, UnaFunzioneDelServerDiversaVieneRifatta) {
  if (!test::provaSuPostgreSQL()) GTEST_SKIP() << "solo su PostgreSQL";
  test::DatabaseDiProva p;
  const QString preparato = dialetto::serverPreparato(dialetto::Motore::postgresql);
  EXPECT_FALSE(p.valore(preparato).toBool());
  ASSERT_TRUE(preparaServer(*p.db));
  EXPECT_TRUE(p.valore(preparato).toBool());
  p.esegui("CREATE OR REPLACE FUNCTION public.instr(t text, s text) RETURNS integer LANGUAGE sql AS $$ SELECT 0 $$");
  EXPECT_FALSE(p.valore(preparato).toBool());
  ASSERT_TRUE(preparaServer(*p.db));
  EXPECT_TRUE(p.valore(preparato).toBool());
  EXPECT_EQ(p.valore("select instr('abc', 'c')").toInt(), 3);
}
