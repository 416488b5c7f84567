#include <gtest/gtest.h>

#include "registri.h"
#include "schema.h"

using namespace brivanto;

namespace {

struct NuovoDatabase : ::testing::Test {
  void SetUp() override {
    const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
    ASSERT_TRUE(schema) << schema.motivo().toStdString();
  }
  qint64 conta(const QString& tabella) { return p.valore("select count(*) from " + tabella).toLongLong(); }
  test::DatabaseDiProva p;
};

}  // namespace

TEST_F(NuovoDatabase, HaICataloghiTerritorialiCompleti) {
  EXPECT_EQ(conta("regions"), 21);
  EXPECT_EQ(conta("districts"), 107);
  EXPECT_GT(conta("cities"), 7800);
  EXPECT_GT(conta("esteri"), 200);
  // Names and codes compare without case; apostrophes are kept as backticks.
  EXPECT_EQ(p.valore("select codice_catastale from cities where nome = 'l`aquila'").toString(), "A345");
  EXPECT_EQ(p.valore("select carAbbreviation from districts, cities where districts.id = cities.DistrictID "
                     "and cities.codice_catastale = 'h501'")
                .toString(),
            "RM");
  EXPECT_EQ(p.valore("select codiceTer from esteri where nome = 'GERMANIA'").toString(), "Z112");
  // SQLite keeps whatever type it is given: keys must arrive as numbers.
  if (!test::provaSuPostgreSQL()) {
    EXPECT_EQ(p.valore("select typeof(id) || typeof(regionID) || typeof(carAbbreviation) from districts limit 1")
                  .toString(),
              "integerintegertext");
  }
  // The tax forms' numbering, with the autonomous province of Bolzano apart.
  EXPECT_EQ(p.valore("select codiceTer from regions, cities where regions.id = cities.RegionID and cities.nome = 'Merano'")
                .toString(),
            "03");
}

TEST_F(NuovoDatabase, HaLeRigheFisseCheIProgrammiUsanoPerId) {
  EXPECT_EQ(p.valore("select sigla from sedi where id = 1").toString(), "UNICA");
  EXPECT_EQ(p.valore("select descrizione from ccosti where id = 1").toString(), "non definito");
  EXPECT_EQ(p.valore("select descrizione from discipline where id = 1").toString(), "generica");
  EXPECT_EQ(p.valore("select descrizione from tipiContratto where id = 2").toString(), "Co.Co.Co. [Amministrativi]");
  EXPECT_EQ(p.valore("select siglaWEB from UMcompensi where id = 5").toString(), "lz");
}

TEST_F(NuovoDatabase, UnDatabaseEsistenteNonVieneRiseminato) {
  p.esegui("delete from cities where id > 10");
  const EsitoSemplice schema = preparaSchema(*p.db, "3.01.000");
  ASSERT_TRUE(schema) << schema.motivo().toStdString();
  EXPECT_EQ(conta("cities"), 10);
  EXPECT_EQ(conta("sedi"), 1);
}
