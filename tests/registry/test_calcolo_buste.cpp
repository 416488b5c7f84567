// The figures of the payslips tab: a payslip's net from its gross, the
// balance of the daily-pay types, daily and hourly pay, the invoice gross.
#include <gtest/gtest.h>

#include "calcolo_buste.h"
#include "valori_prova.h"

using namespace brivanto;
using test::euro;

TEST(CalcoloBuste, NettoDellaBustaDalLordo) {
  VociLordo v{TipoBusta::bustaPaga, euro("1.000"), euro("150"), {}, {}, euro("2"), {}, {}};
  const auto n = calcolaNettoBusta(v);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->contrDip.formato(), "91,90");
  EXPECT_EQ(n->contrAzienda.formato(), "294,30");
  EXPECT_EQ(n->inail.formato(), "4,00");
  EXPECT_EQ(n->nettoA.formato(), "756,10");
  // Surcharges reduce it, allowances and the Tolmo decree add to it; the
  // contributions are taken as shown, to the cent (1.234,56 × 9,19 % =
  // 113,456 -> 113,46).
  v = {TipoBusta::bustaGiornaliero, euro("1.234,56"), euro("100"), euro("10"), euro("5"),
       euro("2"), euro("50"), euro("80")};
  EXPECT_EQ(calcolaNettoBusta(v)->contrDip.formato(), "113,46");
  EXPECT_EQ(calcolaNettoBusta(v)->nettoA.formato(), "1.134,10");
  // Daily pay and invoices have no payslip net.
  for (TipoBusta t : {TipoBusta::giornaliero, TipoBusta::fattura, TipoBusta::nessuno}) {
    v.tipo = t;
    EXPECT_FALSE(calcolaNettoBusta(v));
  }
}

TEST(CalcoloBuste, PagaGiornalieraEOrariaDalNettoMensile) {
  const auto p = pagaDaNetto(TipoBusta::bustaGiornaliero, euro("1.300"), euro("26"), euro("8"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->giornaliera.formato(), "50,00");
  EXPECT_EQ(p->oraria.formato(), "6,25");
  EXPECT_EQ(pagaDaNetto(TipoBusta::giornaliero, euro("1.000"), euro("26"), euro("7,5"))->oraria.formato(), "5,13")
      << "38,46 / 7,5 = 5,128";
  // Nothing to divide by, or a type without daily pay: the pay stays.
  EXPECT_FALSE(pagaDaNetto(TipoBusta::bustaGiornaliero, euro("1.300"), Money(), euro("8")));
  EXPECT_FALSE(pagaDaNetto(TipoBusta::bustaGiornaliero, euro("1.300"), euro("26"), Money()));
  EXPECT_FALSE(pagaDaNetto(TipoBusta::bustaPaga, euro("1.300"), euro("26"), euro("8")));
  EXPECT_FALSE(pagaDaNetto(TipoBusta::fattura, euro("1.300"), euro("26"), euro("8")));
}

TEST(CalcoloBuste, SaldoDaPagare) {
  VociSaldo v;
  v.tipo = TipoBusta::bustaGiornaliero;
  v.nettoB = euro("1.300");
  v.nettoA = euro("1.000");
  v.pagaGG = euro("50");
  v.pagaHH = euro("6,25");
  v.pagaHHextra = euro("9,50");
  v.giorni = euro("26");
  EXPECT_EQ(calcolaNettoGarantito(v)->formato(), "300,00") << "type 2 does not earn its days again";
  v.giorniFerie = euro("2");
  EXPECT_EQ(calcolaNettoGarantito(v)->formato(), "200,00") << "two days of holiday";
  v.oreExtra = euro("1,5");
  v.giorniExtra = euro("1");
  v.orePermesso = euro("3");
  v.acconti = euro("100");
  v.importiExtra = euro("20,01");
  // 200 + 14,25 + 50 - 18,75 - 100 + 20,01
  EXPECT_EQ(calcolaNettoGarantito(v)->formato(), "165,51");
  v = {};
  v.tipo = TipoBusta::giornaliero;
  v.nettoA = euro("999");  // left over: type 3 has no payslip net to refresh
  v.giorni = euro("20");
  v.pagaGG = euro("45,55");
  EXPECT_EQ(calcolaNettoGarantito(v)->formato(), "-88,00") << "20 × 45,55 - 999";
  for (TipoBusta t : {TipoBusta::bustaPaga, TipoBusta::fattura}) {
    v.tipo = t;
    EXPECT_FALSE(calcolaNettoGarantito(v));
  }
  // Each pay by its hours is rounded once; one that does not fit gives none.
  v = {};
  v.tipo = TipoBusta::bustaGiornaliero;
  v.pagaHHextra = euro("15,50");
  v.oreExtra = euro("2,4029");
  EXPECT_EQ(calcolaNettoGarantito(v)->formato(), "37,24") << "37,24495";
  v.pagaHHextra = euro("25");
  v.oreExtra = euro("99.999.999.999.999");
  EXPECT_FALSE(calcolaNettoGarantito(v));
}

TEST(CalcoloBuste, FatturaConIVA) {
  EXPECT_EQ(aliquotaIVA(" 22 %"), 22);
  EXPECT_EQ(aliquotaIVA("  0 %"), 0);
  EXPECT_EQ(calcolaFattura(euro("100"), 22), euro("122"));
  EXPECT_EQ(calcolaFattura(euro("99,99"), 22), euro("121,9878"));
  EXPECT_EQ(calcolaFattura(euro("100"), 0), euro("100"));
  EXPECT_EQ(calcolaFattura(Money::daEuro(900'000'000'000'000), 22), std::nullopt) << "too large: none, not wrapped";
}

// Fields are read as "##,##0.00" shows them; what is no amount counts 0.
TEST(CalcoloBuste, LetturaDeiCampi) {
  const struct {
    const char* testo;
    const char* atteso;
  } casi[] = {{"", "0,00"}, {",", "0,00"}, {"abc", "0,00"}, {"1.000,005", "1.000,01"}, {"7,5", "7,50"}, {"-3", "-3,00"}};
  for (const auto& c : casi) EXPECT_EQ(importoCampo(QString::fromUtf8(c.testo)).formato(), c.atteso) << c.testo;
  EXPECT_EQ(importoCampo("1.000,005"), euro("1.000,01")) << "rounded, not only shown so";
}
