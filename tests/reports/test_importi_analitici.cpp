// The audit of receipts against the exemption threshold: within it, only
// tax withheld is out of place, whatever the deductions; above it, the
// taxable amounts must match the part above the threshold.
#include <gtest/gtest.h>

#include "importi_analitici.h"

using namespace brivanto;

namespace {

// A table of receipts, each with its gross and a few entries, is run through notaVerifica against
// a threshold of 10.000 euro, and the note returned is compared with the expected amount. Amounts
// are written as Italian text and turned into Money here, so the cases read like the figures on a
// receipt.
Money euro(const char* testo) { return Money::leggi(QString::fromLatin1(testo)).value(); }

}  // namespace

TEST(NotaVerifica, RitenuteConRitenuteTrattenuteConTrattenute) {
  using I = ImportiAnalitici;
  struct Caso {
    const char* descrizione;
    const char* lordo;
    // An initializer_list does not own its elements. The arrays behind these live as long as the
    // table because the cases are written in place with braces; a list kept beyond the table would
    // dangle.
    std::initializer_list<std::pair<I::Voce, const char*>> voci;
    const char* nota;
  };
  // Within the threshold the note adds up tax and surcharges alone: 20,00 + 1,00 + 2,00 + 0,50 =
  // 23,50, with the 50,00 of trattGA left out. Above it the note is the taxable amounts less the
  // excess. For 10.100,00 the excess is 100,00, so 60,00 + 40,00 matches, taxing the whole gives
  // 10.100,00 - 100,00 = 10.000,00, and taxing nothing gives -100,00.
  const Caso casi[] = {
      {"within the threshold, nothing withheld", "1.000,00", {}, ""},
      {"a pension-fund deduction alone", "1.000,00", {{I::trattFP, "30,00"}}, ""},
      {"deductions of every kind, no tax", "1.000,00", {{I::trattFP, "30,00"}, {I::trattGA, "5,00"},
                                                        {I::trattVarie, "10,00"}}, ""},
      {"tax withheld as much as the other deductions", "1.000,00", {{I::irpef, "30,00"}, {I::trattVarie, "30,00"}},
       "30,00"},
      {"tax of both bands and the surcharges", "1.000,00", {{I::irpef, "20,00"}, {I::irpef2, "1,00"},
                                                            {I::addReg, "2,00"}, {I::addCom2, "0,50"},
                                                            {I::trattGA, "50,00"}}, "23,50"},
      {"above it, taxed on the excess", "10.100,00", {{I::imponibile, "60,00"}, {I::imponibile2, "40,00"},
                                                      {I::irpef, "23,00"}}, ""},
      {"above it, taxed on the whole", "10.100,00", {{I::imponibile, "10.100,00"}}, "10.000,00"},
      {"above it, nothing taxed", "10.100,00", {{I::trattFP, "30,00"}}, "-100,00"},
  };
  for (const Caso& caso : casi) {
    // A fresh object for each case, so no entry carries over from the one before.
    I importi;
    importi.v[I::lordo] = euro(caso.lordo);
    for (const auto& [voce, importo] : caso.voci) importi.v[voce] = euro(importo);
    EXPECT_EQ(notaVerifica(importi, Money::daEuro(10000), Money()), QString::fromLatin1(caso.nota)) << caso.descrizione;
  }
}
