#pragma once

#include "money.h"

namespace brivanto {

// The figures and rules of the withholding that change with the year, as
// one table of dated rows: each row holds from the year it starts until the
// next row's year.
struct ParametriAnnuali {
  Money sogliaEsenzione;  // yearly exemption of amateur sports compensations
  Money sogliaMassima;    // upper limit of the first bracket
  // Installations with fixed surcharge rates (opzAddFisse) apply them.
  bool addizionaliFisse = false;
  // Municipal bands and exemptions are found by the comune's cadastral code
  // (before: by its id).
  bool comuniPerCodice = false;
  // Installations that raise the municipal exemption by the exemption
  // threshold (opzEsenzComSoglia) do so.
  bool esenzioneComunaleConSoglia = false;
  // A municipal exemption on taxable income is raised by the exemption
  // threshold.
  bool esenzioneSulReddito = false;
};

// The figures in force in a year.
const ParametriAnnuali& parametriAnnuali(int anno);

}  // namespace brivanto
