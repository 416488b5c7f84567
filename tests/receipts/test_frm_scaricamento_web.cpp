// The download tab as a window against the fake service: what it shows at
// load, the manager filter, and the month downloaded into its tree.
#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

#include "club_web.h"
#include "frm_scaricamento_web.h"

using namespace brivanto;
using test::controllo;
using test::modelloVista;

// Follows one download from the prepared answer of the fake service to the coloured, ticked row in
// the tree. The service is filled before the window is built, the manager filter is set next, and
// the click then does the whole retrieval. A second window, built after a setting changes, shows
// the other download type.
TEST(FinestraScaricamentoWeb, IlMeseScaricatoNellAlbero) {
  test::ClubWEB f;
  f.pubblicaRossi(7, 77, 78);
  // The record is dated 2 March 2026, within the month and year the window opens on, so the test
  // downloads without choosing a period.
  f.servizio.presenze[77] = {"501|100|2026-03-02|1.5|9|0|10|30|hh|P||1|30|x"};
  frmScaricamentoWEB scheda(f.c.contesto());
  EXPECT_EQ(controllo<QComboBox>(scheda, "cMesi")->currentText(), "Marzo");
  EXPECT_EQ(controllo<QComboBox>(scheda, "cAnni")->currentText(), "2026");
  EXPECT_EQ(controllo<QComboBox>(scheda, "cAnni")->count(), 9);
  EXPECT_EQ(controllo<QComboBox>(scheda, "cCentri3")->currentText(), "NORD");
  EXPECT_EQ(controllo<QComboBox>(scheda, "cTipoDownload")->currentText(), "Presenze");
  EXPECT_FALSE(controllo<QComboBox>(scheda, "cTipoDownload")->isEnabled());
  // isHidden() reads the widget's own hidden flag, so it works here although the window is never
  // shown; isVisible() would be false for every control.
  EXPECT_TRUE(controllo<QAbstractButton>(scheda, "cmdSTOPrecupero")->isHidden());

  test::scegliVoce(scheda, "cResponsabili2", "VERDI Luca");
  EXPECT_EQ(controllo<QComboBox>(scheda, "cCollaboratoriD")->count(), 2) << "Rossi, whose row Verdi supervises, and blank";

  bool finito = false;
  QObject::connect(&scheda, &frmScaricamentoWEB::recuperoFinito, [&finito] { finito = true; });
  controllo<QAbstractButton>(scheda, "cmdRecuperaPresenze")->click();
  // No event loop runs after the click, so the signal must have been emitted before click()
  // returned.
  EXPECT_TRUE(finito);
  QStandardItemModel* albero = modelloVista(scheda, "listPresenzeWEB");
  ASSERT_EQ(albero->rowCount(), 1);
  EXPECT_EQ(albero->item(0)->text(), "ROSSI Mario");
  ASSERT_EQ(albero->item(0)->rowCount(), 1) << "only the row Verdi supervises";
  EXPECT_EQ(albero->item(0)->child(0)->checkState(), Qt::Checked);
  EXPECT_EQ(albero->item(0)->child(0)->foreground().color(), QColor(0, 200, 0));
  EXPECT_FALSE(albero->item(0)->child(0)->isCheckable()) << "the ticks only show";
  EXPECT_TRUE(controllo<QAbstractButton>(scheda, "cmdSTOPrecupero")->isHidden());
  EXPECT_FALSE(controllo<QAbstractButton>(scheda, "cmdRecuperaPresenze")->isHidden());

  f.c.impostazioni.opzCompensiWeb = 1;
  frmScaricamentoWEB compensi(f.c.contesto());
  EXPECT_EQ(controllo<QComboBox>(compensi, "cTipoDownload")->currentText(), "Compensi");
  EXPECT_TRUE(controllo<QComboBox>(compensi, "cTipoDownload")->isEnabled());
}
