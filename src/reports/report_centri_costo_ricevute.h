#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

namespace brivanto {

// The previous layout of report 8: the live receipts of live collaborators,
// collaborator by collaborator, each with one row per cost centre of its
// live lines (within the user's and the chosen site) and then its own
// totals from the receipt row, both bands included. The site, centre,
// period and collaborator choices apply; the others do not. An HTML page
// (repCentriCosto_<stamp>.html in the reports folder) or, with the export
// box, a ";" file in the export folder, opened. Its path; none when the
// period or the rows cannot be read or the file cannot be written (the
// user was told).
std::optional<QString> reportCentriCostoOld(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
