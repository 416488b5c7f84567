#pragma once

#include "query_slot.h"

namespace brivanto {

class AmbienteDati;

// The fixed commands of receipt printing: the receipts marked for printing,
// and the contract, collaborator and centre of one receipt (by its id).
struct ComandiStampaRicevute {
  explicit ComandiStampaRicevute(AmbienteDati& ambiente);
  ComandoFisso stampaRicevute;
  ComandoFisso preparaStampaRicevute;
};

}  // namespace brivanto
