// The login dialog on screen: the names from its logic, a refused password
// focused and selected, the wait that rests "Accedi", the list of names,
// and the admission.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "frm_login.h"
#include "scelta_col_mouse.h"
#include "utenze_prova.h"

using namespace brivanto;
using test::attesa;
using test::controllo;
using test::Utenze;

TEST(FinestraLogin, PasswordErrataPoiAmmissione) {
  Utenze u;
  u.aggiungi("zeno", "z", attesa("zeno", "000000000000000"));
  const qint64 mario = u.aggiungi("mario", "segreta", attesa("mario", "001001000000000"));
  u.c.impostazioni.opzLastLog = mario;
  frmLogin f(u.c.contesto());
  f.show();
  auto* nomi = controllo<QComboBox>(f, "cUtenti");
  auto* password = controllo<QLineEdit>(f, "txtPassword");
  ASSERT_EQ(nomi->count(), 2);
  EXPECT_EQ(nomi->itemText(0), "mario") << "names in order";
  EXPECT_EQ(nomi->currentText(), "mario") << "the last one to log in";
  EXPECT_EQ(f.focusWidget(), password);

  password->setText("sbagliata");
  controllo<QPushButton>(f, "cmdOK")->click();
  EXPECT_EQ(u.ultimoMessaggio(), "La password indicata non è valida!");
  EXPECT_EQ(f.focusWidget(), password);
  EXPECT_EQ(password->selectedText(), "sbagliata") << "ready to be typed over";
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_TRUE(f.isVisible());

  password->setText("segreta");
  controllo<QPushButton>(f, "cmdOK")->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(u.c.sessione.idUtenteCorrente, mario);
}

TEST(FinestraLogin, DopoCinqueErroriAccediAttendeEAnnullaEsce) {
  Utenze u;
  u.aggiungi("mario", "giusta", attesa("mario", "000000000000000"));
  frmLogin f(u.c.contesto());
  auto* accedi = controllo<QPushButton>(f, "cmdOK");
  controllo<QLineEdit>(f, "txtPassword")->setText("x");
  for (int i = 0; i < 4; ++i) accedi->click();
  EXPECT_TRUE(accedi->isEnabled());
  accedi->click();
  EXPECT_FALSE(accedi->isEnabled()) << "the next try must wait";

  u.c.sessione.idUtenteCorrente = 99;
  controllo<QPushButton>(f, "cmdCancel")->click();
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(u.c.sessione.idUtenteCorrente, 0);
}

// The list of names drops below its field, every name always in its place:
// the click that picked a name picks it again whoever logged in last (it
// opened with the last one under the pointer, and the same click picked
// another name, or the last one again).
TEST(FinestraLogin, LoStessoClicSceglieLoStessoNomeChiunqueSiaLUltimo) {
  Utenze u;
  const qint64 anna = u.aggiungi("anna", "a", attesa("anna", "000000000000000"));
  const qint64 mario = u.aggiungi("mario", "m", attesa("mario", "000000000000000"));
  u.aggiungi("zeno", "z", attesa("zeno", "000000000000000"));
  QPoint punto;  // on screen, where the user clicks "zeno"
  for (const qint64 ultimo : {anna, mario}) {
    SCOPED_TRACE(ultimo);
    u.c.impostazioni.opzLastLog = ultimo;
    frmLogin f(u.c.contesto());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* nomi = controllo<QComboBox>(f, "cUtenti");
    ASSERT_EQ(nomi->itemText(2), "zeno");
    EXPECT_EQ(test::sceltaColMouse(*nomi, punto, 2), 2);
    EXPECT_GT(punto.y(), nomi->mapToGlobal(QPoint(0, nomi->height())).y()) << "below the field";
    EXPECT_EQ(f.focusWidget(), controllo<QLineEdit>(f, "txtPassword")) << "a name picked, the password is next";
  }
}
