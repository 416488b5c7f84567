// "Rinnovo contratti": the year chosen lists its contracts, the ticks
// count on the button, the ticked ones renewed.
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "contratto_prova.h"
#include "controlli_prova.h"
#include "frm_rinnovo_contratti.h"

using namespace brivanto;
using test::controllo;

TEST(FinestraRinnovoContratti, SceltiESpuntatiSiRinnovano) {
  test::ContrattoDiProva f;
  frmRinnovoContratti d(f.c.contesto());
  auto* anno = controllo<QComboBox>(d, "cAnno");
  auto* elenco = controllo<QTreeWidget>(d, "listContrattiZIP");
  auto* rinnova = controllo<QPushButton>(d, "cmdRinnova");
  EXPECT_EQ(anno->currentText(), "2026");
  EXPECT_EQ(elenco->topLevelItemCount(), 0) << "no contract ends in 2026";
  // findText gives -1 for a year not in the list, which would clear the choice; the ASSERT on the
  // count then stops the test before topLevelItem(0) is dereferenced as null.
  anno->setCurrentIndex(anno->findText(QStringLiteral("2025")));
  ASSERT_EQ(elenco->topLevelItemCount(), 1);
  EXPECT_EQ(elenco->topLevelItem(0)->text(0), "ROSSI Mario");
  EXPECT_FALSE(rinnova->isEnabled());
  EXPECT_EQ(rinnova->text(), "Rinnova i contratti selezionati (0)");
  controllo<QPushButton>(d, "cmdSelTutti")->click();
  EXPECT_EQ(rinnova->text(), "Rinnova i contratti selezionati (1)");
  // Unticking the only row takes the count from 1 back to 0, so the button must be disabled again.
  elenco->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  EXPECT_FALSE(rinnova->isEnabled());
  elenco->topLevelItem(0)->setCheckState(0, Qt::Checked);
  ASSERT_TRUE(rinnova->isEnabled());
  // The answers are queued first because click() runs its handlers before it returns.
  f.c.interazione.risposte = {true, true};
  rinnova->click();
  // The renewal is a new row pointing back to contract 10; exactly one proves it was not stored
  // twice.
  EXPECT_EQ(f.righe("select count(*) from contratti where idContrattoRinnovato = 10 and deleted = 0"), "1");
  EXPECT_EQ(rinnova->text(), "Rinnova i contratti selezionati (0)") << "the ticks are cleared";
}
