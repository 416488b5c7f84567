#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ambiente_dati.h"
#include "cartella_dati.h"
#include "dati_demo.h"
#include "registri.h"

using namespace brivanto;

TEST(DatiDemo, CodiciFiscaliValidi) {
  EXPECT_EQ(demo::codiceFiscale("Rossi", "Mario", QDate(1980, 1, 1), "M", "H501"), "RSSMRA80A01H501U");
  EXPECT_EQ(demo::codiceFiscale("D'Angelo", "Giulia", QDate(1991, 12, 25), "F", "F205"), "DNGGLI91T65F205B");
  EXPECT_EQ(demo::codiceFiscale("Fo", "Gianfranco", QDate(2001, 5, 9), "M", "A001"), "FOXGFR01E09A001R");
}

TEST(DatiDemo, UnCircoloCompletoSempreUguale) {
  QTemporaryDir cartella;
  ASSERT_TRUE(demo::generaDatiDemo(cartella.path()));
  EXPECT_FALSE(demo::generaDatiDemo(cartella.path())) << "an existing database is never overwritten";
  test::RegistroInterazione i;
  test::AzioniRegistrate a;
  AmbienteDati db(i, a);
  ASSERT_TRUE(db.apri(cartella.filePath(nomeFileDatabase)));
  EXPECT_EQ(test::elenco(db.connessione(), "select count(*) from centriSportivi"), "3");
  EXPECT_EQ(test::elenco(db.connessione(), "select count(*) from dipendenti"), "300");
  EXPECT_EQ(test::elenco(db.connessione(), "select count(*) from contratti"), "1200");
  EXPECT_EQ(test::elenco(db.connessione(),
                         "select count(*) from contratti where totQualifiche <> (select count(*) from qualContr "
                         "where qualContr.idContratto = contratti.id)"),
            "0");
  EXPECT_EQ(test::elenco(db.connessione(),
                         "select count(*) from presenze where giorno like '2026-03-%' and idQualContr in (select "
                         "qualContr.id from qualContr join contratti on contratti.id = qualContr.idContratto where "
                         "contratti.idCentro = presenze.idCentro and contratti.idDip = presenze.idDip)"),
            test::elenco(db.connessione(), "select count(*) from presenze"))
      << "a month of attendance on the collaborators' own contracts";
  EXPECT_NE(test::elenco(db.connessione(), "select count(*) from presenze"), "0");
  EXPECT_EQ(test::elenco(db.connessione(),
                         "select count(*) from qualContr where okWeb = 1 and idPresenze > 0 and idContratto in (select "
                         "contratti.id from contratti join dipendenti on dipendenti.id = contratti.idDip where "
                         "dipendenti.okWeb = 1 and contratti.idCentro = 1)"),
            test::elenco(db.connessione(), "select count(*) from qualContr where okWeb = 1"))
      << "rows enabled on the web are those of enabled collaborators at the published centre";
  EXPECT_EQ(test::elenco(db.connessione(), "select count(distinct idResponsabile) from qualContr where idResponsabile > 0"),
            "1");
  EXPECT_EQ(test::elenco(db.connessione(), "select codFiscale from dipendenti where id = 1"), "MRTMRC95D30A990J")
      << "the same data every time";
}
