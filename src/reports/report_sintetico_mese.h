#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"
#include "rifiuto.h"

namespace brivanto {

// Report 9: for one centre and one month, the live receipt lines of
// contracts with one qualification at most, grouped by the contract line's
// qualification and cost centre: the gross split into the part within the
// yearly exemption threshold and the taxable part, the IRPEF, the two
// surcharges and the net, with a subtotal per group and a total. The
// period is the calendar year with its month only. Written as
// repSinteticoMese_<stamp>.html in the reports folder and opened. Its path;
// none when the period or the rows cannot be read or the file cannot be
// written (the user was told).
std::optional<QString> reportSinteticoMese(const Contesto& c, const ParametriReport& p);

// Report 9 from the launcher: a centre, then a month are required; the
// notice on contracts with several qualifications comes before the report.
EsitoAzione<> lanciaReportSinteticoMese(const Contesto& c, const ParametriReport& p);

}  // namespace brivanto
