#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

namespace brivanto {

// Reports 19 and 20: the gross of the live receipt lines of live receipts
// of live contracts in the period, months as rows and the contract lines'
// cost centres (19) or disciplines (20) as columns, with a total column
// and a total row. The month is the reference month, or under "Cassa" the
// month of payment; a sports year lists September to August with their
// years. Every cost centre (discipline) that holds an amount gets its
// column, whatever its sign; one that holds none gets none. Written as
// repMensileCDC_<stamp>.html or repMensileDiscipline_<stamp>.html in the
// reports folder and opened. Its path; none when the period or the rows
// cannot be read or the file cannot be written (the user was told).
std::optional<QString> reportMensileCDC(const Contesto& c, const ParametriReport& p);
std::optional<QString> reportMensileDiscipline(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
