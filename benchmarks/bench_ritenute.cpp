// How many withholding computations a second one core makes: the monthly
// run searches the gross from the net with many of them per receipt. Each
// round computes the withholding of a million grosses of one collaborator
// (IRPEF, regional bands, municipal rate with its exemption); prints the
// median of five rounds. Target: at least a million a second.
//
// Usage: bench_ritenute [--size N]: N computations a round.
#include <chrono>
#include <cstdio>
#include <vector>

#include "aliquote_prova.h"
#include "misure.h"
#include "motore_ritenute.h"
#include "valori_prova.h"

namespace {

using namespace brivanto;
using test::euro;
using test::perc;

constexpr int giri = 5;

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

}  // namespace

int main(int argc, char* argv[]) {
  const int calcoli = misure::dimensione(argc, argv, 1'000'000);
  IngressoRitenute in = ingresso();
  std::vector<double> alSecondo;
  std::int64_t somma = 0;  // read at the end, so no computation is left out
  for (int giro = 0; giro < giri; ++giro) {
    const auto inizio = std::chrono::steady_clock::now();
    for (int i = 0; i < calcoli; ++i) {
      in.lordo = Money::daDecimillesimi(30000000 + (i % 1000) * 100);
      somma += calcolaRitenute(in).irpef.decimillesimi();
    }
    alSecondo.push_back(calcoli / std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
  }
  std::printf("%d computations a round, median of %d rounds (IRPEF withheld in all: %lld)\n", calcoli, giri,
              static_cast<long long>(somma / 10000));
  misure::stampaMisura("ritenute", alSecondo, "al secondo", 1e6, true);
  return somma > 0 ? 0 : 1;
}
