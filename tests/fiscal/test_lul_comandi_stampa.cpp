#include <gtest/gtest.h>

#include "lul_comandi_stampa.h"
#include "registri.h"
#include "ricevuta_prova.h"

using namespace brivanto;

TEST(ComandiStampaLUL, LeggonoLaPaginaDiUnaRicevuta) {
  test::DatabaseDiProva p;
  test::ricevutaDaStampare(p);
  ComandiStampaLUL comandi(*p.db);
  for (ComandoFisso* c : {&comandi.preparaStampaLUL, &comandi.preparaStampaVociLUL}) {
    ASSERT_TRUE(c->esegui({7})) << c->ultimoErrore().text().toStdString();
    EXPECT_EQ(c->rs().numeroRighe(), 1) << c->testo().toStdString();
  }
  EXPECT_EQ(comandi.preparaStampaLUL.rs().testo("DipCognome"), "Neri");
  EXPECT_EQ(comandi.preparaStampaVociLUL.rs().testo("qualifica"), "Istruttore");
}
