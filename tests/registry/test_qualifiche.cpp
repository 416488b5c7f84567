/*
 * Saves, lists and renames qualifications through one object over a test database. A save inserts,
 * unless modifica has just opened an entry: then it rewrites that entry, and the save after it
 * inserts again. Steps build on the rows left by earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "qualifiche.h"

using namespace brivanto;
using test::Archivi;

TEST_F(Archivi, QualificheDuplicatiPerTipoERitornoAllInserimento) {
  esegui("delete from qualifiche");
  esegui("insert into qualifiche (id, idTipoContratto, descrizione, standard) values (1, 1, 'Istruttore', 1), "
         "(2, 1, 'FORFAIT', 0), (3, 2, 'Riservato', 0)");
  Qualifiche qualifiche(contesto);
  EXPECT_EQ(qualifiche.salva(-1, "Coach").focus(), "tipo");
  EXPECT_EQ(messaggi(), QStringList({"Specificare una tipologia di contratto!"}));
  ASSERT_TRUE(qualifiche.salva(1, "Coach"));
  // Surrounding blanks and letter case do not make a new name within a type.
  EXPECT_FALSE(qualifiche.salva(1, " coach "));
  EXPECT_EQ(messaggi(), QStringList({"La qualifica indicata è già presente nell'elenco!"}));
  EXPECT_TRUE(qualifiche.salva(2, "Coach")) << "the same name in another type";
  const Elenco e = qualifiche.elenco();
  QStringList testi;
  for (const VoceElenco& v : e.voci) testi << v.testo;
  // None of the three rows seeded above is listed.
  EXPECT_EQ(testi, QStringList({"[Amministrativi] Coach", "[Sportivi] Coach"}));
  // A modification, then the next save inserts.
  c.interazione.risposte = {true};
  const auto voce = qualifiche.modifica(e.voci[1].dato);
  ASSERT_TRUE(voce);
  EXPECT_EQ(voce->descrizione, "Coach");
  ASSERT_TRUE(qualifiche.salva(voce->idTipoContratto, "Allenatore"));
  ASSERT_TRUE(qualifiche.salva(1, "Preparatore"));
  // Ordering by id shows the first Coach renamed in place.
  EXPECT_EQ(elenco("select descrizione from qualifiche where standard = 0 and id > 3 order by id"),
            "Allenatore,Coach,Preparatore");
}
