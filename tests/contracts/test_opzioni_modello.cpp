// The print options of a contract template.
#include <gtest/gtest.h>

#include "dati_contratti.h"
#include "opzioni_modello.h"

using namespace brivanto;

// The options need no right; a template without them prints at size 8.
TEST(OpzioniModello, SenzaDirittoLeOpzioniSiSalvano) {
  test::DatiContratti d;
  d.modello();
  d.dati.c.impostazioni.loginRichiesto = true;
  d.dati.c.sessione.funzioniUtente = QStringLiteral("1011111111");
  OpzioniModello opzioni(d.c());
  EXPECT_EQ(opzioni.leggi(99).dimFont, 8);
  EXPECT_TRUE(opzioni.salva(1, {3, 4, 14}));
  const OpzioniStampaModello o = opzioni.leggi(1);
  EXPECT_EQ(std::tuple(o.pElenco, o.aElenco, o.dimFont), std::tuple(3, 4, 14));
}
