#pragma once

#include <functional>
#include <optional>

#include "documento_contratto.h"

// Which document a contract gets, chosen in one way by the collaborator
// card and by the monthly batch.
namespace brivanto {

struct Impostazioni;

// The contract models of an installation (setting OPZ_FAMCONTRATTI).
enum class FamigliaContratti { standard, a201611A, ptev, qru, qx };
FamigliaContratti famigliaContratti(const Impostazioni& impostazioni);

// The PTEV family's question at every print: the association-type
// ("ORDA") contract of the 201611A family, or its own rectified one.
enum class SceltaContratto { orda, rettificato };
using ChiediSceltaContratto = std::function<SceltaContratto()>;

// Writes the document of the contract `x` (its type and template as the
// caller set them): a contract with a template gets the contract from the
// template; otherwise type 1 gets the sports model, type 2 the
// administrative model of the installation's family; any other type none
// (nessunDocumento, without a message). `chiedi` is asked only by the PTEV
// family, for contracts of type 1 and 2. The qx family has sports models
// for qualifications 1 and 3 only (`x.idQualifica`): another gives
// senzaModello, said to the user when the contract prints on its own and
// left to the batch to count otherwise.
EsitoStampa stampaContratto(Contesto c, const ContestoDocumento& x, const QString& formato, StampaInCoda* coda,
                            const ChiediSceltaContratto& chiedi);

// The qualification of the contract's first printable row, which names
// the contract's model; 0 when it has none. nullopt when it cannot be read.
std::optional<qint64> primaQualifica(Contesto c, qint64 idContratto);

// What the user is told of a contract without a model for its
// qualification.
QString avvisoSenzaModello();
}  // namespace brivanto
