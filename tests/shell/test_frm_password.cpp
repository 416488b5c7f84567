// The password dialog on screen: the current password asked of the user in
// use alone, a refusal focused on its field, the change accepted.
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "frm_password.h"
#include "utenze_prova.h"

using namespace brivanto;
using test::attesa;
using test::controllo;
using test::md5;
using test::Utenze;

TEST(FinestraPassword, LaPasswordAttualeSoloPerLUtenteInUso) {
  Utenze u;
  const qint64 mario = u.aggiungi("mario", "vecchia", attesa("mario", "000000000000000"));
  const qint64 anna = u.aggiungi("anna", "sua", attesa("anna", "000000000000000"));
  // Makes mario the user in use. The dialog compares this id with the one it is given: for anna
  // the current password is not asked, for mario it is.
  u.c.sessione.idUtenteCorrente = int(mario);
  {
    frmPassword altrui(u.c.contesto(), anna, "anna");
    EXPECT_FALSE(controllo<QLineEdit>(altrui, "tPWDattuale")->isEnabled());
  }
  frmPassword f(u.c.contesto(), mario, "mario");
  f.show();
  auto* attuale = controllo<QLineEdit>(f, "tPWDattuale");
  EXPECT_TRUE(attuale->isEnabled());
  attuale->setText("errata");
  controllo<QLineEdit>(f, "tPWD1")->setText("nuova");
  controllo<QLineEdit>(f, "tPWD2")->setText("nuova");
  controllo<QPushButton>(f, "cmdSalva")->click();
  EXPECT_EQ(u.ultimoMessaggio(), "La password attuale non è corretta!");
  EXPECT_EQ(f.focusWidget(), attuale);
  // The wrong password is left selected, so typing replaces it at once.
  EXPECT_EQ(attuale->selectedText(), "errata");
  // Rejected is also the result of a dialog that has not finished, so here it means that the
  // change was not accepted.
  EXPECT_EQ(f.result(), QDialog::Rejected);

  attuale->setText("vecchia");
  // Differs from the first field only in the capital, so this checks that the comparison minds the
  // case. The current password is right by now, and the focus moves on to the new one.
  controllo<QLineEdit>(f, "tPWD2")->setText("Nuova");
  controllo<QPushButton>(f, "cmdSalva")->click();
  EXPECT_EQ(f.focusWidget(), controllo<QLineEdit>(f, "tPWD1"));

  controllo<QLineEdit>(f, "tPWD2")->setText("nuova");
  controllo<QPushButton>(f, "cmdSalva")->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  // The row is looked up by mario's id and must hold the digest of the new password.
  EXPECT_EQ(u.righe("select pwd from utenti where id = " + QString::number(mario)), md5("nuova"));
}
