#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

namespace brivanto {

// Report 3: the gross compensations month by month, one column per live
// qualification (of the chosen contract type, or of every type but the
// flat-rate one) and, with every type or the flat-rate type chosen, a
// column "Rimborsi forfetari" for the receipts of flat-rate contracts; a
// total per month and per column. Months are placed by their number; a
// sports year runs from September to August. The lines of a qualification
// that has no column (deleted since) are left out rather than counted in
// another's. Written as repComparativo_<stamp>.html in the reports folder
// and opened. Its path; none when the period cannot be read, the receipts
// cannot be read or the file cannot be written (the user was told).
std::optional<QString> reportComparativo(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
