#pragma once

#include "cu_esportazioni.h"

namespace brivanto {

// The B.Point import files of format 8, records of fixed width:
// "PERCI770" (the recipients), "QUADRI770" (their amounts) and "SOSTI770"
// (the agent's first centre). Every record carries the agent's company
// code in B.Point and names the recipient by a partitario key of five
// letters, distinct for every recipient of the export. Refused when the
// company code is not of six digits or the centre's legal representative
// is not written as name and surname.
EsitoEsportazioneCU esportazioneBPoint(const SostitutoEsportazioneCU& sostituto);

}  // namespace brivanto
