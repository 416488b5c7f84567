#include "parametri_annuali.h"

#include <array>

namespace brivanto {

namespace {

struct Riga {
  int dal;
  ParametriAnnuali valori;
};

const std::array<Riga, 4>& tabella() {
  // The first bracket ends 20.658,28 above the exemption threshold.
  static const std::array<Riga, 4> righe = {{
      // Exemption of 7.500 (art. 69 TUIR); the fixed surcharge rates of the
      // installations that kept them.
      {0, {Money::daEuro(7500), Money::daCentesimi(2815828), true, false, false, false}},
      {2015, {Money::daEuro(7500), Money::daCentesimi(2815828), false, false, false, false}},
      // Exemption raised to 10.000 (Legge di bilancio 2018, L. 205/2017);
      // the surcharge tables move to the cadastral code.
      {2018, {Money::daEuro(10000), Money::daCentesimi(3065828), false, true, true, false}},
      // Municipal exemptions set on taxable income count from the threshold.
      {2020, {Money::daEuro(10000), Money::daCentesimi(3065828), false, true, true, true}},
  }};
  return righe;
}

}  // namespace

const ParametriAnnuali& parametriAnnuali(int anno) {
  const auto& righe = tabella();
  const Riga* scelta = &righe.front();
  for (const Riga& r : righe)
    if (r.dal <= anno) scelta = &r;
  return scelta->valori;
}

}  // namespace brivanto
