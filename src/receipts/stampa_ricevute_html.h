#pragma once

#include <QString>
#include <optional>

#include "blocchi_ricevuta.h"
#include "contesto_programma.h"

// The receipts printed as one HTML document per print run (a DOC document
// is the same HTML for the word processor), in Windows-1252, into the
// receipts folder, and opened with the desktop's program. File names carry
// the moment of the run and a suffix when another run took the name.
namespace brivanto {

class GiroStampaRicevute;

// Every live receipt the run composed, by name, payment date and id: the
// flat-rate ones in their own layout, the others as receipts, a page each.
// The path written; none when the document could not be written (the user
// was told).
std::optional<QString> stampaRicevuteHTML(const Contesto& c, const GiroStampaRicevute& giro);

// The travel reimbursement of every live receipt the run composed.
std::optional<QString> stampaRimborsoViaggio(const Contesto& c, const GiroStampaRicevute& giro);

// The flat-rate receipt in a file of its own ("ricForfait" + its id).
// None when it was not written: the user was told why (a receipt whose
// contract, collaborator or centre is missing is named).
std::optional<QString> stampaRicevutaForfait(const Contesto& c, qint64 idRicevuta);

// What the flat-rate receipt prints besides the receipt: its contract's
// dates and centre, its collaborator. None when the receipt, contract,
// collaborator or centre is missing.
std::optional<DatiForfait> leggiForfait(const Contesto& c, qint64 idRicevuta);

}  // namespace brivanto
