// "Opzioni di stampa" of a contract template: it opens on the stored
// options and stores what the user picks.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "dati_contratti.h"
#include "frm_opzioni_modello.h"
#include "opzioni_modello.h"

using namespace brivanto;
using test::controllo;

TEST(FrmOpzioniModello, MostraESalvaLeOpzioni) {
  test::DatiContratti d;
  d.modello();
  // Three different numbers, so that two options swapped on loading or storing would show: 3 must
  // check optP3, 4 optA4, and 14 is the font size.
  ASSERT_TRUE(OpzioniModello(d.c()).salva(1, {3, 4, 14}));
  {
    frmOpContratti f(d.c(), 1);
    EXPECT_TRUE(controllo<QRadioButton>(f, "optP3")->isChecked());
    EXPECT_TRUE(controllo<QRadioButton>(f, "optA4")->isChecked());
    EXPECT_EQ(controllo<QComboBox>(f, "cDimensione")->currentText(), "14");
    // Each new choice differs from the stored one, 0 for 3, 1 for 4 and 10 for 14, so an option
    // left unsaved fails the check below.
    controllo<QRadioButton>(f, "optP0")->setChecked(true);
    controllo<QRadioButton>(f, "optA1")->setChecked(true);
    controllo<QComboBox>(f, "cDimensione")->setCurrentText(QStringLiteral("10"));
    controllo<QPushButton>(f, "cmdSalva")->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
  }
  const OpzioniStampaModello o = OpzioniModello(d.c()).leggi(1);
  EXPECT_EQ(std::tuple(o.pElenco, o.aElenco, o.dimFont), std::tuple(0, 1, 10));
  // "Annulla" leaves them as they are.
  frmOpContratti f(d.c(), 1);
  // 6 is neither the stored 10 nor the earlier 14; finding 10 afterwards proves that the change
  // was dropped.
  controllo<QComboBox>(f, "cDimensione")->setCurrentText(QStringLiteral("6"));
  controllo<QPushButton>(f, "cmdAnnulla")->click();
  EXPECT_EQ(OpzioniModello(d.c()).leggi(1).dimFont, 10);
}
