// The enablement tab as a window: its filters at load, the listing, and
// the ticks a click spreads through the tree.
#include <QAbstractButton>
#include <gtest/gtest.h>

#include "club_web.h"
#include "frm_autorizzazioni_web.h"

using namespace brivanto;
using test::controllo;
using test::modelloVista;

TEST(FinestraAutorizzazioniWeb, VerificaESpunte) {
  test::ClubWEB f;
  frmAutorizzazioniWEB scheda(f.c.contesto());
  EXPECT_EQ(controllo<QComboBox>(scheda, "cAutorizzati")->currentText(), "Tutti");
  EXPECT_EQ(controllo<QComboBox>(scheda, "cCentri")->currentText(), "NORD");
  EXPECT_EQ(controllo<QComboBox>(scheda, "cSedi3")->count(), 3) << "two sites: a blank entry for all";
  EXPECT_FALSE(controllo<QAbstractButton>(scheda, "cmdModuloWeb")->isEnabled());
  controllo<QAbstractButton>(scheda, "cmdVerifica")->click();
  EXPECT_EQ(controllo<QAbstractButton>(scheda, "cmdVerifica")->text(), "Verifica");
  QStandardItemModel* albero = modelloVista(scheda, "listUtenti");
  ASSERT_EQ(albero->rowCount(), 3);
  QStandardItem* rossi = albero->item(1);
  EXPECT_TRUE(rossi->font().bold());
  EXPECT_EQ(rossi->child(0)->foreground().color(), QColor(255, 0, 0));
  rossi->setCheckState(Qt::Checked);
  EXPECT_EQ(rossi->child(0)->checkState(), Qt::Checked);
  EXPECT_EQ(rossi->child(1)->checkState(), Qt::Checked);
  EXPECT_TRUE(controllo<QAbstractButton>(scheda, "cmdModuloWeb")->isEnabled());
  rossi->child(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(rossi->checkState(), Qt::Checked);
  controllo<QAbstractButton>(scheda, "Command4")->click();
  EXPECT_EQ(rossi->checkState(), Qt::Unchecked);
  EXPECT_EQ(albero->item(0)->child(0)->checkState(), Qt::Unchecked);
  scheda.disabilitaSalva();
  EXPECT_FALSE(controllo<QAbstractButton>(scheda, "cmdModuloWeb")->isEnabled());
}
