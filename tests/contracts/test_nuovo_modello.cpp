// A new contract template of the user's.
#include <gtest/gtest.h>

#include "dati_contratti.h"
#include "nuovo_modello.h"
#include "opzioni_modello.h"

using namespace brivanto;

namespace {

// Beside the fixture's template 1.
struct Nuovo : ::testing::Test {
  // Puts the fixture's template 1 in place, which is why the test expects a new template's id
  // above 1.
  Nuovo() { d.modello(); }
  QStringList messaggi() {
    QStringList m;
    for (const auto& v : d.dati.c.interazione.voci) m << v.testo;
    return m;
  }
  test::DatiContratti d;
  // Built from d's context, so it must be declared after d: members are initialised in declaration
  // order.
  NuovoModello modello{d.c()};
};

}  // namespace

// Typed text travels bound: quotes and apostrophes are stored as typed.
TEST_F(Nuovo, NuovoModello) {
  // Each refusal names the field to go back to: type -1 fails although a description is given, and
  // a description of blanks counts as missing.
  EXPECT_EQ(modello.crea(-1, "X").focus(), "tipo");
  EXPECT_EQ(modello.crea(2, "  ").focus(), "descrizione");
  const EsitoAzione<qint64> crea = modello.crea(2, "Segreteria \"A\" `bis'); drop table modelliContratti; --");
  ASSERT_TRUE(crea);
  const qint64 id = *crea;
  ASSERT_GT(id, 1);
  EXPECT_EQ(d.dati.righe(QStringLiteral("select descrizione || '|' || titolo || '|' || attivo from modelliContratti "
                                        "where id = %1").arg(id)),
            "Segreteria \"A\" `bis'); drop table modelliContratti; --|CONTRATTO DI COLLABORAZIONE COORDINATA E "
            "CONTINUATIVA|1");
  // No options were saved for the new id, so size 8 is the default.
  EXPECT_EQ(OpzioniModello(d.c()).leggi(id).dimFont, 8);
  EXPECT_EQ(messaggi().last(),
            "Nuovo modello di contratto inserito. Ora è possibile selezionarlo dalla lista e modificarlo");
}
