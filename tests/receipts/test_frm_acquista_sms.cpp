// The SMS purchase on screen: the packages and the transfer's details from
// its logic, a package chosen updating amount and reason, and the card
// payment of the chosen one.
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include "acquista_sms.h"
#include "controlli_prova.h"
#include "credenziali_prova.h"
#include "frm_acquista_sms.h"

using namespace brivanto;
using test::controllo;
using test::Credenziali;

TEST(FinestraAcquistoSMS, IlPacchettoSceltoDaImportoCausaleEPagamento) {
  Credenziali dati;
  frmAcquistaSMS f(dati.c.contesto());
  const AcquistoSMS logica(dati.c.contesto());
  auto* pacchetti = controllo<QListWidget>(f, "cPacchettiSMS");
  ASSERT_EQ(pacchetti->count(), 5);
  EXPECT_EQ(pacchetti->item(4)->text(), "  1000 SMS - 80,00 € + iva");
  EXPECT_EQ(pacchetti->currentRow(), 0);
  EXPECT_EQ(controllo<QLabel>(f, "lImporto")->text(), "7,32 €");
  EXPECT_EQ(controllo<QLabel>(f, "lCausale")->text(), "Acquisto 50 SMS CLUB01");
  EXPECT_EQ(controllo<QLabel>(f, "lIntestazione")->text(), logica.intestatario());
  EXPECT_EQ(controllo<QLabel>(f, "lIBAN")->text(), logica.iban());
  EXPECT_EQ(controllo<QLabel>(f, "lNota")->text(), logica.nota());

  pacchetti->setCurrentRow(4);
  EXPECT_EQ(controllo<QLabel>(f, "lImporto")->text(), "97,60 €");
  EXPECT_EQ(controllo<QLabel>(f, "lCausale")->text(), "Acquisto 1000 SMS CLUB01");
  controllo<QToolButton>(f, "cmdPayPal")->click();
  EXPECT_TRUE(dati.c.azioni.eventi.last().endsWith("amount=97.60")) << dati.c.azioni.eventi.last().toStdString();
}
