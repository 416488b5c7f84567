#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"
#include "rifiuto.h"

namespace brivanto {

// Report 14: what the recorded attendance is worth, whatever receipts
// paid it: per collaborator, contract line, unit amount, unit and month
// of the year, the units worked, their gross at the line's current unit
// amount and the collaborator's share of the takings. Every group is
// listed, with blank cells where its contract line lacks a site, a cost
// centre or the like, so the page's partial per collaborator and its total
// add up the lines shown. The page (repCosti-Presenze_<stamp>.html) and
// the ";" file (the same name in .csv, without partials or totals) go to
// the reports folder; the file's folder is opened after it. Its path; none
// when the rows cannot be read or the file cannot be written (the user was
// told).
std::optional<QString> reportCostiPresenze(const Contesto& c, const ParametriReport& p);
std::optional<QString> reportCostiPresenzeCSV(const Contesto& c, const ParametriReport& p);

// Report 14 from the launcher: the export box chooses the ";" file.
EsitoAzione<> lanciaReportCostiPresenze(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
