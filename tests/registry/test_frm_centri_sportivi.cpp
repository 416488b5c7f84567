// The sports centres' window: what its fields let a user type.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "frm_centri_sportivi.h"

using namespace brivanto;

// The phone field takes a phone number as people write it, and nothing else.
TEST(FinestraCentri, IlTelefonoPrendeUnNumero) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  frmCentri centri(f.c.contesto());
  auto* telefono = centri.findChild<QLineEdit*>("tTelefono");
  ASSERT_NE(telefono, nullptr);
  QTest::keyClicks(telefono, "+39 (06) 123-45.67/8");
  EXPECT_EQ(telefono->text(), "+39 (06) 123-45.67/8");
  telefono->clear();
  QTest::keyClicks(telefono, "tel. 06x1");
  EXPECT_EQ(telefono->text(), ". 061");
}
