#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

namespace brivanto {

// Report 13: the live payslips of the year (and month), of the centre and
// the cost centre when chosen and of the user's centres, one line each:
// the collaborator, the pay type, centre, discipline and cost centre, the
// period and twenty-nine amounts and quantities (the three rates are the
// collaborator's current ones). With the export box a ";" file, otherwise
// a page; both go to the reports folder as repBP_<stamp> and are opened.
// Its path; none when the rows cannot be read or the file cannot be
// written (the user was told).
std::optional<QString> reportBustePaga(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
