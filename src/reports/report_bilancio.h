#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"
#include "rifiuto.h"

namespace brivanto {

// Report 7: one centre's compensations of a reference year, month by
// month, by discipline, cost centre, qualification and collaborator, with
// a total at every level; every live receipt line of a live receipt of a
// live contract counts, whatever its sign. The site applies; the cost
// centre does not (the report does not offer it). The page goes to the
// reports folder as repBilancio_<stamp>.html; the ";" file to the export
// folder (the reports folder when none is given) as repBilancio_<stamp>.csv.
// Each opened; its path, or none when the rows cannot be read, the folder
// is missing or the file cannot be written (the user was told).
std::optional<QString> reportBilancio(const Contesto& c, const ParametriReport& p);
std::optional<QString> reportBilancioCSV(const Contesto& c, const ParametriReport& p);

// Report 7 from the launcher: a centre and a year are required; the
// export box chooses the ";" file.
EsitoAzione<> lanciaReportBilancio(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
