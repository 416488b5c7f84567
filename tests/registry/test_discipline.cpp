/*
 * Covers the disciplines and their link to the CONI list, from search to deletion. A search result
 * supplies the id and text passed to a save, and the save leaves the id of the discipline it wrote
 * as the current one. Setting idDisciplina beforehand turns a save into an edit, so the order of
 * the calls matters.
 */
#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "discipline.h"

using namespace brivanto;
using test::Archivi;

TEST_F(Archivi, DisciplineRicercaCollegamentoEGenerica) {
  esegui("insert into disciplineCONI (id, codice, sport, disciplina) values (1, 'AA001', 'ACQUATICI', 'Nuoto'), "
         "(2, 'AT002', 'ATLETICA', 'Corsa'), (12, 'CA010', 'CALCIO', 'Calcio a 5')");
  Discipline discipline(contesto);
  EXPECT_FALSE(discipline.cercaCONI("nu")) << "two characters search nothing";
  const auto trovate = discipline.cercaCONI("nuo");
  ASSERT_TRUE(trovate);
  ASSERT_EQ(trovate->size(), 2);
  EXPECT_EQ((*trovate)[0].testo(), "1 - AA001 - ACQUATICI - Nuoto");
  EXPECT_EQ((*trovate)[1].id, 0) << "the entry for no link comes last";
  EXPECT_EQ(discipline.cercaCONI("012")->size(), 2) << "a number is also an id";
  // Percent signs are taken literally and match nothing, which leaves only the entry for no link.
  // The empty search returns the three disciplines plus that entry.
  EXPECT_EQ(discipline.cercaCONI("%%%")->size(), 1);
  EXPECT_EQ(discipline.cercaCONI("")->size(), 4);
  // Without a link the user confirms.
  c.interazione.risposte = {false};
  EXPECT_FALSE(discipline.salva("Nuoto libero", 0, {}));
  ASSERT_TRUE(discipline.salva("Nuoto libero", 1, (*trovate)[0].testo()));
  const qint64 nuoto = discipline.idDisciplinaCorrente;
  ASSERT_TRUE(discipline.salva("Calcetto", 12, "12 - CA010 - CALCIO - Calcio a 5"));
  // Refused as a duplicate of "Nuoto libero": neither the leading space nor the capitals make it a
  // different name.
  EXPECT_FALSE(discipline.salva(" NUOTO LIBERO", 1, "x"));
  messaggi();
  // Editing the first one leaves it as the current one (not the newest).
  discipline.idDisciplina = nuoto;
  ASSERT_TRUE(discipline.salva("Nuoto", 1, (*trovate)[0].testo()));
  EXPECT_EQ(discipline.idDisciplinaCorrente, nuoto);
  EXPECT_FALSE(discipline.modificabile(1));
  EXPECT_FALSE(discipline.elimina({1, "generica", 0, {}}));
  EXPECT_EQ(messaggi(), QStringList({"Non è possibile modificare la voce GENERICA!",
                                     "Non è possibile eliminare la voce GENERICA!"}));
  c.interazione.risposte = {true};
  EXPECT_TRUE(discipline.elimina({nuoto, "Nuoto", 1, "1 - AA001 - ACQUATICI - Nuoto"}));
  EXPECT_EQ(c.interazione.voci.last().testo, "Sei sicuro di voler eliminare la voce NUOTO 1 - AA001 - ACQUATICI - NUOTO?");
}
