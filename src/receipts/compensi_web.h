#pragma once

#include <optional>

#include "ricerche.h"

// What a month's receipt line takes from the attendance register and from
// the amounts recorded online and downloaded (table compensiWEB).
namespace brivanto {

class AmbienteDati;
struct Impostazioni;

// The attendance rows and downloaded amounts of the contract's
// qualification rows in the month that no receipt has paid yet.
int contaPresenzeNonRicevute(AmbienteDati& db, int anno, int mese, qint64 idContratto);

// A receipt line of the month pre-filled: its quantity, and the amount
// recorded online when the installation downloads amounts and one is
// waiting.
struct PrecompilazioneRiga {
  double quantita = 0;
  std::optional<ImportoWEB> compensoWeb;
};

// The amount recorded online makes the quantity one; otherwise the month's
// unpaid attendance. A monthly row (unit 3) counts one month whatever its
// attendance.
PrecompilazioneRiga precompilaRiga(AmbienteDati& db, const Impostazioni& impostazioni, int anno, int mese,
                                   qint64 idQualContr, qint64 idUM);

}  // namespace brivanto
