/*
 * Saves, edits and deletes sites through one Sedi object on one database. The steps build on each
 * other: the Palestra saved early is renamed, used by a contract and finally deleted, and each
 * messaggi() check expects only the latest refusal.
 */
#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "sedi.h"

using namespace brivanto;
using test::Archivi;

TEST_F(Archivi, SediUnicaDuplicatiEUso) {
  Sedi sedi(contesto);
  const auto sede = [](const char* sigla) {
    return QList<CampoSalvato>{{"sigla", sigla}, {"IDregione", -1}, {"IDprovincia", -1}, {"IDcomune", -1}};
  };
  EXPECT_EQ(sedi.salva(sede(" unica ")).focus(), "sigla");
  EXPECT_EQ(messaggi(), QStringList({"La sede indicata è già presente in elenco"}));
  EXPECT_FALSE(sedi.salva(sede("  ")));
  EXPECT_EQ(messaggi(), QStringList({"Specificare una sede!"}));
  ASSERT_TRUE(sedi.salva(sede("Palestra")));
  EXPECT_FALSE(sedi.salva(sede(" PALESTRA ")));
  EXPECT_EQ(messaggi(), QStringList({"La sede indicata è già presente nell'elenco!"}));
  // "%" and "_" are letters like the others.
  EXPECT_TRUE(sedi.salva(sede("P%")));
  // As LIKE patterns, P% would match Palestra and P_ would match the P% saved just before.
  EXPECT_TRUE(sedi.salva(sede("P_")));
  const qint64 palestra = elenco("select id from sedi where sigla = 'Palestra'").toLongLong();
  // With the row's own id set, the save must not count that row as a duplicate.
  sedi.idSede = palestra;
  EXPECT_TRUE(sedi.salva(sede("palestra"))) << "its own sigla";
  EXPECT_EQ(elenco(QString("select IDregione || ',' || IDcomune from sedi where id = %1").arg(palestra)), "-1,-1");
  EXPECT_FALSE(sedi.modificabile(" Unica"));
  // In use by a live row of a live contract: kept.
  esegui("insert into contratti (id) values (1)");
  esegui("insert into qualContr (idContratto, idSede) values (1, ?)", {palestra});
  EXPECT_FALSE(sedi.elimina(palestra));
  EXPECT_EQ(messaggi(), QStringList({"Non è possibile eliminare una Sede utilizzata nei contratti registrati!"}));
  // The qualContr row stays; marking its contract deleted is enough to free the site.
  esegui("update contratti set deleted = 1");
  c.interazione.risposte = {true};
  EXPECT_TRUE(sedi.elimina(palestra));
  EXPECT_TRUE(c.interazione.voci.last().noPredefinito);
}
