#pragma once

#include "archivio.h"
#include "elenchi.h"

// The users' own qualifications, each of a contract type; the built-in ones
// and the reserved "FORFAIT" and "RISERVATO" are not kept here.
namespace brivanto {

class Qualifiche {
 public:
  explicit Qualifiche(const Contesto& contesto) : c_(contesto) {}

  qint64 idQualifica = 0;  // the qualification being edited, 0 none

  // The contract types offered (not the flat-rate refunds), sorted.
  Elenco tipi();
  // The user qualifications, sorted: "[Sportivi] Istruttore".
  Elenco elenco();
  // After the user's Yes: the qualification to edit, with its type.
  struct Voce {
    qint64 idTipoContratto = 0;
    QString descrizione;
  };
  std::optional<Voce> modifica(qint64 id);
  // `idTipo` -1 when none is chosen. A duplicate is the same description in
  // the same contract type (blanks and case ignored). After a save the form
  // is back in insert mode. The column to focus when refused: "tipo" or
  // "descrizione".
  EsitoAzione<> salva(qint64 idTipo, const QString& descrizione);
  bool elimina(qint64 id);

 private:
  const Contesto& c_;
};

}  // namespace brivanto
