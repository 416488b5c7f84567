/*
 * Checks the withholding calculation by itself, without a database: an input record goes into
 * calcolaRitenute, and the result is compared as one text, by field and as the entries stored with
 * the receipt. ingresso() fills a complete record for a year, verifica() replaces its rates and
 * bands, and small modifiers change one aspect of a copy. A payment is free up to the national
 * exemption, falls in the first bracket up to the upper limit and in the second beyond it, with
 * IRPEF and both surcharges worked out per bracket. The last test covers the table of yearly
 * figures.
 */
#include <gtest/gtest.h>

#include "motore_ritenute.h"
#include "parametri_annuali.h"
#include "valori_prova.h"
#include "aliquote_prova.h"

using namespace brivanto;
using test::euro;
using test::perc;

namespace {

// Regional scale in three bands, a flat municipal one.
DatiAddizionale regionaleAFasce() {
  // nullopt means there is no personal rate, which differs from a personal rate of zero: the
  // latter takes the place of the bands.
  return {true, std::nullopt,
          {{euro("0"), euro("15.000"), perc("1,23")},
           {euro("15.000"), euro("28.000"), perc("1,73")},
           {euro("28.000"), euro("50.000"), perc("2,33")}},
          {}};
}
// One band wide enough for the amounts used here acts as a flat rate. The default amount of zero
// means no municipal exemption.
DatiAddizionale comunaleUnica(Money esenzione = {}) {
  return {true, std::nullopt, {{euro("0"), euro("999.999.999"), perc("0,8")}}, esenzione};
}

// totale is the sum of the year's earlier receipts, lordo is this payment and extra is what others
// have paid. With 5.000, 4.000 and 3.000 the year reaches 12.000, so 2.000 is taxable above the
// exemption of 10.000.
IngressoRitenute ingresso(const char* totale, const char* lordo, int anno = 2023, const char* extra = "0") {
  IngressoRitenute in;
  in.totale = euro(totale);
  in.extra = euro(extra);
  in.lordo = euro(lordo);
  in.anno = anno;
  // The thresholds are derived from the year here, so a test that changes anno afterwards has to
  // set soglie again.
  in.soglie = impostaSoglie(anno);
  in.irpef = perc("23");
  in.irpef2 = perc("25");
  in.regionale = regionaleAFasce();
  in.comunale = comunaleUnica();
  return in;
}

// A second data set: four regional bands, three municipal ones and a second
// bracket rate apart from the first, so that a band or bracket mixed up shows.
IngressoRitenute verifica(const char* totale, const char* lordo, int anno = 2023, const char* extra = "0") {
  IngressoRitenute in = ingresso(totale, lordo, anno, extra);
  in.irpef2 = perc("27");
  in.regionale.fasce = {{euro("0"), euro("15.000"), perc("1,23")},
                        {euro("15.000"), euro("28.000"), perc("1,58")},
                        {euro("28.000"), euro("50.000"), perc("1,72")},
                        {euro("50.000"), euro("999.999.999"), perc("1,73")}};
  in.comunale.fasce = {{euro("0"), euro("15.000"), perc("0,5")},
                       {euro("15.000"), euro("28.000"), perc("0,6")},
                       {euro("28.000"), euro("999.999.999"), perc("0,8")}};
  return in;
}
// Personal rates replace the bands, but the payment is still split between the brackets. Passing 0
// sets a rate of zero and does not remove it. The record is taken by value, so these modifiers can
// be nested freely.
IngressoRitenute personali(IngressoRitenute in, const char* regionale, const char* comunale) {
  in.regionale.personale = perc(regionale);
  in.comunale.personale = perc(comunale);
  return in;
}
// Asks for the fixed surcharge rates. They apply in the cases of 2014, while from 2015 the bands
// are used even with the option on.
IngressoRitenute fisse(IngressoRitenute in) {
  in.opzAddFisse = true;
  return in;
}
IngressoRitenute senzaComunale(IngressoRitenute in) {
  in.opzSiCom = false;
  return in;
}
// The municipal exemption is compared with the year's whole amount and not with the taxable part.
// Reaching it exactly still counts as inside: 10.000 plus 4.000 is exempt at 14.000.
IngressoRitenute esenzione(IngressoRitenute in, const char* m) {
  in.comunale.esenzione = euro(m);
  return in;
}

}  // namespace

// The exemption changes between 2017 and 2018, and the upper limit moves with it because the first
// bracket stays 20.658,28 wide.
TEST(MotoreRitenute, Soglie) {
  EXPECT_EQ(impostaSoglie(2018).sogliaEsenzione, euro("10.000"));
  EXPECT_EQ(impostaSoglie(2018).sogliaMassima, euro("30.658,28"));
  EXPECT_EQ(impostaSoglie(2017).sogliaEsenzione, euro("7.500"));
  EXPECT_EQ(impostaSoglie(2017).sogliaMassima, euro("28.158,28"));
}

// Amounts worked out by hand from the rules: IRPEF and every band amount
// are rounded to four decimals.
TEST(MotoreRitenute, IQuattroCasiDelleFasce) {
  // Bands are measured on the year's running amount, exempt part included. In case h, 9.000 plus
  // 25.000 reaches 34.000: 1.000 is exempt, 20.658,28 falls in the first bracket at 23% for
  // 4.751,4044, and 3.341,72 in the second at 27% for 902,2644. The first bracket's regional part
  // is 5.000 at 1,23%, 13.000 at 1,58% and 2.658,28 at 1,72%: 61,50 plus 205,40 plus 45,7224 is
  // 312,6224.
  const struct {
    const char* nome;
    IngressoRitenute in;
    // Eight figures joined by hyphens: IRPEF of the first and second bracket, regional surcharge
    // of both, municipal surcharge of both, the taxable part of the payment, and how much of that
    // lies in the second bracket. Case g ends in 3000-1341,72, so 1.658,28 was taxed in the first.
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

      // Second data set (IRPEF 23 / 27, bands of verifica()).
      {"a: primo compenso entro l'esenzione", verifica("0", "5.000"), "0-0-0-0-0-0-0-0"},
      {"b: totale esattamente la soglia di esenzione", verifica("6.000", "4.000"), "0-0-0-0-0-0-0-0"},
      {"b2: i compensi di altri restano entro l'esenzione", verifica("3.000", "2.000", 2023, "5.000"),
       "0-0-0-0-0-0-0-0"},
      {"c: supera l'esenzione, esente 2.000 nella prima fascia", verifica("8.000", "4.000"),
       "460-0-24,6-0-10-0-2000-0"},
      {"d: i compensi di altri portano oltre l'esenzione", verifica("5.000", "3.000", 2023, "4.000"),
       "460-0-24,6-0-10-0-2000-0"},
      {"e: oltre l'esenzione su due fasce", verifica("12.000", "3.000", 2023, "2.000"), "690-0-43,9-0-17-0-3000-0"},
      {"f: esattamente la soglia massima, prima fascia saltata", verifica("20.000", "10.658,28"),
       "2451,4044-0-172,1224-0-69,2662-0-10658,28-0"},
      {"g: riempie la prima fascia", verifica("29.000", "3.000"),
       "381,4044-362,2644-28,5224-23,0776-13,2662-10,7338-3000-1341,72"},
      {"g2: i compensi di altri portano nella seconda fascia", verifica("20.000", "3.000", 2023, "9.000"),
       "381,4044-362,2644-28,5224-23,0776-13,2662-10,7338-3000-1341,72"},
      {"h: supera entrambe le soglie, tre fasce", verifica("9.000", "25.000"),
       "4751,4044-902,2644-312,6224-57,4776-124,2662-26,7338-24000-3341,72"},
      {"i: i compensi di altri hanno già riempito la prima fascia", verifica("25.000", "2.000", 2023, "6.000"),
       "0-540-0-34,4-0-16-2000-2000"},
      {"i0: totale esattamente la soglia massima prima del pagamento", verifica("30.658,28", "1.000"),
       "0-270-0-17,2-0-8-1000-1000"},
      {"j: soglie del 2017", verifica("7.000", "2.000", 2017), "345-0-18,45-0-7,5-0-1500-0"},
      {"j: lo stesso nel 2018 resta esente", verifica("7.000", "2.000", 2018), "0-0-0-0-0-0-0-0"},
      {"j2: seconda fascia con le soglie del 2017", verifica("28.000", "1.000", 2017),
       "36,4044-227,2644-2,7224-14,4776-1,2662-6,7338-1000-841,72"},
      {"j2: lo stesso nel 2023 resta nella prima", verifica("28.000", "1.000"), "230-0-17,2-0-8-0-1000-0"},
      {"arrotondamento a quattro decimali, metà al pari (addizionale)", verifica("8.000", "4.000,01"),
       "460,0023-0-24,6001-0-10-0-2000,01-0"},
      {"arrotondamento a quattro decimali, metà al pari (IRPEF)", verifica("8.000", "4.000,015"),
       "460,0034-0-24,6002-0-10,0001-0-2000,015-0"},
      {"p1: aliquote personali, 0 comunale", personali(verifica("8.000", "4.000"), "2", "0"),
       "460-0-40-0-0-0-2000-0"},
      {"p2: aliquota personale oltre l'esenzione", personali(verifica("12.000", "3.000"), "2", "0"),
       "690-0-60-0-0-0-3000-0"},
      {"p3: aliquota personale sulle due fasce", personali(verifica("29.000", "3.000"), "2", "0"),
       "381,4044-362,2644-33,1656-26,8344-0-0-3000-1341,72"},
      {"p4: aliquota personale, esente e due fasce", personali(verifica("9.000", "25.000"), "2", "0"),
       "4751,4044-902,2644-413,1656-66,8344-0-0-24000-3341,72"},
      {"p5: aliquota personale con compensi di altri", personali(verifica("5.000", "3.000", 2023, "4.000"), "2", "0"),
       "460-0-40-0-0-0-2000-0"},
      {"p6: aliquota personale, prima fascia già piena", personali(verifica("30.658,28", "1.000"), "2", "0"),
       "0-270-0-20-0-0-1000-1000"},
      {"fisse 2014: sull'imponibile, esente escluso", fisse(verifica("7.000", "2.000", 2014)),
       "345-0-18,45-0-13,5-0-1500-0"},
      {"fisse 2014 su due fasce", fisse(verifica("7.000", "22.000", 2014)),
       "4751,4044-227,2644-254,0968-10,3532-185,9245-7,5755-21500-841,72"},
      {"fisse non nel 2015: fasce", fisse(verifica("7.000", "2.000", 2015)), "345-0-18,45-0-7,5-0-1500-0"},
      {"senza l'opzione nel 2014: fasce", verifica("7.000", "2.000", 2014), "345-0-18,45-0-7,5-0-1500-0"},
      {"senza addizionale comunale", senzaComunale(verifica("8.000", "4.000")), "460-0-24,6-0-0-0-2000-0"},
      {"dentro l'esenzione comunale", esenzione(verifica("10.000", "4.000"), "15.000"), "920-0-49,2-0-0-0-4000-0"},
      {"esenzione comunale pari al totale", esenzione(verifica("10.000", "4.000"), "14.000"),
       "920-0-49,2-0-0-0-4000-0"},
      {"esenzione appena superata: conguaglio su 1.000", esenzione(verifica("11.000", "2.000"), "12.000"),
       "460-0-24,6-0-15-0-2000-0"},
      {"conguaglio limitato ai compensi propri", esenzione(verifica("1.000", "1.000", 2023, "10.500"), "12.000"),
       "230-0-12,3-0-10-0-1000-0"},
      {"esenzioni superate insieme: nessun conguaglio", esenzione(verifica("8.000", "5.000"), "12.000"),
       "690-0-36,9-0-15-0-3000-0"},
      {"conguaglio alla fascia dove il pagamento comincia", esenzione(verifica("18.000", "4.000"), "20.000"),
       "920-0-63,2-0-72-0-4000-0"},
      // The first bracket has nothing to place: the payment starts in the
      // second, and the spared surcharge is recovered there, once.
      {"conguaglio con prima fascia vuota", esenzione(verifica("30.658,28", "1.000"), "31.000"),
       "0-270-0-17,2-0-173,2662-1000-1000"},
      // An exemption above the upper limit: recovered once, in the first
      // bracket, on the earlier receipts' 19.000 above the national exemption.
      {"esenzione oltre la soglia massima: un solo conguaglio", esenzione(verifica("29.000", "5.000"), "33.000"),
       "381,4044-902,2644-28,5224-57,4776-165,2662-26,7338-5000-3341,72"},
      // The yearly amount stays within that exemption in both brackets.
      {"dentro l'esenzione oltre la soglia massima", esenzione(verifica("29.000", "5.000"), "35.000"),
       "381,4044-902,2644-28,5224-57,4776-0-0-5000-3341,72"},
  };
  // Once the year passes the municipal exemption, the surcharge spared on earlier receipts is
  // recovered with this payment. With 11.000 before, 2.000 now and an exemption of 12.000, 0,5% is
  // due on the earlier 1.000 above the national exemption and on the new 2.000: 5 plus 10. The
  // recovery is capped at the person's own receipts, so 1.000 of their own and 10.500 from others
  // give a base of 1.000, not 1.500.
  for (const auto& c : casi) {
    const Ritenute r = calcolaRitenute(c.in);
    // Ties at the fourth decimal go to the even digit: a taxable 2.000,015 at 23% is 460,00345 and
    // gives 460,0034, and 2.000,01 at 0,5% is 10,00005 and gives 10.
    EXPECT_EQ(r.testo(), QString::fromUtf8(c.testo)) << c.nome;
    // A surcharge of zero still counts as found when it comes from an exemption, a personal rate
    // of zero or the municipal option being off.
    EXPECT_TRUE(r.addRegTrovata) << c.nome;
    EXPECT_TRUE(r.addComTrovata) << c.nome;
  }
}

TEST(MotoreRitenute, TestiDelleFasceDellAddizionale) {
  const Ritenute r = calcolaRitenute(ingresso("29.000", "3.000"));
  // imponibile() is the first bracket's part, 30.658,28 less 29.000, whereas the seventh figure of
  // testo() is the taxable amount of both brackets.
  EXPECT_EQ(r.imponibile(), euro("1.658,28"));
  EXPECT_EQ(r.testiReg(1).aliquote, "2,33%;");
  EXPECT_EQ(r.testiReg(1).importi, "38,64;");
  EXPECT_EQ(r.testiReg(1).imponibili, "1.658,28;");
  EXPECT_EQ(r.testiReg(2).imponibili, "1.341,72;");
  EXPECT_EQ(r.testiCom(2).aliquote, "0,8%;");
  // With bands there is no single rate to report, so this stays at its default. The tests below
  // find it filled for a personal or a fixed rate.
  EXPECT_EQ(r.aliquotaAddReg, Aliquota());

  // A compensation that spans two bands.
  const Ritenute due = calcolaRitenute(ingresso("14.000", "3.000"));
  // The payment runs from 14.000 to 17.000, so 1.000 ends the first band and 2.000 opens the next.
  // A semicolon closes an entry and therefore also follows the last one.
  EXPECT_EQ(due.testiReg(1).aliquote, "1,23%;1,73%;");
  EXPECT_EQ(due.testiReg(1).importi, "12,30;34,60;");
  EXPECT_EQ(due.testiReg(1).imponibili, "1.000,00;2.000,00;");
  EXPECT_EQ(due.addreg, euro("46,9"));
}

// The band entries stored with the receipt, worked out by hand on the
// second data set: rates, amounts and taxable parts of one surcharge and
// bracket.
TEST(MotoreRitenute, TestiDiOgniFascia) {
  // A recovery puts an entry of its own in front, labelled with the exemption, and the payment's
  // entry follows. Here it is 1.000 at 0,5%.
  const char* const congu12 = "5,00 (Conguaglio prec. esenzione a € 12.000,00);10,00;";
  // The recovery is 8.000 at 0,6%, the rate of the band where the payment starts at 18.000,
  // although part of the earlier receipts lay in the 0,5% band.
  const char* const congu20 = "48,00 (Conguaglio prec. esenzione a € 20.000,00);24,00;";
  const char* const congu31b = "165,27 (Conguaglio prec. esenzione a € 31.000,00);8,00;";
  const struct {
    const char* nome;
    IngressoRitenute in;
    bool comunale;
    // The bracket number, 1 or 2, and not the position of a rate band.
    int fascia;
    // The three texts run in parallel, entry by entry. Fixed rates have a form of their own, with
    // a decimal point in the rate and no closing semicolon.
    const char* aliquote;
    const char* importi;
    // Empty texts mean that nothing is taxable in that bracket or that the municipal option is
    // off. Inside the municipal exemption there is an entry of zeros instead.
    const char* imponibili;
  } casi[] = {
      {"entro l'esenzione: nessuna voce", verifica("0", "5.000"), false, 1, "", "", ""},
      {"c: una fascia, esente tolto", verifica("8.000", "4.000"), false, 1, "1,23%;", "24,60;", "2.000,00;"},
      {"c: comunale", verifica("8.000", "4.000"), true, 1, "0,5%;", "10,00;", "2.000,00;"},
      {"e: due fasce", verifica("12.000", "3.000", 2023, "2.000"), false, 1, "1,23%;1,58%;", "12,30;31,60;",
       "1.000,00;2.000,00;"},
      {"e: due fasce comunali", verifica("12.000", "3.000", 2023, "2.000"), true, 1, "0,5%;0,6%;", "5,00;12,00;",
       "1.000,00;2.000,00;"},
      {"f: la prima riga è sotto il margine", verifica("20.000", "10.658,28"), false, 1, "1,58%;1,72%;",
       "126,40;45,72;", "8.000,00;2.658,28;"},
      {"h: tre fasce, esente tolto dalla prima", verifica("9.000", "25.000"), false, 1, "1,23%;1,58%;1,72%;",
       "61,50;205,40;45,72;", "5.000,00;13.000,00;2.658,28;"},
      {"h: seconda fascia dal margine superiore", verifica("9.000", "25.000"), false, 2, "1,72%;", "57,48;",
       "3.341,72;"},
      {"i: nulla nella prima fascia", verifica("25.000", "2.000", 2023, "6.000"), true, 1, "", "", ""},
      {"i: seconda fascia", verifica("25.000", "2.000", 2023, "6.000"), true, 2, "0,8%;", "16,00;", "2.000,00;"},
      {"i0: nulla da collocare, il giro si ferma alla prima riga", verifica("30.658,28", "1.000"), false, 1, "", "",
       ""},
      {"p1: personale regionale", personali(verifica("8.000", "4.000"), "2", "0"), false, 1, "2%;", "40,00;",
       "2.000,00;"},
      {"p1: personale comunale 0", personali(verifica("8.000", "4.000"), "2", "0"), true, 1, "0%;", "0,00;",
       "2.000,00;"},
      {"p3: personale fino al margine superiore", personali(verifica("29.000", "3.000"), "2", "0"), false, 1, "2%;",
       "33,17;", "1.658,28;"},
      {"p3: personale in seconda fascia", personali(verifica("29.000", "3.000"), "2", "0"), false, 2, "2%;", "26,83;",
       "1.341,72;"},
      {"fisse: regionale", fisse(verifica("7.000", "2.000", 2014)), false, 1, "1.23%", "18,45", "1.500,00"},
      {"fisse: comunale", fisse(verifica("7.000", "2.000", 2014)), true, 1, "0.90%", "13,50", "1.500,00"},
      {"senza addizionale comunale", senzaComunale(verifica("8.000", "4.000")), true, 1, "", "", ""},
      {"dentro l'esenzione comunale", esenzione(verifica("10.000", "4.000"), "15.000"), true, 1, "0%;", "0,00;",
       "0,00;"},
      {"conguaglio dell'esenzione appena superata", esenzione(verifica("11.000", "2.000"), "12.000"), true, 1,
       "0,5%;0,5%;", congu12, "1.000,00;2.000,00;"},
      {"conguaglio alla fascia dove il pagamento comincia", esenzione(verifica("18.000", "4.000"), "20.000"), true,
       1, "0,6%;0,6%;", congu20, "8.000,00;4.000,00;"},
      {"conguaglio con prima fascia vuota", esenzione(verifica("30.658,28", "1.000"), "31.000"), true, 1, "", "", ""},
      {"conguaglio in seconda fascia", esenzione(verifica("30.658,28", "1.000"), "31.000"), true, 2, "0,8%;0,8%;",
       congu31b, "20.658,28;1.000,00;"},
  };
  for (const auto& c : casi) {
    const Ritenute r = calcolaRitenute(c.in);
    const TestiAddizionale t = c.comunale ? r.testiCom(c.fascia) : r.testiReg(c.fascia);
    EXPECT_EQ(t.aliquote, QString::fromUtf8(c.aliquote)) << c.nome;
    EXPECT_EQ(t.importi, QString::fromUtf8(c.importi)) << c.nome;
    EXPECT_EQ(t.imponibili, QString::fromUtf8(c.imponibili)) << c.nome;
  }
}

TEST(MotoreRitenute, AliquotePersonali) {
  IngressoRitenute in = ingresso("8.000", "4.000");
  // A personal rate of zero counts as a rate: the surcharge is found, its amount is 0,00 and the
  // taxable 2.000 is still recorded, unlike the 0,00 recorded inside a municipal exemption.
  in.regionale.personale = perc("0");
  in.comunale.personale = perc("0,5");
  const Ritenute r = calcolaRitenute(in);
  EXPECT_EQ(r.addreg, Money());
  EXPECT_TRUE(r.addRegTrovata);
  EXPECT_EQ(r.testiReg(1).aliquote, "0%;");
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
  // An exempt payment has a rate even though nothing is due, so it must not be reported like a
  // missing one.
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
  // The 0,5% band ends at 5.000, below the 10.000 where taxation begins, so it takes no part:
  // 1.000 and 2.000 at 0,8% give 8 plus 16.
  const Ritenute f = calcolaRitenute(fasce);
  EXPECT_EQ(f.addcom, euro("24"));
  EXPECT_EQ(f.testiCom(1).aliquote, "0,8%;0,8%;");

  // Exemption raised to 33.000, earlier receipts 29.000, this payment 5.000
  // across both brackets: 152,00 recovered once on the 19.000 of earlier
  // receipts, then 13,27 and 26,73 on the two parts of this payment.
  IngressoRitenute oltre = ingresso("29.000", "5.000");
  oltre.comunale = comunaleUnica(euro("33.000"));
  const Ritenute o = calcolaRitenute(oltre);
  EXPECT_EQ(o.addcom, euro("165,2662"));
  EXPECT_EQ(o.addcom2, euro("26,7338"));
  EXPECT_EQ(o.testiCom(2).importi, "26,73;");
}

TEST(MotoreRitenute, SenzaAddizionaleComunaleESenzaAliquote) {
  IngressoRitenute in = ingresso("8.000", "4.000");
  in.opzSiCom = false;
  // Without bands or a personal rate the regional surcharge is zero and reported as not found,
  // whereas the municipal one, switched off, is zero but counts as found. IRPEF is unaffected: 23%
  // of 2.000.
  in.regionale.fasce.clear();
  const Ritenute r = calcolaRitenute(in);
  EXPECT_EQ(r.addcom, Money());
  EXPECT_TRUE(r.testiCom(1).aliquote.isEmpty());
  EXPECT_TRUE(r.addComTrovata);
  EXPECT_EQ(r.addreg, Money());
  EXPECT_FALSE(r.addRegTrovata);
  EXPECT_EQ(r.irpef, euro("460"));

  // With collaboratore false, even a personal rate does not make the surcharge count as found.
  in.regionale.collaboratore = false;
  in.regionale.personale = perc("1");
  EXPECT_FALSE(calcolaRitenute(in).addRegTrovata);
}

TEST(MotoreRitenute, AliquoteFisseFinoAl2014) {
  // 7.500 is exempt in 2014, so 2.500 is taxable: 575 at 23%, 30,75 at 1,23% and 22,50 at 0,9%,
  // the fixed municipal rate used in place of the 0,8% band.
  IngressoRitenute in = ingresso("0", "10.000", 2014);
  in.opzAddFisse = true;
  const Ritenute r = calcolaRitenute(in);
  EXPECT_EQ(r.irpef, euro("575"));
  // On the 2.500 above the exemption, as IRPEF: the same as the bands of 2015.
  EXPECT_EQ(r.addreg, euro("30,75"));
  EXPECT_EQ(r.addcom, euro("22,5"));
  EXPECT_EQ(r.testiReg(1).aliquote, "1.23%");
  EXPECT_EQ(r.testiReg(1).importi, "30,75");
  EXPECT_EQ(r.testiCom(1).aliquote, "0.90%");
  EXPECT_EQ(r.aliquotaAddCom, perc("0,9"));
  // The option stays on but has no effect in 2015. The regional amount is unchanged because the
  // first band carries the same 1,23%.
  in.anno = 2015;
  in.soglie = impostaSoglie(2015);
  EXPECT_EQ(calcolaRitenute(in).addreg, euro("30,75"));
}

// The year's figures: each row holds from its year to the next row's.
TEST(ParametriAnnuali, OgniRigaValeDalSuoAnno) {
  // The years sit on both sides of a change: 2014 and 2015, 2017 and 2018, 2019 and 2020. A row
  // that began a year early or late would fail at one of them.
  const struct {
    int anno;
    const char* esenzione;
    bool fisse, perCodice, conSoglia, sulReddito;
  } casi[] = {
      {2010, "7.500", true, false, false, false},  {2014, "7.500", true, false, false, false},
      {2015, "7.500", false, false, false, false}, {2017, "7.500", false, false, false, false},
      {2018, "10.000", false, true, true, false},  {2019, "10.000", false, true, true, false},
      {2020, "10.000", false, true, true, true},   {2026, "10.000", false, true, true, true},
  };
  for (const auto& c : casi) {
    const ParametriAnnuali& p = parametriAnnuali(c.anno);
    EXPECT_EQ(p.sogliaEsenzione, euro(c.esenzione)) << c.anno;
    EXPECT_EQ(p.sogliaMassima - p.sogliaEsenzione, euro("20.658,28")) << c.anno;
    EXPECT_EQ(p.addizionaliFisse, c.fisse) << c.anno;
    EXPECT_EQ(p.comuniPerCodice, c.perCodice) << c.anno;
    EXPECT_EQ(p.esenzioneComunaleConSoglia, c.conSoglia) << c.anno;
    EXPECT_EQ(p.esenzioneSulReddito, c.sulReddito) << c.anno;
  }
}
