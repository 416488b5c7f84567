// The G2 accounting codes of a centre, or of every centre, kept by the
// codes window.
#include <gtest/gtest.h>

#include "dati_export.h"
#include "exp_contabilita.h"

using namespace brivanto;

namespace {

struct CodiciG2DelCentro : ::testing::Test, test::DatiExport {};

}  // namespace

// The codes window: a new row, then the same centre updated.
TEST_F(CodiciG2DelCentro, FinestraCodiciInserisceEAggiorna) {
  d.c.impostazioni.centriAuth = "2";
  ExpContabilita f(d.c.contesto());
  const Elenco centri = f.centri();
  ASSERT_EQ(centri.voci.size(), 2);
  EXPECT_EQ(centri.voci[0].dato, -1);
  EXPECT_EQ(centri.voci[1].testo, "PI");
  // Nothing chosen yet: the codes would land on a row the user never picked.
  EXPECT_FALSE(f.salva({"X", "K", "C", "I", "P"}));
  EXPECT_EQ(messaggi(), QStringList({"Selezionare il centro sportivo a cui si riferiscono i codici."}));
  d.c.interazione.voci.clear();
  EXPECT_EQ(d.righe("select count(*) from G2Zucchetti"), "0");
  EXPECT_FALSE(f.scegliCentro(2));
  EXPECT_TRUE(f.salva({"ca'usale", "CONTO12345", "CDC", "I", "P"}));
  EXPECT_TRUE(f.esistente());
  ASSERT_TRUE(f.salva({"AB", "K", "C", "I", "P"}));
  EXPECT_EQ(messaggi(), QStringList({"Inserimento effettuato!", "Modifiche effettuate!"}));
  EXPECT_EQ(d.righe("select idCentro || '|' || causale || '|' || conto from G2Zucchetti"), "2|AB|K");
  f.scegliCentro(-1);
  EXPECT_TRUE(f.salva({"ca'usale", "CONTO12345", "CDC", "I", "P"}));
  const std::optional<CodiciG2> tutti = f.scegliCentro(-1);
  ASSERT_TRUE(tutti);
  EXPECT_EQ(tutti->causale, "ca`") << "cut to 3, apostrophe as a backtick";
  EXPECT_EQ(tutti->conto, "CONTO123");
}
