// The SMS purchase: packages, amount, reason and payment, and the relay
// message.
#include <gtest/gtest.h>

#include "acquista_sms.h"
#include "credenziali_prova.h"

using namespace brivanto;
using test::Credenziali;

TEST(AcquistoSMS, PacchettiImportoCausaleEPagamento) {
  Credenziali f;
  AcquistoSMS a(f.c.contesto());
  ASSERT_EQ(a.pacchetti().size(), 5);
  // The entries are padded so that quantities and prices line up, which makes the leading blanks
  // part of the expected text.
  EXPECT_EQ(a.pacchetti()[0].voce, "    50 SMS -  6,00 € + iva");
  EXPECT_EQ(a.pacchetti()[4].voce, "  1000 SMS - 80,00 € + iva");
  // The prices listed are net while importo() includes 22% VAT: 6,00 x 1.22 = 7,32 here, and 80,00
  // x 1.22 = 97,60 for package 4 below.
  EXPECT_EQ(a.importo(), "7,32 €");
  EXPECT_EQ(a.causale(), "Acquisto 50 SMS CLUB01");
  a.scegli(4);
  EXPECT_EQ(a.importo(), "97,60 €");
  // Unescaped, the "&" would end the business parameter at "conto".
  f.c.impostazioni.opzPayPalAccount = "conto&co@brivanto.it";
  EXPECT_EQ(a.pagamento().toString(QUrl::FullyEncoded),
            "https://www.paypal.com/it/cgi-bin/webscr?cmd=_xclick&business=conto%26co%40brivanto.it&"
            "item_name=Acquisto%201000%20SMS%20CLUB01&currency_code=EUR&amount=97.60");
  a.pagaConCarta();
  EXPECT_TRUE(f.c.azioni.eventi.last().endsWith("amount=97.60"));
  // An entry whose quantity or price is not a number is dropped alone, so only "10:1,00" remains.
  EXPECT_EQ(pacchettiSMS("10:1,00;x:2;20:abc").size(), 1);
}

TEST(AcquistoSMS, IlMessaggioInoltratoArrivaInteroEIlFallimentoSiDice) {
  Credenziali f;
  EXPECT_TRUE(f.web.inviaSmsNotifica("Assistenza: Rossi & figli, 50% urgente"));
  EXPECT_EQ(f.servizio.smsInoltrati.last(), "Assistenza: Rossi & figli, 50% urgente");
  f.servizio.guasto = test::ServizioPresenzeFinto::Guasto::pagina404;
  EXPECT_FALSE(f.web.inviaSmsNotifica("x"));
  f.servizio.guasto = test::ServizioPresenzeFinto::Guasto::connessioneCaduta;
  EXPECT_FALSE(f.web.inviaSmsNotifica("x"));
}
