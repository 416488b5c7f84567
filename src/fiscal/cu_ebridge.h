#pragma once

#include "cu_esportazioni.h"

namespace brivanto {

// The EBRIDGE import file "AGCIN15" of format 7: the agent's two lines,
// then two "CO" records of 754 characters a recipient, the first with the
// amounts withheld as final tax ("I"), the second with those withheld on
// account ("A"). Refused when the agent's tax code does not fit its field.
EsitoEsportazioneCU esportazioneEbridge(const SostitutoEsportazioneCU& sostituto);

}  // namespace brivanto
