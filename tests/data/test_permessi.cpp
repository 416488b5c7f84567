/*
 * Checks how a string of '0' and '1' flags decides a user's rights, and how the rights string
 * saved for a user is built and verified. The first two tests put plain flags in a Sessione and
 * compare the answers of abilitato and abilitatoGestione. The later ones build strings with
 * stringaDiritti, take the flags back out with flagDiritti and test the name's mark with
 * dirittiIntegri.
 */
#include <gtest/gtest.h>

#include "diritti_prova.h"
#include "impostazioni.h"
#include "permessi.h"
#include "sessione.h"

using namespace brivanto;
using test::attesa;
using test::soli;

TEST(Permessi, DirittiPerLoginEStringaDeiPermessi) {
  struct Caso {
    bool login;
    const char* funzioni;
    int diritto;
    bool atteso;
  };
  // Rights count from 1, so in "101" right 3 is the last character and right 4, past the end, is
  // denied. Without login even right 0 is granted; with it, 0 and 15 are denied though all
  // fourteen flags are set.
  const Caso casi[] = {
      {false, "", 1, true},           {false, "00000000000000", 14, true},
      {false, "", 0, true},           {true, "10100000000001", 1, true},
      {true, "10100000000001", 2, false}, {true, "10100000000001", 14, true},
      {true, "101", 3, true},         {true, "101", 4, false},
      {true, "11111111111111", 15, false}, {true, "11111111111111", 0, false},
      {true, "2", 1, false},
  };
  for (const Caso& c : casi) {
    Impostazioni imp;
    imp.loginRichiesto = c.login;
    Sessione s;
    s.funzioniUtente = c.funzioni;
    EXPECT_EQ(abilitato(c.diritto, imp, s), c.atteso) << c.login << " " << c.funzioni << " " << c.diritto;
  }
}

TEST(Permessi, GestioneConUnoQualunqueDeiDiritti4_6_7_12) {
  struct Caso {
    const char* funzioni;
    bool atteso;
  };
  // "11101000110001" sets 1, 2, 3, 5, 9, 10 and 14, every one outside the four that count, so it
  // must stay false.
  const Caso casi[] = {
      {"00000000000100", true}, {"00010000000000", true}, {"00000100000000", true},
      {"00000010000000", true}, {"11101000000000", false}, {"11101000110001", false},
      {"", false},
  };
  Impostazioni imp;
  imp.loginRichiesto = true;
  for (const Caso& c : casi) {
    Sessione s;
    s.funzioniUtente = c.funzioni;
    EXPECT_EQ(abilitatoGestione(imp, s), c.atteso) << c.funzioni;
  }
  imp.loginRichiesto = false;
  EXPECT_TRUE(abilitatoGestione(imp, Sessione()));
}

TEST(Diritti, LaStringaAlternaIlDigestDelNomeEIFlag) {
  const QString tutti = stringaDiritti("Anna", soli({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  // Flag 15 belongs to no right and the dialog always writes it as denied;
  // the built-in administrator alone has all fifteen.
  EXPECT_EQ(tutti, attesa("Anna", "111111111111110"));
  EXPECT_EQ(stringaDirittiAmministratore(), attesa("Admin", "111111111111111"));
  const QString mario = stringaDiritti("mario", soli({3, 6}));
  EXPECT_EQ(mario, attesa("mario", "001001000000000"));
  // Fifteen flags and the 32 characters of the digest.
  EXPECT_EQ(mario.size(), 47);
  EXPECT_EQ(flagDiritti(mario), "001001000000000");
  EXPECT_TRUE(dirittiIntegri(mario, "mario"));
  EXPECT_FALSE(dirittiIntegri(mario, "luigi"));
  EXPECT_FALSE(dirittiIntegri(mario, "Mario")) << "the name counts as stored";
  // A flag changed by hand leaves the mark whole.
  QString cambiato = mario;
  // Index 1 is the first flag, right after the first digest character.
  cambiato[1] = u'1';
  EXPECT_TRUE(dirittiIntegri(cambiato, "mario"));
}

TEST(Diritti, ElenchiDiCentriESediComeSalvati) {
  // Both lists open with a 0 that was not among the ids passed; idAutorizzati drops it and the
  // blanks.
  EXPECT_EQ(elencoCentriAutorizzati({3, 7}), "0, 3, 7");
  EXPECT_EQ(elencoSediAutorizzate({2, 5}), "0, 2 , 5 ");
  EXPECT_EQ(idAutorizzati("0, 2 , 5 "), (QList<qint64>{2, 5}));
  EXPECT_TRUE(idAutorizzati("").isEmpty());
}
