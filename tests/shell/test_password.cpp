// The password change of a user.
#include <gtest/gtest.h>

#include "login.h"
#include "password.h"
#include "utenze_prova.h"

using namespace brivanto;
using test::attesa;
using test::md5;
using test::Utenze;

TEST(Utenti, CambioPassword) {
  Utenze u;
  const qint64 mario = u.aggiungi("mario", "vecchia", attesa("mario", "000000000000000"));
  const qint64 anna = u.aggiungi("anna", "sua", attesa("anna", "000000000000000"));
  // The session's user decides what follows: mario is asked for his old password because the id
  // being changed is his own, while for anna the same class asks for none.
  u.c.sessione.idUtenteCorrente = int(mario);
  const Contesto c = u.c.contesto();
  CambioPassword suo(c, mario, "mario");
  EXPECT_TRUE(suo.attualeRichiesta());
  EXPECT_EQ(suo.salva("errata", "n", "n").focus(), "tPWDattuale");
  EXPECT_EQ(u.ultimoMessaggio(), "La password attuale non è corretta!");
  // The two entries differ in case alone, so the comparison has to be case-sensitive.
  EXPECT_EQ(suo.salva("vecchia", "n", "N").focus(), "tPWD1");
  EXPECT_EQ(u.ultimoMessaggio(), "Le password indicate non corrispondono tra loro!");
  // Neither refusal may touch the stored hash.
  EXPECT_EQ(u.righe("select pwd from utenti where id = " + QString::number(mario)), md5("vecchia"));
  EXPECT_TRUE(suo.salva("vecchia", "nuova", "nuova"));
  EXPECT_EQ(u.ultimoMessaggio(), "Password modificata!");
  // Another user's password asks for no current one; an empty one is taken.
  CambioPassword altrui(c, anna, "anna");
  EXPECT_FALSE(altrui.attualeRichiesta());
  EXPECT_TRUE(altrui.salva("", "", ""));
  EXPECT_EQ(u.righe("select pwd from utenti order by id"), md5("nuova") + "," + md5(""));
  // The log line names the user whose password changed and ends with the id of the user who
  // changed it, here mario's.
  EXPECT_TRUE(u.log().endsWith("Utenti|!|Modificata password utente anna|" + QString::number(mario)));
  u.c.sessione.idUtenteCorrente = 0;
  EXPECT_TRUE(Login(c).accedi("anna", ""));
}
