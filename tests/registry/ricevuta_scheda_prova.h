#pragma once

#include "ricevuta_collaboratore.h"

namespace brivanto::test {

// The card's receipt of November 2026 paid on 10/12/2026, on the contract
// `idContratto` (its lines read) when it is in force then.
inline void scegliNovembre(RicevutaCollaboratore& r, qint64 idContratto) {
  r.campi.mese = 11;
  r.campi.annoRif = 2026;
  r.campi.annoPagamento = 2026;
  r.campi.dataPag = "10/12/2026";
  for (const VoceContratto& v : r.contrattiDelMese())
    if (v.id == idContratto) r.scegliContratto(v);
}

}  // namespace brivanto::test
