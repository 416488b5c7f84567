#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"
#include "rifiuto.h"

namespace brivanto {

// Report 8: one row per live receipt line (of a live receipt and a live
// collaborator), grouped by the cost centre stored on the line, with the
// gross, the IRPEF, the two surcharges and the net; a subtotal per cost
// centre and a grand total. The centre, site, cost-centre, contract-type,
// qualification and collaborator choices test the contract and its line.
// An HTML page (repCentriCosto_<stamp>.html in the reports folder) or, with
// the export box, a ";" file in the export folder, opened. Its path; none
// when the period or the rows cannot be read or the file cannot be written
// (the user was told).
std::optional<QString> reportCentriCosto(const Contesto& c, const ParametriReport& p);

// Report 8 from the launcher: with the installation's option the user
// chooses the previous layout, by receipt; otherwise the report above.
EsitoAzione<> lanciaReportCentriCosto(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
