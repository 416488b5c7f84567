#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "frm_help.h"
#include "help.h"
#include "impostazioni.h"
#include "registri.h"
#include "schema.h"

using namespace brivanto;

TEST(FinestraHelp, LaCasellaLaSpegnePerSempre) {
  test::DatabaseDiProva p;
  ASSERT_TRUE(preparaSchema(*p.db, "3.00.000"));
  Impostazioni imp;
  frmHelp guida(*p.db, imp);
  QWidget spiegata;
  ASSERT_TRUE(guida.carica(6, &spiegata));
  EXPECT_TRUE(spiegata.isVisible()) << "the form it explains is shown behind it";
  EXPECT_EQ(guida.findChild<QLabel*>("lTitolo")->text(), "Anagrafica dei Centri Sportivi");
  guida.show();
  guida.close();
  EXPECT_TRUE(guida.isVisible()) << "no close box: only its button closes it";
  guida.findChild<QCheckBox*>("ckNOHELP")->setChecked(true);
  guida.findChild<QPushButton*>("Command1")->click();
  EXPECT_FALSE(guida.isVisible());
  EXPECT_FALSE(spiegata.isVisible()) << "and hidden again, to be shown by its own opening";
  EXPECT_EQ(imp.opzNoHelp, 1);
  EXPECT_EQ(test::elenco(p.db->connessione(), "select valore from setup where chiave = 'OPZ_NOHELP'"), "1");
  EXPECT_FALSE(guida.carica(1));
  EXPECT_FALSE(GuidaPrimoUso(*p.db, imp).pagina(2));
}
