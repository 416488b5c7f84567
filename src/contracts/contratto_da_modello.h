#pragma once

#include <QString>

#include "documento_contratto.h"

// The contract written from a template that users compose: its header,
// its premises and articles with their merge fields ("\\IBAN\\"), an item
// with a qualification field written once per printable qualification.
namespace brivanto {

// Writes the contract `x.idContratto` from the template `x.idModello` into
// "contrCOMPENSO_" + id + `formato` (or into a batch's `coda`) and opens it.
// `anteprima`: the template editor's preview, on the first centre, the
// newest contract and sample data, with the fields left visible.
EsitoStampa stampaContrattoDaModello(Contesto c, const ContestoDocumento& x, bool anteprima, const QString& formato,
                                     StampaInCoda* coda = nullptr);

// The list styles of a section (modelliContratti.pElenco, aElenco).
struct StileElenco {
  QString apertura;
  QString voceAperta;
  QString voceChiusa;
  QString chiusura;
};
StileElenco stileElenco(int stile);

// Whether an item is repeated for each qualification of the contract.
bool voceDiQualifica(const QString& testo);

}  // namespace brivanto
