#include <gtest/gtest.h>

#include "allineamenti.h"
#include "registri.h"
#include "schema.h"

using namespace brivanto;

namespace {

struct Allineamenti : ::testing::Test {
  Allineamenti() {
    const EsitoSemplice schema = preparaSchema(*p.db, "2.11.000");
    EXPECT_TRUE(schema) << schema.motivo().toStdString();
  }
  QString righe(const QString& sql) { return test::elenco(p.db->connessione(), sql); }
  test::DatabaseDiProva p;
};

}  // namespace

TEST_F(Allineamenti, IlMeseSconosciutoNonDiventaGennaio) {
  p.esegui("insert into ricevute (id, meseRif, NumMeseRif) values (1, 'Marzo', null), (2, ' dicembre', 1), "
           "(3, 'Primavera', 5), (4, null, null), (5, 'Gennaio', 0)");
  const auto sconosciuti = allineaNumMeseRif(*p.db);
  ASSERT_TRUE(sconosciuti);
  EXPECT_EQ(*sconosciuti, (QList<qint64>{3, 4}));
  EXPECT_EQ(righe("select coalesce(NumMeseRif, -1) from ricevute order by id"), "3,12,5,-1,1");
}

TEST_F(Allineamenti, IlCentroDiCostoNonDefinitoVaDoveNonCeNeSono) {
  p.esegui("insert into qualContr (id, idContratto, idCcosti) values (1, 1, 0), (2, 2, 4)");
  EXPECT_EQ(allineaCcostiNonDefinito(*p.db), 1);
  EXPECT_EQ(righe("select idCcosti from qualContr order by id"), "1,4");

  // Without it, it is added once.
  p.esegui("update ccosti set descrizione = 'altro' where id = 1");
  p.esegui("update qualContr set idCcosti = 0 where id = 1");
  const auto nuovo = allineaCcostiNonDefinito(*p.db);
  ASSERT_TRUE(nuovo);
  EXPECT_GT(*nuovo, 1);
  EXPECT_EQ(righe("select id from qualContr where idCcosti = " + QString::number(*nuovo)), "1");
  EXPECT_EQ(p.valore("select count(*) from ccosti where descrizione = 'non definito'").toInt(), 1);
}

TEST_F(Allineamenti, LaPrevisioneDiBudgetDallaMediaArrotondataAlPari) {
  p.esegui("insert into contratti (id, idDip, IDtipoContratto) values (1, 1, 1), (2, 1, 1), (3, 2, 1), (4, 1, 3)");
  p.esegui("insert into qualContr (id, idContratto, prevBudget) values (1, 1, 9), (2, 2, 9), (3, 3, 9), (4, 4, 9), "
           "(5, 1, 9)");
  // Contract 1 averages 2.5, contract 2 3.5, contract 3 1; deleted lines and
  // lines without a unit amount do not count.
  p.esegui("insert into qualRic (idQualContr, qtaPrestazioni, compUnitario, deleted) values "
           "(1, 2, 100, 0), (5, 3, 100, 0), (1, 50, 100, 1), (1, 50, 0, 0), (2, 3, 100, 0), (2, 4, 100, 0), "
           "(3, 1, 100, 0), (4, 7, 100, 0)");
  ASSERT_TRUE(allineaPrevBudget(*p.db, 1));
  EXPECT_EQ(righe("select prevBudget from qualContr order by id"), "2,4,9,1,2");
  ASSERT_TRUE(allineaPrevBudget(*p.db, 0));
  EXPECT_EQ(righe("select prevBudget from qualContr order by id"), "2,4,1,1,2");
}
