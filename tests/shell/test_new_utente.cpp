// A new user: the checks in their order, the row and its log line.
#include <gtest/gtest.h>

#include "new_utente.h"
#include "utenze_prova.h"

using namespace brivanto;
using test::attesa;
using test::md5;
using test::Utenze;

TEST(Utenti, NuovoUtenteControllaNellOrdine) {
  Utenze u;
  u.aggiungi("mario", "m", attesa("mario", "000000000000000"));
  NuovoUtente utenti(u.c.contesto());
  const struct {
    const char* nome;
    const char* p1;
    const char* p2;
    bool si;
    const char* messaggio;
    bool domanda;
    const char* focus;
  } casi[] = {
      {"admin", "a", "a", true, "Non è possibile creare un altro utente ADMIN!", false, "tUtente"},
      {"ADMIN", "a", "b", true, "Non è possibile creare un altro utente ADMIN!", false, "tUtente"},
      {"lucia", "a", "b", false, "Confermi la creazione dell'utente?", true, ""},
      {"lucia", "a", "b", true, "Le password non coincidono!", true, "tPWD1"},
      {"mario", "a", "a", true, "E' già presente un utente con questo nome!", true, "tUtente"},
  };
  for (const auto& caso : casi) {
    u.c.interazione.voci.clear();
    u.c.interazione.risposte = {caso.si};
    const EsitoAzione<qint64> esito = utenti.aggiungi(caso.nome, caso.p1, caso.p2);
    EXPECT_FALSE(esito) << caso.nome;
    EXPECT_EQ(esito.focus(), caso.focus) << caso.nome;
    ASSERT_FALSE(u.c.interazione.voci.isEmpty());
    EXPECT_EQ(u.c.interazione.voci.first().domanda, caso.domanda) << caso.nome;
    EXPECT_EQ(u.ultimoMessaggio(), QString::fromUtf8(caso.messaggio)) << caso.nome;
  }
  EXPECT_EQ(u.righe("select count(*) from utenti"), "1");
  u.c.interazione.risposte = {true};
  const EsitoAzione<qint64> id = utenti.aggiungi("lucia", "pw", "pw");
  ASSERT_TRUE(id);
  EXPECT_EQ(u.righe("select pwd || '|' || funzioni from utenti where id = " + QString::number(*id)),
            md5("pw") + "|" + attesa("lucia", "000000000000000"));
  EXPECT_TRUE(u.log().endsWith("Utenti|+|Inserito nuovo utente lucia|0"));
}
