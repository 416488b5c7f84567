#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

namespace brivanto {

// Report 4: what one sports centre withheld in a month or a whole year (by
// reference month under "Competenza", by payment date under "Cassa") and
// pays over with the F24: the IRPEF of the two bands under tax code 1040,
// the regional surcharge per region under 3802, the municipal surcharge
// per comune under 3848, each band 1 plus band 2. Three centred tables in
// repRitenuteFiscali_<stamp>.html of the reports folder, opened unless
// `apri` is false. Only the calendar period counts. Its path; none when the
// period cannot be read (a month without its year), the receipts cannot be
// read or the file cannot be written (the user was told).
std::optional<QString> reportRitenuteFiscali(const Contesto& c, const ParametriReport& p, bool apri = true);

}  // namespace brivanto
