// The tip of the day on screen: nothing to show without the tips file; a
// tip with its title or the form's own heading; the start box saved.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "frm_tip.h"
#include "impostazioni.h"
#include "tip.h"
#include "utenze_prova.h"

using namespace brivanto;
using test::controllo;
using test::Utenze;

TEST(FinestraSuggerimento, MostraIlSuggerimentoESalvaLaCasella) {
  Utenze u;
  // The tips file is looked for in the program's folder, here the test's own, which has none yet.
  // carica() then returns false, and the caller has nothing to show.
  u.c.sessione.cartellaProgramma = u.cartella.path();
  u.c.impostazioni.opzTips = 1;
  {
    frmTip senzaFile(u.c.contesto());
    EXPECT_FALSE(senzaFile.carica());
  }
  QFile file(fileSuggerimenti(u.cartella.path()));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A line without a bar is all tip text, so the form keeps its own heading.
  file.write("senza titolo\n");
  file.close();

  frmTip f(u.c.contesto());
  ASSERT_TRUE(f.carica());
  EXPECT_EQ(controllo<QLabel>(f, "labTitolo")->text(), "Non tutti sanno che...");
  EXPECT_EQ(controllo<QLabel>(f, "lblTipText")->text(), "senza titolo");
  auto* casella = controllo<QCheckBox>(f, "chkLoadTipsAtStartup");
  EXPECT_TRUE(casella->isChecked());
  // The click saves at once, in memory and in the setup table, with no button to confirm it.
  casella->click();
  EXPECT_EQ(u.c.impostazioni.opzTips, 0);
  EXPECT_EQ(u.righe("select valore from setup where chiave = 'OPZ_TIPS'"), "0");

  // Opening for writing only empties the file first, so the line below is its only tip.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The part before the bar is the title, the rest the text.
  file.write("Ricevute|Si stampano dal menu.\n");
  file.close();
  frmTip titolato(u.c.contesto());
  ASSERT_TRUE(titolato.carica());
  // With a single tip in the file, the next one is that same tip again.
  controllo<QPushButton>(titolato, "cmdNextTip")->click();
  EXPECT_EQ(controllo<QLabel>(titolato, "labTitolo")->text(), "Ricevute");
  EXPECT_EQ(controllo<QLabel>(titolato, "lblTipText")->text(), "Si stampano dal menu.");
}
