#pragma once

#include "query_slot.h"

namespace brivanto {

class AmbienteDati;

// The fixed command of receipt composition: the contract, collaborator and
// centre of one receipt (by its id); no row when one of them is missing.
// (The receipts a print run prints are its own: composizione_ricevuta.h.)
struct ComandiStampaRicevute {
  explicit ComandiStampaRicevute(AmbienteDati& ambiente);
  ComandoFisso preparaStampaRicevute;
};

}  // namespace brivanto
