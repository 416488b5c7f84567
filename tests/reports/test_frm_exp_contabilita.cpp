// The G2 codes window as a user drives it: a centre without codes, typed
// and saved, then shown again when chosen.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "dati_export.h"
#include "frm_exp_contabilita.h"

using namespace brivanto;

// Takes the G2 codes window through a whole round on one centre: choose it, type the codes, save,
// move to another centre and come back. The fields follow the centre chosen, so what they show on
// the return was read from the saved codes.
TEST(FinestraCodiciG2, SalvaERicaricaICodiciDelCentro) {
  test::DatiExport x;
  frmExpContabilita f(x.d.c.contesto());
  auto* centri = f.findChild<QComboBox*>("cCentri");
  ASSERT_EQ(centri->count(), 3);
  EXPECT_EQ(centri->currentIndex(), -1);
  EXPECT_EQ(centri->itemData(0).toInt(), -1) << "the blank entry, all centres, first";
  centri->setCurrentIndex(centri->findData(2));
  auto* causale = f.findChild<QLineEdit*>("tG2_causale");
  EXPECT_EQ(causale->maxLength(), 3);
  EXPECT_EQ(f.findChild<QLineEdit*>("tG2_codiceConto")->maxLength(), 8);
  // Typed key by key, because setText() would not go through the keyboard handling.
  QTest::keyClicks(causale, "A'B");
  EXPECT_EQ(causale->text(), "A`B") << "an apostrophe typed becomes a backtick";
  f.findChild<QLineEdit*>("tG2_codiceConto")->setText("CONTO1");
  f.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(x.messaggi(), QStringList{"Inserimento effettuato!"});

  centri->setCurrentIndex(centri->findData(1));
  // Emptied fields also prove that the values seen next are not left over from the typing.
  EXPECT_TRUE(causale->text().isEmpty()) << "a centre without codes shows empty fields";
  centri->setCurrentIndex(centri->findData(2));
  EXPECT_EQ(causale->text(), "A`B");
  EXPECT_EQ(f.findChild<QLineEdit*>("tG2_codiceConto")->text(), "CONTO1");
  f.findChild<QPushButton*>("Command1")->click();
  // The centre now has its codes, so the second save updates them and says so.
  EXPECT_EQ(x.messaggi().last(), "Modifiche effettuate!");
}
