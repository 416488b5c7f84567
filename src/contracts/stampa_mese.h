#pragma once

#include <QString>

#include "documento_contratto.h"
#include "scelta_contratto.h"

// The documents of one centre and one month in one joined file: the
// contracts signed in the month (standard report 11) and the end letters of
// the contracts that end in it (standard report 15).
namespace brivanto {

// The choices of the reports form ("Reports & Stampe"), as its lists hold
// them; -1 where nothing is chosen.
struct FiltriStampaMese {
  qint64 idCentro = -1;
  qint64 idSede = -1;  // the contracts only
  int mese = 0;        // 1 to 12
  QString nomeMese;    // the month's name, in the file name
  int anno = 0;
  qint64 idTipoContratto = -1;
};

// "Contratti_<centre>_<month><year>": each contract with its own model, as
// the collaborator card prints it (`chiedi` for the PTEV family). Contracts
// the qx family has no model for are left out and counted in a message.
// nessunDocumento, after a message, when nothing matches. The reports form
// chooses a month before it calls (a month outside 1 to 12 is misuse).
EsitoStampa stampaContrattiMese(Contesto c, const FiltriStampaMese& filtri, const ChiediSceltaContratto& chiedi);
// "FINEContratti_<centre>_<month><year>": the end letters.
EsitoStampa stampaFineContrattiMese(Contesto c, const FiltriStampaMese& filtri);

}  // namespace brivanto
