// The new user dialog on screen: a refusal focuses the field its logic
// names; an accepted user is the name the dialog gives back.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "frm_new_utente.h"
#include "utenze_prova.h"

using namespace brivanto;
using test::controllo;
using test::md5;
using test::Utenze;

TEST(FinestraNuovoUtente, RifiutoSulCampoPoiUtenteAggiunto) {
  Utenze u;
  frmNewUtente f(u.c.contesto());
  f.show();
  // The spaces around the name are deliberate: the dialog gives back and stores "anna" without
  // them.
  controllo<QLineEdit>(f, "tUtente")->setText("  anna ");
  controllo<QLineEdit>(f, "tPWD1")->setText("uno");
  controllo<QLineEdit>(f, "tPWD2")->setText("due");
  // The answers are set again before each click, so both attempts start from a single yes.
  u.c.interazione.risposte = {true};
  controllo<QPushButton>(f, "cmdAggiungi")->click();
  EXPECT_EQ(u.ultimoMessaggio(), "Le password non coincidono!");
  EXPECT_EQ(f.focusWidget(), controllo<QLineEdit>(f, "tPWD1"));
  // After a refusal the dialog gives back an empty name, and no row is written.
  EXPECT_EQ(f.nome(), "");
  EXPECT_EQ(u.righe("select count(*) from utenti where utente = 'anna'"), "0");

  controllo<QLineEdit>(f, "tPWD2")->setText("uno");
  u.c.interazione.risposte = {true};
  controllo<QPushButton>(f, "cmdAggiungi")->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.nome(), "anna");
  // The table holds the MD5 digest of the password, not its text.
  EXPECT_EQ(u.righe("select pwd from utenti where utente = 'anna'"), md5("uno"));
}

TEST(FinestraNuovoUtente, IlNomeTieneGliApostrofiComeAccenti) {
  Utenze u;
  frmNewUtente f(u.c.contesto());
  QLineEdit* nome = controllo<QLineEdit>(f, "tUtente");
  nome->setFocus();
  // Typed key by key and not put in with setText, so the apostrophe goes through the field's own
  // handling of the keyboard: d'amico becomes d`amico, one character for one.
  QTest::keyClicks(nome, "d'amico");
  EXPECT_EQ(nome->text(), "d`amico");
}
