#include <gtest/gtest.h>

#include "bozze_prova.h"
#include "lul_convalida.h"

using namespace brivanto;

// The declaration first, then the profile, then the two questions: each
// refusal told, the focus on the declaration only when it is not ticked;
// nothing numbered until the validation is done.
TEST(ConvalidaLUL, ControlliNelLoroOrdineEVidimazione) {
  test::BozzeDiMarzo f;
  ConvalidaLUL logica(f.contesto(), f.idProfilo, f.pagine);
  EXPECT_EQ(logica.prossimo(), 50);
  EXPECT_EQ(logica.ultimo(), 51);

  EsitoAzione<> e = logica.esegui(false);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.focus(), "ckConferma");
  EXPECT_TRUE(f.c.interazione.voci.last().testo.startsWith("Per poter procedere alla vidimazione"));

  ConvalidaLUL senzaProfilo(f.contesto(), 999, f.pagine);
  e = senzaProfilo.esegui(true);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.focus(), "");
  EXPECT_TRUE(f.c.interazione.voci.last().testo.startsWith("Il profilo INAIL scelto non è attivo"));

  f.c.interazione.risposte = {true, false};
  e = logica.esegui(true);
  ASSERT_FALSE(e) << "a No to the second question";
  EXPECT_EQ(e.rifiuto().motivo, "");
  EXPECT_EQ(f.colonna("select count(*) from LibroUnico where stato = 'V'"), "0");

  f.c.interazione.risposte = {true, true};
  EXPECT_TRUE(logica.esegui(true));
  EXPECT_TRUE(f.c.interazione.voci.last().testo.startsWith("Vidimazione effettuata!"));
  EXPECT_EQ(f.colonna("select NumeroLUL from LibroUnico where stato = 'V' order by NumeroLUL"), "50,51");
}
