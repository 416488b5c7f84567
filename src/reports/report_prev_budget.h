#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

namespace brivanto {

// Report 5: the forecast cost of the contracts in force, one row per month
// of the sports year (September to August) or of the calendar year, one
// column per qualification (flat-rate ones aside) with the planned
// quantity times the unit amount of each live line of a live contract, a
// total per row and per column and a grand total. Lines whose
// qualification has no column are left out. The month chosen only names
// itself in the criteria. Written as repPrevBudget_<stamp>.html in the
// reports folder and opened. Its path; none without a year, when the rows
// cannot be read or the file cannot be written (the user was told).
std::optional<QString> reportPrevBudget(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
