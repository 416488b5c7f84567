#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

namespace brivanto {

// Report 1: one row per sports centre with receipts in the period (live
// receipts of live contracts), in ascending order of its gross total: the
// gross, the taxable amount, the taxes of the two bands, the deductions,
// the reimbursements and the net (gross less taxes, pension fund and
// accessory guarantees), then the totals row and the criteria. Written as
// repSintetico_<stamp>.html in the reports folder and opened. Its path;
// none when the period cannot be read, the receipts cannot be read or the
// file cannot be written (the user was told).
std::optional<QString> reportSintetico(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
