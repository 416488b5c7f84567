#include <QRegularExpression>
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

// The server writes the body of each of the program's functions into the
// query that calls it, instead of calling it row by row: so they must be
// declared. A server an earlier release set up, whose functions were
// declared IMMUTABLE over STABLE ones, has them declared anew at start.
TEST(Dialetto, IlServerScriveLeFunzioniNellaQuery) {
  if (!test::provaSuPostgreSQL()) GTEST_SKIP() << "solo su PostgreSQL";
  test::DatabaseDiProva p;
  ASSERT_TRUE(preparaServer(*p.db));
  for (const char* firma : {"year(text)", "month(text)", "day(text)", "composto(public.citext)"})
    p.esegui(QStringLiteral("ALTER FUNCTION public.%1 IMMUTABLE").arg(QLatin1String(firma)));
  EXPECT_FALSE(p.valore(dialetto::serverPreparato(dialetto::Motore::postgresql)).toBool());
  ASSERT_TRUE(preparaServer(*p.db));
  p.esegui("create table t (giorno text, nome " + dialetto::traduciDDL(dialetto::Motore::postgresql, "TEXT COLLATE NOCASE") + ")");
  const QString piano = test::elenco(
      p.db->connessione(), "explain (verbose) select * from t where year(giorno) = 2025 and month(giorno) = 1 and "
                           "day(giorno) = 2 and instr(nome, 'a') > 0 and composto(nome) like 'a%'");
  EXPECT_FALSE(piano.contains(QRegularExpression("\\b(year|month|day|instr|composto)\\("))) << piano.toStdString();
  EXPECT_TRUE(piano.contains("normalize(", Qt::CaseInsensitive) && piano.contains("strpos(")) << piano.toStdString();
}

// Ids bound as one value, as many as a club may have and more than SQLite
// binds one by one; a case-insensitive column ordered by its key as by the
// column itself, ties and accents included.
TEST(Dialetto, ElencoDiIdEOrdineSenzaMaiuscole) {
  test::DatabaseDiProva p;
  ASSERT_TRUE(preparaServer(*p.db));
  const dialetto::Motore m = p.db->motore();
  p.esegui("create table t (id integer, nome " + dialetto::traduciDDL(m, "TEXT COLLATE NOCASE") + ")");
  const char* const nomi[] = {"bianchi", "Bianco", "ZETA", "De Luca", "àa", "D`Angelo", "zeta", "Àb", "dell`Orto",
                              "Ábaco", "de luca"};
  for (int i = 0; i < int(std::size(nomi)); ++i)
    p.esegui("insert into t values (?, ?)", {i + 1, QString::fromUtf8(nomi[i])});
  const QString dove = "select count(*) from t where " + dialetto::inElencoId(m, "id");
  EXPECT_EQ(p.valore(dove, {""}).toInt(), 0);
  EXPECT_EQ(p.valore(dove, {"3"}).toInt(), 1);
  EXPECT_EQ(p.valore(dove, {"1,4,99"}).toInt(), 2);
  QStringList molti;
  for (int i = 40000; i > 0; --i) molti << QString::number(i);
  EXPECT_EQ(p.valore(dove, {molti.join(',')}).toInt(), int(std::size(nomi)));
  const auto ordine = [&p](const QString& chiave) {
    return test::elenco(p.db->connessione(), "select id from t order by " + chiave + ", id");
  };
  EXPECT_EQ(ordine(dialetto::ordineSenzaMaiuscole(m, "nome")), ordine("nome"));
  EXPECT_TRUE(ordine("nome").contains("4,11") && ordine("nome").contains("3,7")) << ordine("nome").toStdString();
}
