#include <gtest/gtest.h>

#include "elenchi.h"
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

// The built-in qualifications by the ids the program names: the standard
// roles a contract on the built-in model offers (4 only where the
// installation asks for it) and the flat-rate row.
TEST_F(NuovoDatabase, HaLeQualificheFisse) {
  EXPECT_EQ(test::elenco(p.db->connessione(), "select id || '|' || idTipoContratto || '|' || descrizione || '|' || "
                                              "standard || '|' || deleted from qualifiche order by id"),
            "1|1|Istruttore|1|0,2|1|Allenatore|1|0,3|1|Coordinatore sportivo|1|0,4|1|Assistente|1|0,"
            "5|2|Amministrazione|1|0,6|3|Forfait|1|0");
  const auto offerte = [this](qint64 tipo) {
    QStringList ids;
    for (const VoceElenco& v : elencoQualificheContratto(*p.db, tipo, true, true, false).voci) ids << QString::number(v.dato);
    return ids.join(',');
  };
  EXPECT_EQ(offerte(1), "1,2,3,-1");
  EXPECT_EQ(offerte(2), "5,-1");
}

// A database made before the qualifications were shipped gets those it
// lacks, with their ids, at the next start and only once; its own rows stay,
// and the rows users add next follow the built-in ones, on either engine.
TEST_F(NuovoDatabase, UnDatabaseSenzaQualificheFisseLeRiceve) {
  p.esegui("delete from qualifiche");
  if (test::provaSuPostgreSQL())
    p.esegui("select setval(pg_get_serial_sequence('qualifiche', 'id'), 1, false)");
  else
    p.esegui("delete from sqlite_sequence where name = 'qualifiche'");
  p.esegui("insert into qualifiche (id, idTipoContratto, descrizione, standard) values (2, 1, 'Nuoto libero', 0)");
  for (int avvio = 0; avvio < 2; ++avvio) {
    const EsitoSemplice schema = preparaSchema(*p.db, "3.01.000");
    ASSERT_TRUE(schema) << schema.motivo().toStdString();
  }
  EXPECT_EQ(test::elenco(p.db->connessione(), "select id || '|' || descrizione || '|' || standard from qualifiche "
                                              "order by id"),
            "1|Istruttore|1,2|Nuoto libero|0,3|Coordinatore sportivo|1,4|Assistente|1,5|Amministrazione|1,6|Forfait|1");
  p.esegui("insert into qualifiche (idTipoContratto, descrizione) values (2, 'Segreteria')");
  EXPECT_EQ(p.valore("select id from qualifiche where descrizione = 'Segreteria'").toLongLong(), 7);
}
