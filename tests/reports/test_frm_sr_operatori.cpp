// "Allineamento operatori SportRick" driven as a user would.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "frm_sr_operatori.h"
#include "sportrick_di_prova.h"

using namespace brivanto;

// Two tests work the operators' window, where a centre and a season must be settled before
// operators can be fetched, ticked and imported as contracts. The first goes through that whole
// path, including a fetch without a centre, and ends by choosing another season, which empties the
// list. The second checks at two font sizes that nothing is cut, before and after the fetch.
// Control passes through the widgets' own signals, and results are read from the model, the button
// texts and the database.
TEST(FinestraOperatori, CentroStagioneRecuperoSpunteEImportazione) {
  test::SportRickDiProva p;
  frmSR_Operatori f(p.d.c.contesto());
  auto* stagioni = f.findChild<QComboBox*>("cStagioni");
  ASSERT_EQ(stagioni->count(), 3);
  EXPECT_EQ(stagioni->currentText(), "Settembre 2026 - Luglio 2027");
  auto* recupera = f.findChild<QPushButton*>("cmdRecuperaIstruttori");
  // No centre is chosen yet, so this fetch must only leave a message; the button has to stay
  // usable for the click that follows the choice.
  recupera->click();
  EXPECT_EQ(p.d.c.interazione.voci.last().testo, "Specificare un centro sportivo");
  auto* centri = f.findChild<QComboBox*>("cIntestazioni");
  centri->setCurrentIndex(0);
  // The window opens on the season from September 2026; the first entry is taken instead, and the
  // contract imported below starts on 2025-09-15.
  stagioni->setCurrentIndex(0);
  recupera->click();
  EXPECT_FALSE(recupera->isEnabled());
  QAbstractItemModel* elenco = f.findChild<QAbstractItemView*>("listIstruttori")->model();
  ASSERT_EQ(elenco->rowCount(), 2);
  auto* importa = f.findChild<QPushButton*>("cmdIMPORT");
  EXPECT_EQ(importa->text(), "Importa i collaboratori selezionati (2)");
  f.findChild<QPushButton*>("cmdSelNESSUNO")->click();
  EXPECT_FALSE(importa->isEnabled());
  // Ticking through the model takes the path of a click on the row's box, so the button must come
  // back to life and its count go from 0 to 1.
  elenco->setData(elenco->index(1, 0), Qt::Checked, Qt::CheckStateRole);
  EXPECT_EQ(elenco->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(192, 0, 0));
  EXPECT_EQ(importa->text(), "Importa i collaboratori selezionati (1)");
  p.d.c.interazione.risposte = {true};
  importa->click();
  // Two operators were fetched but one was ticked, so one contract is expected.
  EXPECT_EQ(p.d.righe("select count(*) from contratti where inizio = '2025-09-15'"), "1");
  EXPECT_FALSE(importa->isEnabled());
  // Another centre or season starts again.
  emit stagioni->activated(1);
  // The same model must now be empty: operators fetched for one season must not stay on offer
  // under another.
  EXPECT_EQ(elenco->rowCount(), 0);
  EXPECT_TRUE(recupera->isEnabled());
  EXPECT_EQ(f.findChild<QLabel*>("lTotOper")->text(), "Totale operatori da recuperare: 0");
}

// At the desktop's font and at 11 points, the list's headings read whole
// as the window opens, and the operators recovered too.
TEST(FinestraOperatori, GliOperatoriSiLeggonoInteriAncheConUnCarattereGrande) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    // Declared before the window so that the window is built with this font and destroyed before
    // the font object is.
    const test::CarattereDesktop carattere(punti);
    test::SportRickDiProva p;
    frmSR_Operatori f(p.d.c.contesto());
    f.findChild<QComboBox*>("cIntestazioni")->setCurrentIndex(0);
    // Both choices are made before the window is shown, so the fetch in the second pass has its
    // centre and season.
    f.findChild<QComboBox*>("cStagioni")->setCurrentIndex(0);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    for (const bool recuperati : {false, true}) {
      SCOPED_TRACE(recuperati);
      if (recuperati) f.findChild<QPushButton*>("cmdRecuperaIstruttori")->click();
      ASSERT_EQ(f.findChild<QAbstractItemView*>("listIstruttori")->model()->rowCount(), recuperati ? 2 : 0);
      f.grab();  // laid out as it is drawn
      EXPECT_EQ(test::testiTagliati(f), QStringList());
      EXPECT_EQ(test::celleTagliate(f), QStringList());
    }
  }
}
