// How many withholding computations a second one core makes: the monthly
// run searches the gross from the net with many of them per receipt.
#include <benchmark/benchmark.h>

#include "motore_ritenute.h"
#include "valori_prova.h"
#include "aliquote_prova.h"

namespace {

using namespace brivanto;
using test::euro;
using test::perc;

IngressoRitenute ingresso() {
  IngressoRitenute in;
  in.totale = euro("29.000");
  in.lordo = euro("3.000");
  in.anno = 2023;
  in.soglie = impostaSoglie(2023);
  in.irpef = perc("23");
  in.irpef2 = perc("25");
  in.regionale = {true, std::nullopt,
                  {{euro("0"), euro("15.000"), perc("1,23")},
                   {euro("15.000"), euro("28.000"), perc("1,73")},
                   {euro("28.000"), euro("50.000"), perc("2,33")}},
                  {}};
  in.comunale = {true, std::nullopt, {{euro("0"), euro("999.999"), perc("0,8")}}, euro("12.000")};
  return in;
}

void calcoloDelleRitenute(benchmark::State& stato) {
  IngressoRitenute in = ingresso();
  std::int64_t passo = 0;
  for (auto _ : stato) {
    in.lordo = Money::daDecimillesimi(30000000 + (passo++ % 1000) * 100);
    benchmark::DoNotOptimize(calcolaRitenute(in).irpef);
  }
  stato.SetItemsProcessed(stato.iterations());
}
BENCHMARK(calcoloDelleRitenute);

}  // namespace
