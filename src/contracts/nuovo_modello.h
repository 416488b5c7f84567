#pragma once

#include <QString>

#include "contesto_programma.h"
#include "rifiuto.h"

// "Nuovo modello": a user's contract template of a type, with the type's
// standard title and no items yet. Needs no right of its own: the editor
// that opens it asks for right 2 before any change.
namespace brivanto {

class NuovoModello {
 public:
  explicit NuovoModello(Contesto c) : c_(c) {}

  // "Crea": a template of the type (1 sports, 2 administrative; -1 none
  // chosen) with its standard title and no items: its id, or the refusal
  // with the field to focus ("tipo" or "descrizione").
  EsitoAzione<qint64> crea(int idTipo, const QString& descrizione);

 private:
  Contesto c_;
};

}  // namespace brivanto
