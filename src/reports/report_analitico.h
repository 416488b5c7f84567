#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

namespace brivanto {

// Report 2 without the receipts' detail: one line per collaborator with
// the sums of his live receipts of live contracts in the period (site,
// centre, contract type and collaborator when chosen), ordered by surname,
// name and tax code; a total line and a combined-total line of the
// written lines' amounts rounded to the cent. With `conDatiAnagrafici`
// the name is the collaborator's personal-data block. With no month and no
// centre chosen the sums are audited against the exemption threshold of
// the period's year (the first year of a sports year or of a range of
// dates): a collaborator whose taxable amounts or withholdings disagree
// with his gross is written in red with the difference; for a whole year
// or a range of dates the user is asked whether to list only those.
// Written as repAnalitico_<stamp>.html in the reports folder or, with the
// export box ticked, as repAnalitico_<stamp>.csv in its folder, and
// opened. Its path; none when the period cannot be read, the receipts
// cannot be read or the file cannot be written (the user was told).
std::optional<QString> reportAnalitico(const Contesto& c, const ParametriReport& p, bool conDatiAnagrafici);

// The year whose exemption threshold audits the period: the calendar
// year, the first year of a sports year, the year of the first date.
int annoVerifica(const ParametriReport& p);

// What "Visualizza" runs for report 2: with the export box the analytic
// file at once; otherwise, after asking whether to include the personal
// data and the detail of every receipt, the detailed or the analytic page.
void lanciaReportAnalitico(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
