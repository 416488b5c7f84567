#pragma once

#include "documento_contratto.h"

// The letters of a contract's life after its signing. Each writes into the
// contracts folder a file named with its prefix and the collaborator's tax
// code, ending in "." + the contracts' format (OPZ_EXTC), and opens it; only
// the end letter can write into a batch's joined file instead. They read
// the centre, the collaborator and the contract of `x`.
namespace brivanto {

// The centre withdraws early from the contract ("contrRECESSO_").
EsitoStampa stampaLetteraRecesso(Contesto c, const ContestoDocumento& x);
// The centre reminds that the contract ends ("contrTERMINE_"); worded as a
// resolution on installations with OPZ_LETTRISOLUZIONE.
EsitoStampa stampaLetteraFineContratto(Contesto c, const ContestoDocumento& x, StampaInCoda* coda = nullptr);
// The collaborator resigns ("contrCESS-COMPENSI_" for a sports contract,
// "contrCESS-COCOCO_" otherwise).
EsitoStampa stampaLetteraDimissioni(Contesto c, const ContestoDocumento& x, int idTipoContratto);
// The centre extends the contract ("contrPROL-COMPENSI_" / "contrPROL-COCOCO_").
EsitoStampa stampaLetteraProlungamento(Contesto c, const ContestoDocumento& x, int idTipoContratto);
// The extension agreements of instructors and of administrative staff.
EsitoStampa stampaProrogaIstruttore(Contesto c, const ContestoDocumento& x);
EsitoStampa stampaProrogaAmministrativo(Contesto c, const ContestoDocumento& x);
// The card's "Stampa Lettera di Prolungamento (Sorvena)" (offered with
// OPZ_PROROGHEJQ): the agreement of the contract's type, or a message for
// a type that has none (nessunDocumento).
EsitoStampa stampaProrogaPerTipo(Contesto c, const ContestoDocumento& x);

}  // namespace brivanto
