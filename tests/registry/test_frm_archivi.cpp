// The archives dialog and the master-table editors it opens: each can be
// closed with a button of its own, not only with Esc.
#include <QDialog>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "contesto_di_prova.h"
#include "frm_archivi.h"
#include "frm_centri_costo.h"
#include "frm_discipline.h"
#include "frm_qualifiche.h"

using namespace brivanto;

TEST(FinestreArchivi, OgniDialogoHaUnPulsanteChiudi) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  const Contesto c = f.c.contesto();
  // Functions and not ready-made windows, so each dialog is built, shown and destroyed before the
  // next. frmCcosti appears with both values of its flag.
  const std::function<std::unique_ptr<QDialog>()> dialoghi[] = {
      [&c] { return std::make_unique<frmClearDB>(c); },
      [&c] { return std::make_unique<frmCcosti>(c, false); },
      [&c] { return std::make_unique<frmCcosti>(c, true); },
      [&c] { return std::make_unique<frmQualifiche>(c); },
      [&c] { return std::make_unique<frmDisciplineCONI>(c); },
  };
  for (const auto& crea : dialoghi) {
    const std::unique_ptr<QDialog> d = crea();
    SCOPED_TRACE(d->objectName().toStdString());
    d->show();
    auto* chiudi = d->findChild<QPushButton*>("cmdChiudi");
    // findChild returns null when no button has that name, so the test must stop here before using
    // it.
    ASSERT_NE(chiudi, nullptr);
    EXPECT_TRUE(chiudi->isVisible());
    EXPECT_EQ(chiudi->text(), "Chiudi");
    chiudi->click();
    EXPECT_FALSE(d->isVisible());
    // Rejected is also the result a dialog starts with, so it is the visibility check above that
    // shows the click closed it.
    EXPECT_EQ(d->result(), QDialog::Rejected);
  }
}
