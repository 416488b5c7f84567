// The sector managers' tab as a window: its lists, rows moved by double
// click whatever the order shown, and the total.
#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

#include "club_web.h"
#include "frm_responsabili_web.h"

using namespace brivanto;
using test::controllo;
using test::modelloVista;

// Checks the hand-over of rows between the free list and a manager's list, all in one window over
// one database, so each step starts from the lists the previous one left. Double clicks are raised
// by emitting the view's signal with an index, and results are read from the two models. The save
// button is never clicked, so the moves exist in the window alone.
TEST(FinestraResponsabiliWeb, SpostaConDoppioClic) {
  test::ClubWEB f;
  frmResponsabiliWEB scheda(f.c.contesto());
  EXPECT_EQ(controllo<QComboBox>(scheda, "cCentri2")->currentText(), "NORD");
  EXPECT_EQ(controllo<QComboBox>(scheda, "cCollaboratori2")->currentIndex(), -1);
  QStandardItemModel* libere = modelloVista(scheda, "listCollFree");
  EXPECT_EQ(libere->rowCount(), 4) << "the rows of NORD without a manager";
  EXPECT_EQ(libere->horizontalHeaderItem(5)->text(), "Scadenza");
  // With no manager chosen a row has nowhere to go, so the answer is a message. The comparison
  // takes the full list of messages, so it also shows that building the window raised none.
  emit controllo<QTreeView>(scheda, "listCollFree")->doubleClicked(libere->index(0, 2));
  EXPECT_EQ(f.messaggi(), QStringList({"Selezionare prima un Responsabile di settore dal menu a tendina!"}));

  test::scegliVoce(scheda, "cCollaboratori2", "VERDI Luca");
  QStandardItemModel* assegnate = modelloVista(scheda, "listCollOK");
  ASSERT_EQ(assegnate->rowCount(), 1);
  EXPECT_EQ(assegnate->item(0)->text(), "ROSSI Mario");
  // Copied before the move: afterwards row 0 of the free list is no longer this one.
  const QString bianchi = libere->item(0)->text();
  emit controllo<QTreeView>(scheda, "listCollFree")->doubleClicked(libere->index(0, 3));
  EXPECT_EQ(assegnate->rowCount(), 2);
  EXPECT_EQ(assegnate->item(1)->text(), bianchi);
  EXPECT_EQ(controllo<QLabel>(scheda, "infoTotCollOK")->text(), "Totale collaboratori: 2");
  EXPECT_TRUE(controllo<QAbstractButton>(scheda, "cmdResponsabili")->isEnabled());

  controllo<QTreeView>(scheda, "listCollOK")->sortByColumn(0, Qt::DescendingOrder);
  EXPECT_EQ(assegnate->item(0)->text(), "ROSSI Mario");
  emit controllo<QTreeView>(scheda, "listCollOK")->doubleClicked(assegnate->index(0, 0));
  EXPECT_EQ(assegnate->item(0)->text(), bianchi) << "the row double-clicked, whatever the order shown";

  // Every collaborator offered, then the managers only again: Verdi stays
  // chosen; a manager the new list does not hold is no longer chosen.
  controllo<QAbstractButton>(scheda, "ckResp")->click();
  EXPECT_EQ(controllo<QComboBox>(scheda, "cCollaboratori2")->currentText(), "VERDI Luca");
  controllo<QAbstractButton>(scheda, "ckResp")->click();
  EXPECT_EQ(controllo<QComboBox>(scheda, "cCollaboratori2")->currentText(), "VERDI Luca");
  EXPECT_EQ(assegnate->rowCount(), 1);
  controllo<QAbstractButton>(scheda, "ckResp")->click();
  test::scegliVoce(scheda, "cCollaboratori2", "ROSSI Mario");
  // Of the four free rows two are Rossi's, and a manager is not offered himself: 4 - 2 = 2.
  EXPECT_EQ(libere->rowCount(), 2) << "not his own rows";
  controllo<QAbstractButton>(scheda, "ckResp")->click();
  // Losing the choice must reload both lists as well: the free one goes back from 2 rows to 4.
  EXPECT_EQ(controllo<QComboBox>(scheda, "cCollaboratori2")->currentIndex(), -1) << "Rossi manages nothing";
  EXPECT_EQ(assegnate->rowCount(), 0);
  EXPECT_EQ(libere->rowCount(), 4);
}
