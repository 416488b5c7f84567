#pragma once

#include <QString>

#include "money.h"

namespace brivanto {

// A number in the general format of the Italian settings: no thousands
// separator, decimal comma, no trailing zeros ("12", "12,5", "-0,25").
QString numeroGenerale(double valore);
QString numeroGenerale(Money importo);

// The same digits back: "12", "12,5" or "12.5"; no value for anything else.
std::optional<double> leggiNumeroGenerale(const QString& testo);

}  // namespace brivanto
