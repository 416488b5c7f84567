#include <gtest/gtest.h>

#include "impostazioni.h"
#include "permessi.h"
#include "sessione.h"

using namespace brivanto;

TEST(Permessi, DirittiPerLoginEStringaDeiPermessi) {
  struct Caso {
    bool login;
    const char* funzioni;
    int diritto;
    bool atteso;
  };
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
