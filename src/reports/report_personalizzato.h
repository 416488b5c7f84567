#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

namespace brivanto {

// A personal report: the model `p.idReport` as one flat table, the
// collaborator's or centre's columns and then the value columns, one row
// per receipt, receipt line or contract (one per collaborator or centre
// with the totals option), and a last row with the totals of the summable
// columns, exact to the cent. Amounts and dates are written as every report
// writes them. An HTML page repSelf_<stamp>.html in the reports folder, or
// with the export box a ";" file <title's letters and digits>_<stamp>.csv in
// the export folder; opened. Its path; none when the model, its folder or
// its data could not be read or the file could not be written (the user
// was told).
std::optional<QString> reportPersonalizzato(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
