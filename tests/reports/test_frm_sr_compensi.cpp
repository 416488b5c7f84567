// "Recupero compensi sportivi" driven as a user would.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "frm_sr_compensi.h"
#include "sportrick_di_prova.h"

using namespace brivanto;

// Two tests work the compensation window through its child widgets, found by object name, on a
// database and context that the fixture sets up. The first follows one list from fetch to import,
// then changes the month and expects an empty list ready to be fetched again. The second looks for
// cut texts and cells at two font sizes, with the list empty and then filled. In both the fixture
// is declared before the window, so the window is destroyed while its context still exists.
TEST(FinestraCompensi, RecuperoSostituzioneEImportazione) {
  test::SportRickDiProva p;
  frmSR_compensi f(p.d.c.contesto());
  EXPECT_EQ(f.findChild<QComboBox*>("cAnno")->currentText(), "2026");
  EXPECT_EQ(f.findChild<QComboBox*>("cMesi")->currentText(), "Marzo");
  f.findChild<QComboBox*>("cIntestazioni")->setCurrentIndex(0);
  auto* recupera = f.findChild<QPushButton*>("cmdGetCompensi");
  recupera->click();
  // The model is taken once and read again after the import and the change of month, so the window
  // must keep this same model and refill it.
  QAbstractItemModel* elenco = f.findChild<QAbstractItemView*>("listCompensi")->model();
  ASSERT_EQ(elenco->rowCount(), 2);
  EXPECT_EQ(elenco->index(1, 2).data().toString(), "120,50");
  EXPECT_EQ(f.findChild<QLabel*>("lTotOper")->text(), "Totale compensi recuperati: 2");
  EXPECT_FALSE(recupera->isEnabled());
  // Unticking "replace" asks; No keeps it.
  auto* sostituisci = f.findChild<QCheckBox*>("ckReplace");
  // click() has already unticked the box when the window asks, so a No must tick it back.
  sostituisci->click();
  EXPECT_TRUE(sostituisci->isChecked());
  EXPECT_TRUE(p.d.c.interazione.voci.last().domanda);
  auto* importa = f.findChild<QPushButton*>("cmdIMPORT");
  EXPECT_EQ(importa->text(), "Importa i compensi selezionati (2)");
  // The answer is queued before the click because the question is asked, and answered, inside it.
  p.d.c.interazione.risposte = {true};
  importa->click();
  EXPECT_TRUE(p.d.c.interazione.chiestaConNo("inserire i compensi selezionati"))
      << "Enter replaces no compensation already imported";
  EXPECT_EQ(p.d.righe("select count(*) from SR_Compensi where anno = 2026 and numMese = 3"), "2");
  EXPECT_EQ(importa->text(), "Importa i compensi selezionati (0)");
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // emits it itself.
  emit f.findChild<QComboBox*>("cMesi")->activated(1);
  EXPECT_EQ(elenco->rowCount(), 0);
  EXPECT_TRUE(recupera->isEnabled());
  EXPECT_EQ(f.findChild<QLabel*>("lTotOper")->text(), "Totale compensi da recuperati: 0");
}

// At the desktop's font and at 11 points, the list's headings read whole
// as the window opens, and the compensations recovered too.
TEST(FinestraCompensi, ICompensiSiLeggonoInteriAncheConUnCarattereGrande) {
  // The list of sizes is built once, before any font is changed, so its first entry is the
  // desktop's own.
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    const test::CarattereDesktop carattere(punti);
    test::SportRickDiProva p;
    frmSR_compensi f(p.d.c.contesto());
    f.findChild<QComboBox*>("cIntestazioni")->setCurrentIndex(0);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The empty list comes first because both passes share one window and the fetch fills it.
    for (const bool recuperati : {false, true}) {
      SCOPED_TRACE(recuperati);
      if (recuperati) f.findChild<QPushButton*>("cmdGetCompensi")->click();
      ASSERT_EQ(f.findChild<QAbstractItemView*>("listCompensi")->model()->rowCount(), recuperati ? 2 : 0);
      f.grab();  // laid out as it is drawn
      EXPECT_EQ(test::testiTagliati(f), QStringList());
      EXPECT_EQ(test::celleTagliate(f), QStringList());
    }
  }
}
