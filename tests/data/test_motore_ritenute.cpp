#include <gtest/gtest.h>

#include "motore_ritenute.h"

using namespace brivanto;

namespace {

Money euro(const char* t) { return *Money::leggi(QString::fromUtf8(t)); }
Aliquota perc(const char* t) { return *Aliquota::daValore(QString::fromUtf8(t)); }

// Regional scale in three bands, a flat municipal one.
DatiAddizionale regionaleAFasce() {
  return {true, std::nullopt,
          {{euro("0"), euro("15.000"), perc("1,23")},
           {euro("15.000"), euro("28.000"), perc("1,73")},
           {euro("28.000"), euro("50.000"), perc("2,33")}},
          {}};
}
DatiAddizionale comunaleUnica(Money esenzione = {}) {
  return {true, std::nullopt, {{euro("0"), euro("999.999.999"), perc("0,8")}}, esenzione};
}

IngressoRitenute ingresso(const char* totale, const char* lordo, int anno = 2023, const char* extra = "0") {
  IngressoRitenute in;
  in.totale = euro(totale);
  in.extra = euro(extra);
  in.lordo = euro(lordo);
  in.anno = anno;
  in.soglie = impostaSoglie(anno);
  in.irpef = perc("23");
  in.irpef2 = perc("25");
  in.regionale = regionaleAFasce();
  in.comunale = comunaleUnica();
  return in;
}

}  // namespace

TEST(MotoreRitenute, Soglie) {
  EXPECT_EQ(impostaSoglie(2018).sogliaEsenzione, euro("10.000"));
  EXPECT_EQ(impostaSoglie(2018).sogliaMassima, euro("30.658,28"));
  EXPECT_EQ(impostaSoglie(2017).sogliaEsenzione, euro("7.500"));
  EXPECT_EQ(impostaSoglie(2017).sogliaMassima, euro("28.158,28"));
}

// Amounts worked out by hand from the rules: IRPEF and every band amount
// are rounded to four decimals.
TEST(MotoreRitenute, IQuattroCasiDelleFasce) {
  const struct {
    const char* nome;
    IngressoRitenute in;
    const char* testo;
  } casi[] = {
      {"entro l'esenzione", ingresso("0", "5.000"), "0-0-0-0-0-0-0-0"},
      {"supera l'esenzione", ingresso("8.000", "4.000"), "460-0-24,6-0-16-0-2000-0"},
      {"con compensi di altri", ingresso("5.000", "4.000", 2023, "3.000"), "460-0-24,6-0-16-0-2000-0"},
      {"riempie la prima fascia", ingresso("29.000", "3.000"),
       "381,4044-335,43-38,6379-31,2621-13,2662-10,7338-3000-1341,72"},
      {"esattamente la soglia massima", ingresso("20.000", "10.658,28"),
       "2451,4044-0-200,3379-0-85,2662-0-10658,28-0"},
      {"prima fascia già piena", ingresso("31.000", "1.000"), "0-250-0-23,3-0-8-1000-1000"},
      {"prima del 2018", ingresso("7.000", "1.000", 2017), "115-0-6,15-0-4-0-500-0"},
  };
  for (const auto& c : casi) {
    const Ritenute r = calcolaRitenute(c.in);
    EXPECT_EQ(r.testo(), c.testo) << c.nome;
    EXPECT_TRUE(r.addRegTrovata) << c.nome;
    EXPECT_TRUE(r.addComTrovata) << c.nome;
  }
}

TEST(MotoreRitenute, TestiDelleFasceDellAddizionale) {
  const Ritenute r = calcolaRitenute(ingresso("29.000", "3.000"));
  EXPECT_EQ(r.imponibile(), euro("1.658,28"));
  EXPECT_EQ(r.testiReg(1).aliquote, "2,33%;");
  EXPECT_EQ(r.testiReg(1).importi, "38,64;");
  EXPECT_EQ(r.testiReg(1).imponibili, "1.658,28;");
  EXPECT_EQ(r.testiReg(2).imponibili, "1.341,72;");
  EXPECT_EQ(r.testiCom(2).aliquote, "0,8%;");
  EXPECT_EQ(r.aliquotaAddReg, Aliquota());

  // A compensation that spans two bands.
  const Ritenute due = calcolaRitenute(ingresso("14.000", "3.000"));
  EXPECT_EQ(due.testiReg(1).aliquote, "1,23%;1,73%;");
  EXPECT_EQ(due.testiReg(1).importi, "12,30;34,60;");
  EXPECT_EQ(due.testiReg(1).imponibili, "1.000,00;2.000,00;");
  EXPECT_EQ(due.addreg, euro("46,9"));
}

TEST(MotoreRitenute, AliquotePersonali) {
  IngressoRitenute in = ingresso("8.000", "4.000");
  in.regionale.personale = perc("0");
  in.comunale.personale = perc("0,5");
  const Ritenute r = calcolaRitenute(in);
  EXPECT_EQ(r.addreg, Money());
  EXPECT_TRUE(r.addRegTrovata);
  EXPECT_EQ(r.testiReg(1).aliquote, "0;");
  EXPECT_EQ(r.testiReg(1).importi, "0,00;");
  EXPECT_EQ(r.testiReg(1).imponibili, "2.000,00;");
  EXPECT_EQ(r.addcom, euro("10"));
  EXPECT_EQ(r.aliquotaAddCom, perc("0,5"));
  EXPECT_EQ(r.testiCom(1).aliquote, "0,5%;");

  // Across the upper limit the first bracket's base stops at the limit.
  IngressoRitenute oltre = ingresso("29.000", "3.000");
  oltre.regionale.personale = perc("2");
  const Ritenute o = calcolaRitenute(oltre);
  EXPECT_EQ(o.addreg, euro("33,1656"));
  EXPECT_EQ(o.addreg2, euro("26,8344"));
}

TEST(MotoreRitenute, EsenzioneComunale) {
  // Exemption 12.000, earlier receipts 11.000, gross 2.000: the spared
  // surcharge on 1.000 is recovered, then this payment's part.
  IngressoRitenute in = ingresso("11.000", "2.000");
  in.comunale = comunaleUnica(euro("12.000"));
  const Ritenute r = calcolaRitenute(in);
  EXPECT_EQ(r.addcom, euro("24"));
  EXPECT_EQ(r.testiCom(1).aliquote, "0,8%;0,8%;");
  EXPECT_EQ(r.testiCom(1).importi, QString::fromUtf8("8,00 (Conguaglio prec. esenzione a € 12.000,00);16,00;"));
  EXPECT_EQ(r.testiCom(1).imponibili, "1.000,00;2.000,00;");

  // Still inside the exemption after this payment.
  IngressoRitenute dentro = ingresso("10.000", "4.000");
  dentro.comunale = comunaleUnica(euro("15.000"));
  const Ritenute d = calcolaRitenute(dentro);
  EXPECT_EQ(d.addcom, Money());
  EXPECT_TRUE(d.addComTrovata);
  EXPECT_EQ(d.testiCom(1).aliquote, "0%;");
  EXPECT_EQ(d.testiCom(1).importi, "0,00;");
  EXPECT_EQ(d.testiCom(1).imponibili, "0,00;");

  // Leading bands below the lower edge: the recovery is made once, at the
  // rate of the band where this payment starts.
  IngressoRitenute fasce = ingresso("11.000", "2.000");
  fasce.comunale = {true, std::nullopt,
                    {{euro("0"), euro("5.000"), perc("0,5")}, {euro("5.000"), euro("20.000"), perc("0,8")}},
                    euro("12.000")};
  const Ritenute f = calcolaRitenute(fasce);
  EXPECT_EQ(f.addcom, euro("24"));
  EXPECT_EQ(f.testiCom(1).aliquote, "0,8%;0,8%;");
}

TEST(MotoreRitenute, SenzaAddizionaleComunaleESenzaAliquote) {
  IngressoRitenute in = ingresso("8.000", "4.000");
  in.opzSiCom = false;
  in.regionale.fasce.clear();
  const Ritenute r = calcolaRitenute(in);
  EXPECT_EQ(r.addcom, Money());
  EXPECT_TRUE(r.testiCom(1).aliquote.isEmpty());
  EXPECT_TRUE(r.addComTrovata);
  EXPECT_EQ(r.addreg, Money());
  EXPECT_FALSE(r.addRegTrovata);
  EXPECT_EQ(r.irpef, euro("460"));

  in.regionale.collaboratore = false;
  in.regionale.personale = perc("1");
  EXPECT_FALSE(calcolaRitenute(in).addRegTrovata);
}

TEST(MotoreRitenute, AliquoteFisseFinoAl2014) {
  IngressoRitenute in = ingresso("0", "10.000", 2014);
  in.opzAddFisse = true;
  const Ritenute r = calcolaRitenute(in);
  EXPECT_EQ(r.irpef, euro("575"));
  EXPECT_EQ(r.addreg, euro("123"));
  EXPECT_EQ(r.addcom, euro("90"));
  EXPECT_EQ(r.testiReg(1).aliquote, "1.23%");
  EXPECT_EQ(r.testiReg(1).importi, "123,00");
  EXPECT_EQ(r.testiCom(1).aliquote, "0.90%");
  EXPECT_EQ(r.aliquotaAddCom, perc("0,9"));
  in.anno = 2015;
  in.soglie = impostaSoglie(2015);
  EXPECT_EQ(calcolaRitenute(in).addreg, euro("30,75"));
}
