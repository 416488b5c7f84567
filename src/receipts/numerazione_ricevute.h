#pragma once

#include <QtGlobal>
#include <optional>

#include "esito.h"

// Receipt numbers: a collaborator's live receipts of one payment year are
// numbered 1, 2, 3 … across every centre; retired receipts hold none.
namespace brivanto {

class AmbienteDati;
class ArchivioImpostazioni;
class QuerySlot;
struct Impostazioni;

// The next number of the collaborator's payment year: the highest number
// of his live receipts paid in it, plus one; 1 when there is none. No value
// when the receipts could not be read. A writer reads it inside its write
// transaction, so no other PC can take the number before it is stored.
std::optional<int> prossimoNumero(QuerySlot& lettura, qint64 idDip, int anno);

// Which receipts a renumbering covers: one collaborator (0: all) and the
// payment years from `dalAnno`, or only `soloAnno`.
struct AmbitoNumerazione {
  qint64 idDip = 0;
  int dalAnno = 2000;
  std::optional<int> soloAnno;
};

// Gives the live receipts of each collaborator and payment year of the
// scope the numbers 1 … n by payment date, then id, after copying every
// number of the scope into PrecNumRic; retired receipts of the scope get 0.
// Years after the current one are numbered too. One write: done whole or
// not at all (the write slot told the user why).
bool rinumera(AmbienteDati& db, const AmbitoNumerazione& ambito);

// The realignment the program runs: forced, for the scope asked; not
// forced (the start), over the whole database once, while OPZ_ALLNUM is
// "0", which it then sets to "1".
bool allineaNumerazione(AmbienteDati& db, ArchivioImpostazioni& archivio, const Impostazioni& impostazioni,
                        bool forzato, const AmbitoNumerazione& ambito);

}  // namespace brivanto
