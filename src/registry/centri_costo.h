#pragma once

#include <array>

#include "archivio.h"
#include "elenchi.h"

// The cost centres; "non definito" (id 1) is built in. The installation's
// editor may also keep the daily hours a cost centre allows.
namespace brivanto {

class CentriCosto {
 public:
  // `conOre`: the editor with the daily hours (option opzCcostiNEW).
  CentriCosto(const Contesto& contesto, bool conOre) : c_(contesto), conOre_(conOre) {}

  // The row being edited: -1 at start and after a deletion, 0 after a
  // save or "Annulla", else the id loaded for modification.
  qint64 idCcostiCorrente = -1;

  Elenco elenco();
  // Loads a row for modification after the user's Yes; the fixed row is
  // refused. Its description and hours, or none.
  struct Voce {
    QString descrizione;
    std::array<int, 3> ore{};  // weekdays, Saturday, Sunday
  };
  std::optional<Voce> modifica(qint64 id);
  // `ore`: the three hour fields as typed (blank = 0). The id saved, or
  // the refusal with its focus: "descrizione", "LunVen", "Sabato",
  // "Domenica".
  EsitoAzione<qint64> salva(const QString& descrizione, const std::array<QString, 3>& ore = {});
  bool elimina(qint64 id);

 private:
  const Contesto& c_;
  bool conOre_;
};

}  // namespace brivanto
