// "Connessione a SportRick": each button opens its step.
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "frm_main_sportrick.h"
#include "risposta_dialogo.h"
#include "sportrick_di_prova.h"

using namespace brivanto;

// Clicks the three buttons of the SportRick window in turn and checks, by object name, that each
// opens its own dialog exactly once.
TEST(FinestraSportRick, OgniPulsanteApreIlSuoPasso) {
  test::SportRickDiProva p;
  frmMainSportRick f(p.d.c.contesto());
  EXPECT_EQ(f.windowTitle(), "Connessione a SportRick");
  const std::pair<const char*, const char*> passi[] = {
      {"Command2", "frmSR_intestazioni"}, {"Command3", "frmSR_Operatori"}, {"Command5", "frmSR_compensi"}};
  for (const auto& [pulsante, finestra] : passi) {
    // Set up before the click, so that it is ready to close the dialog with Esc when it opens.
    test::RispostaDialogo risposta(finestra, [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    f.findChild<QToolButton*>(pulsante)->click();
    EXPECT_EQ(risposta.volte(), 1) << finestra;
  }
}
