#pragma once

#include <QString>

#include "money.h"

namespace brivanto {

// A number in the general format of the Italian settings: no thousands
// separator, decimal comma, no trailing zeros ("12", "12,5", "-0,25").
QString numeroGenerale(double valore);
QString numeroGenerale(Money importo);

// An amount or a quantity as a grid or a document shows it beside others
// ("#.##0,00##"): two decimals at least, and the four it is kept to when it
// has them ("10,00", "2,555", "2,0161"), so that a quantity times its unit
// amount gives the amount shown beside it.
QString importoGriglia(Money valore);
QString numeroGriglia(double valore);

// The same digits back: "12", "12,5" or "12.5"; no value for anything else.
std::optional<double> leggiNumeroGenerale(const QString& testo);

}  // namespace brivanto
