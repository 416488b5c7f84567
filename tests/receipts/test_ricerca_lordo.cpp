// The net-to-gross search every writer of receipts shares: over a table of
// agreed nets, rates and deductions, the gross it finds gives the net
// agreed, and no gross below it does.
#include <gtest/gtest.h>

#include "aliquote_prova.h"
#include "funzioni_testo.h"
#include "ricerca_lordo.h"
#include "valori_prova.h"

using namespace brivanto;
using test::euro;
using test::perc;

namespace {

// Far above the exemption from other payers, below the upper threshold:
// the whole compensation taxable in the first bracket.
IngressoRitenute ingresso(const char* irpef, const char* regionale, const char* comunale) {
  IngressoRitenute in;
  in.anno = 2026;
  in.soglie = impostaSoglie(2026);
  in.extra = in.soglie.sogliaEsenzione + euro("1.000");
  in.irpef = in.irpef2 = perc(irpef);
  in.regionale = {true, perc(regionale), {}, {}};
  in.comunale = {true, perc(comunale), {}, {}};
  return in;
}

// The regional surcharge by the bands of the scale, a municipal one of a
// single band, and the second bracket's own IRPEF rate.
IngressoRitenute aFasce() {
  IngressoRitenute in = ingresso("23", "0", "0");
  in.extra = in.soglie.sogliaMassima - euro("500");
  in.irpef2 = perc("43");
  in.regionale = {true, std::nullopt,
                  {{euro("0"), euro("15.000"), perc("1,23")}, {euro("15.000"), euro("999.999.999"), perc("1,73")}},
                  {}};
  in.comunale = {true, std::nullopt, {{euro("0"), euro("999.999.999"), perc("0,8")}}, {}};
  return in;
}

struct Caso {
  const char* nome;
  IngressoRitenute in;
  const char* netto;
  const char* trattenute = "0";
  const char* lordo = "";  // the gross expected, where the case names it
};

}  // namespace

TEST(RicercaLordo, IlLordoPiuPiccoloCheDaIlNettoConcordato) {
  const QList<Caso> casi = {
      // 372,15 and 372,16 both leave 278,00: a step of the search that went
      // up by two cents from 372,14 stopped on 372,16.
      {"278,00 at 23 %, 1,5 % and 0,8 %", ingresso("23", "1,5", "0,8"), "278,00", "0", "372,15"},
      {"250,00 at 23 %, 1,5 % and 0,8 %", ingresso("23", "1,5", "0,8"), "250,00", "0", "334,67"},
      {"28,00 at 23 %, 1,5 % and 0,8 %", ingresso("23", "1,5", "0,8"), "28,00"},
      {"1.000,00 at 23 %, 1,5 % and 0,8 %", ingresso("23", "1,5", "0,8"), "1.000,00"},
      {"278,00 and 10,00 of deductions", ingresso("23", "1,5", "0,8"), "278,00", "10,00"},
      // Two or three amounts going up a cent on the same cent of gross: the
      // net steps back, and some nets are met twice.
      {"278,01 at 43 %, 3,33 % and 0,9 %", ingresso("43", "3,33", "0,9"), "278,01"},
      {"99,99 at 43 %, 3,33 % and 0,9 %", ingresso("43", "3,33", "0,9"), "99,99"},
      {"155,55 at 49,5 %, 49,5 % and 0,5 %", ingresso("49,5", "0", "0,5"), "155,55"},
      {"777,77 at 33,3 %, 2,7 % and 0,8 %", ingresso("33,3", "2,7", "0,8"), "777,77"},
      {"400,00 on the bands, across the upper threshold", aFasce(), "400,00"},
      {"1.234,56 on the bands, across the upper threshold", aFasce(), "1.234,56"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    IngressoRitenute in = k.in;
    const Money netto = euro(k.netto), trattenute = euro(k.trattenute);
    const std::optional<LordoCalcolato> trovato = cercaLordo(in, netto, trattenute);
    ASSERT_TRUE(trovato);
    EXPECT_EQ(trovato->netto, netto);
    EXPECT_EQ(calcolaDaLordo(in, trovato->lordo, trattenute).netto, netto);
    if (*k.lordo) {
      EXPECT_EQ(formatEuro(trovato->lordo), k.lordo);
    }
    // No gross from the net plus the deductions up to the one found gives
    // the net agreed.
    for (Money lordo = netto + trattenute; lordo < trovato->lordo; lordo += Money::daCentesimi(1))
      ASSERT_NE(calcolaDaLordo(in, lordo, trattenute).netto, netto) << formatEuro(lordo).toStdString();
  }
}

// A rate typed wrong (230 for 23) gives no gross, rather than one that
// grows without end.
TEST(RicercaLordo, UnAliquotaSbagliataNonDaUnLordo) {
  IngressoRitenute in = ingresso("230", "1,5", "0,8");
  EXPECT_FALSE(cercaLordo(in, euro("278,00")));
}
