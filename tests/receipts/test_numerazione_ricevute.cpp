// The realignment of receipt numbers, by scope.
#include <gtest/gtest.h>

#include "dati_ricevute.h"
#include "impostazioni.h"
#include "numerazione_ricevute.h"

using namespace brivanto;

namespace {

// Stores seven receipts directly by SQL, so that each test can run the renumbering over a chosen
// scope and compare the numbers, listed in id order, with one expected string. A scope holds a
// collaborator, a first year and a last year.
struct Numerazione : test::DatiRicevute {
  // Receipts stored with numbers out of date order, one retired, one paid
  // next year, one of another collaborator.
  Numerazione() {
    for (const auto& [dip, data, numero, deleted] :
         {std::tuple{1, "2026-05-10", 1, 0}, {1, "2026-03-10", 2, 0}, {1, "2026-03-10", 3, 0}, {1, "2026-04-01", 9, 1},
          {1, "2025-07-01", 4, 0}, {1, "2027-01-10", 7, 0}, {2, "2026-02-01", 5, 0}})
      esegui("insert into ricevute (idDip, dataPag, numRic, deleted) values (?, ?, ?, ?)", {dip, data, numero, deleted});
  }
  QString numeri() { return colonna("select numRic from ricevute order by id"); }
};

}  // namespace

// Ids 2 and 3 share 10 March, so the lower id takes 1 and the other 2, and id 1, paid in May,
// takes 3. Receipts outside the scope keep 4, 7 and 5.
TEST(NumerazioneRicevute, UnCollaboratoreEUnAnnoSoltanto) {
  Numerazione f;
  ASSERT_TRUE(rinumera(f.c.db, {1, 2026, 2026}));
  EXPECT_EQ(f.numeri(), "3,1,2,0,4,7,5") << "by payment date, then id; the retired one holds none";
  EXPECT_EQ(f.colonna("select PrecNumRic from ricevute order by id"), "1,2,3,9,0,0,0");
  // A second run must not copy the new numbers over the saved ones, or PrecNumRic would begin
  // 3,1,2.
  ASSERT_TRUE(rinumera(f.c.db, {1, 2026, 2026}));
  EXPECT_EQ(f.colonna("select PrecNumRic from ricevute order by id"), "1,2,3,9,0,0,0") << "the first number stays";
}

TEST(NumerazioneRicevute, TuttoIlDatabaseAncheGliAnniFuturi) {
  Numerazione f;
  // Collaborator 0 takes in everyone and an empty last year leaves the range open. Numbering
  // restarts for each collaborator and year, hence the three final ones.
  ASSERT_TRUE(rinumera(f.c.db, {0, 2000, std::nullopt}));
  EXPECT_EQ(f.numeri(), "3,1,2,0,1,1,1") << "a receipt paid next year keeps a number";
}

TEST(NumerazioneRicevute, AllAvvioUnaVoltaSola) {
  Numerazione f;
  ArchivioImpostazioni archivio(f.c.db, f.c.impostazioni);
  ASSERT_TRUE(allineaNumerazione(f.c.db, archivio, f.c.impostazioni, false, {}));
  EXPECT_EQ(f.numeri(), "3,1,2,0,1,1,1");
  EXPECT_EQ(f.c.impostazioni.opzAllNum, "1");
  // The altered number shows whether a run took place: 8 survives the unforced call, because
  // opzAllNum is already "1", and the forced one turns it back into 3.
  f.esegui("update ricevute set numRic = 8 where id = 1");
  ASSERT_TRUE(allineaNumerazione(f.c.db, archivio, f.c.impostazioni, false, {}));
  EXPECT_EQ(f.numeri(), "8,1,2,0,1,1,1") << "done once";
  ASSERT_TRUE(allineaNumerazione(f.c.db, archivio, f.c.impostazioni, true, {1, 2000, std::nullopt}));
  EXPECT_EQ(f.numeri(), "3,1,2,0,1,1,1") << "forced for one collaborator";
}
