// "Allineamento intestazioni" driven as a user would.
#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "frm_sr_intestazioni.h"
#include "sportrick_di_prova.h"

using namespace brivanto;

// Two tests fetch the sports centres' headings, adjust the ticks and import them, then look at the
// window's result and the centriSportivi table. Of the two fetched rows, the one already stored
// arrives unticked with a note, and the new one arrives ticked. The import button depends on a
// fetch having been made first, so the order is fetch, tick, import.
TEST(FinestraIntestazioni, RecuperaESpuntaPoiImportaEChiude) {
  test::SportRickDiProva p;
  frmSR_intestazioni f(p.d.c.contesto());
  auto* importa = f.findChild<QPushButton*>("Command1");
  EXPECT_FALSE(importa->isEnabled());
  f.findChild<QPushButton*>("cmdRecuperaIntestazioni")->click();
  QAbstractItemModel* elenco = f.findChild<QAbstractItemView*>("listIntestazioni")->model();
  ASSERT_EQ(elenco->rowCount(), 2);
  EXPECT_EQ(elenco->index(0, 0).data().toString(), "Nord");
  EXPECT_EQ(elenco->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(elenco->index(0, 1).data().toString(), "Centro Sportivo già inserito con ragione sociale NORD SRL");
  EXPECT_EQ(elenco->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  // The total counts the ticked rows, not the fetched ones: two rows, one of them already present,
  // give 1.
  EXPECT_EQ(f.findChild<QLabel*>("lTotOper")->text(), "Totale intestazioni da recuperare: 1");
  ASSERT_TRUE(importa->isEnabled());
  importa->click();
  // A dialog's result starts as Rejected, so Accepted shows that the import itself closed it.
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(p.d.righe("select ragioneSociale from centriSportivi where idSportRick = '7'"), "Sud");
}

TEST(FinestraIntestazioni, UnaRigaTolta) {
  test::SportRickDiProva p;
  frmSR_intestazioni f(p.d.c.contesto());
  f.findChild<QPushButton*>("cmdRecuperaIntestazioni")->click();
  QAbstractItemModel* elenco = f.findChild<QAbstractItemView*>("listIntestazioni")->model();
  // Row 1 was the only one ticked, so nothing is left to import. The one centre counted below is
  // the one stored beforehand, and Accepted shows the button still acted, since click() does
  // nothing on a disabled button.
  elenco->setData(elenco->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
  f.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(p.d.righe("select count(*) from centriSportivi"), "1");
  EXPECT_EQ(f.result(), QDialog::Accepted);
}
