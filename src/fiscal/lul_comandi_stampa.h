#pragma once

#include "query_slot.h"

namespace brivanto {

class AmbienteDati;

// The fixed commands of the Libro Unico pages: the heading of one receipt's
// page and its lines (by the receipt's id).
struct ComandiStampaLUL {
  explicit ComandiStampaLUL(AmbienteDati& ambiente);
  ComandoFisso preparaStampaLUL;
  ComandoFisso preparaStampaVociLUL;
};

}  // namespace brivanto
