/*
 * Checks that, once the fixture has filled the test database, the print query run with parameter 7
 * yields one row, for Neri.
 */
#include <gtest/gtest.h>

#include "comandi_stampa.h"
#include "registri.h"
#include "ricevuta_prova.h"

using namespace brivanto;

TEST(ComandiStampaRicevute, LeggonoLaRicevutaDaStampare) {
  test::DatabaseDiProva p;
  test::ricevutaDaStampare(p);
  ComandiStampaRicevute comandi(*p.db);
  ASSERT_TRUE(comandi.preparaStampaRicevute.esegui({7}));
  EXPECT_EQ(comandi.preparaStampaRicevute.rs().numeroRighe(), 1);
  EXPECT_EQ(comandi.preparaStampaRicevute.rs().testo("cognome"), "Neri");
}
