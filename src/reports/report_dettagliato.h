#pragma once

#include <QString>
#include <optional>

#include "contesto_programma.h"
#include "parametri_report.h"

namespace brivanto {

// Report 2 with the receipts' detail: one line per live receipt of a live
// contract in the period (centre, site, contract type and collaborator
// when chosen), by surname and name, then by reference month
// ("Competenza") or payment date ("Cassa"), centre and receipt; with the
// centre and period, the kind of compensation, the region and comune of
// the surcharges and the means of payment; a subtotal line after each
// collaborator's receipts, each collaborator on his own background, then a
// total and a combined-total line. With no month, centre and contract type
// chosen each receipt is audited: its taxable amounts must equal the part
// of its gross above the exemption threshold of its tax year, given what
// the collaborator was paid in that year before it and by other payers,
// and a receipt within the threshold must have nothing withheld; the
// difference shows in red under the name. Written as
// repDettagliato_<stamp>.html in the reports folder and opened. Its path;
// none when the period cannot be read, the receipts cannot be read or the
// file cannot be written (the user was told).
std::optional<QString> reportDettagliato(const Contesto& c, const ParametriReport& p, bool conDatiAnagrafici);

}  // namespace brivanto
