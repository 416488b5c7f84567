#include <QSqlQuery>
#include <gtest/gtest.h>

#include "esecuzione_di_prova.h"
#include "guida_principale.h"
#include "impostazioni.h"
#include "sessione.h"

using namespace brivanto;

// Page 1 without a centre; page 2 once a centre exists, both when no
// collaborator exists (with the document buttons) and when the contract list
// is empty (at the end of the start); none once the help is switched off.
TEST(GuidaPrincipale, PaginaUnoSenzaCentriPaginaDueSenzaCollaboratori) {
  test::CartellaDiProva cartella;
  {
    test::Esecuzione e(cartella.path());
    ASSERT_TRUE(e.avvio.avvia());
    EXPECT_EQ(e.finestra.guide, QList<int>{1});
    EXPECT_EQ(e.sessione.passoHelp, 1);
  }
  test::Esecuzione e(cartella.path());
  ASSERT_TRUE(e.db.apri(cartella.configurazione()));
  QSqlQuery q(e.db.connessione());
  ASSERT_TRUE(q.exec("insert into centriSportivi (id, sigla) values (1, 'NORD')"));
  ASSERT_TRUE(e.avvio.avvia());
  EXPECT_EQ(e.finestra.guide, (QList<int>{2, 2}));

  ASSERT_TRUE(q.exec("insert into dipendenti (id, cognome, deleted) values (1, 'Rossi', 1)"));
  e.finestra.guide.clear();
  mostraInfoColl(e.contesto(), e.finestra);
  EXPECT_EQ(e.finestra.guide, QList<int>{2}) << "a deleted collaborator does not count";
  ASSERT_TRUE(q.exec("update dipendenti set deleted = 0"));
  e.finestra.guide.clear();
  mostraInfoColl(e.contesto(), e.finestra);
  e.finestra.righe = 3;
  guidaIniziale(e.contesto(), e.finestra, true);
  EXPECT_TRUE(e.finestra.guide.isEmpty());

  e.impostazioni.opzNoHelp = 1;
  e.sessione.passoHelp = 0;
  guidaIniziale(e.contesto(), e.finestra, false);
  EXPECT_TRUE(e.finestra.guide.isEmpty());
  EXPECT_EQ(e.sessione.passoHelp, 1);
}
