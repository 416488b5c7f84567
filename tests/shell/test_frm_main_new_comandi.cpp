#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "esecuzione_di_prova.h"
#include "frm_help.h"

using namespace brivanto;

// On a new data folder the help points to the centres, without modality;
// the "Centri" button closes it.
TEST(ComandiFinestra, LaGuidaDelPrimoAvvioSiChiudeConCentri) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  auto* guida = f.finestra.findChild<frmHelp*>();
  ASSERT_TRUE(guida);
  EXPECT_TRUE(guida->isVisible());
  EXPECT_FALSE(guida->isModal());
  EXPECT_EQ(guida->findChild<QLabel*>("lTitolo")->text(), "Passo 1: l'anagrafica del Centro Sportivo");
  bool guidaChiusa = false;
  test::RispostaDialogo centri("frmCentri", [&](QWidget& d) {
    guidaChiusa = !guida->isVisible();
    d.close();
  });
  f.finestra.findChild<QAbstractButton*>("Command2")->click();
  EXPECT_EQ(centri.volte(), 1);
  EXPECT_TRUE(guidaChiusa) << "closed before the centres form opens";
  f.finestra.close();
}

TEST(ComandiFinestra, AliquoteApreLaFinestraModale) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  test::RispostaDialogo aliquote("frmAliquote", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  f.finestra.findChild<QAbstractButton*>("cmdAliquote")->click();
  EXPECT_EQ(aliquote.volte(), 1);
  EXPECT_EQ(test::elenco(f.c.db.connessione(), "select valore from setup where chiave = 'OPZ_CALCOLO'"), "0");
  f.finestra.close();
}

TEST(ComandiFinestra, ConfigurazioniESupportoApronoILoroDialoghi) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  test::RispostaDialogo opzioni("frmOpzioni", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  test::RispostaDialogo supporto("frmSupporto", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  f.finestra.findChild<QAbstractButton*>("Command1")->click();
  f.finestra.findChild<QAbstractButton*>("cmdSupporto")->click();
  EXPECT_EQ(opzioni.volte(), 1);
  EXPECT_EQ(supporto.volte(), 1);
  f.finestra.close();
}
