/*
 * Asks the question once for each button and checks the answer returned. The reply is prepared
 * before the call, because the call returns only when the question has been answered.
 */
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "frm_scelta_contratto.h"
#include "risposta_dialogo.h"

using namespace brivanto;

namespace {

// Escape does not close the question: only its two buttons answer it.
TEST(FrmSceltaContratto, RispondeSoloConIBottoni) {
  for (const auto& [bottone, attesa] : {std::pair{"cmdORDA", SceltaContratto::orda},
                                        std::pair{"cmdRETT", SceltaContratto::rettificato}}) {
    test::RispostaDialogo risposta(QStringLiteral("frmSceltaContratto"), [b = bottone](QWidget& w) {
      QTest::keyClick(&w, Qt::Key_Escape);
      // Had Escape closed the dialog, there would be no click, and the comparison of the answer
      // below would tell.
      if (w.isVisible()) w.findChild<QPushButton*>(QLatin1String(b))->click();
    });
    EXPECT_EQ(chiediSceltaContratto(nullptr), attesa);
    EXPECT_EQ(risposta.volte(), 1);
  }
}

}  // namespace
