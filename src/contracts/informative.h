#pragma once

#include <QString>

#include "documento_contratto.h"
#include "scelta_contratto.h"

// The privacy notices and the engagement letter that a collaborator gets
// with the contract `x`, on installations that offer them (OPZ_DOCXB,
// OPZ_DOCYD). Each writes "<prefix><tax code>.<format>" in the contracts
// folder and opens it, or writes into a joined file's `coda`.
namespace brivanto {

// Under the 2003 privacy code ("PrivacyXB_").
EsitoStampa stampaInformativaPrivacy(Contesto c, const ContestoDocumento& x, StampaInCoda* coda = nullptr);
// Under the GDPR ("PrivacyGDPR_XB_").
EsitoStampa stampaInformativaGDPR(Contesto c, const ContestoDocumento& x, StampaInCoda* coda = nullptr);
// The short GDPR notice printed after a contract ("PrivacyGDPR_XB_").
EsitoStampa stampaPrivacyBreve(Contesto c, const ContestoDocumento& x, StampaInCoda* coda = nullptr);
// The engagement letter for sports services ("IncaricoXB_").
EsitoStampa stampaLetteraIncarico(Contesto c, const ContestoDocumento& x, StampaInCoda* coda = nullptr);

// The collaborator card's entries:
// "Stampa informativa Privacy (XB)": the notice of the contract's signing
// date, the 2003 one before 25/05/2018 (or without a date), the GDPR one
// from that day.
EsitoStampa stampaInformativaPrivacyXB(Contesto c, const ContestoDocumento& x);
// "Stampa Incarico, Contratto e Privacy (XB)": the engagement letter, the
// contract and the notice in one file, "IncContrPrivacyXB_<tax code>".
EsitoStampa stampaIncaricoContrattoPrivacyXB(Contesto c, const ContestoDocumento& x, const QString& formato,
                                            const ChiediSceltaContratto& chiedi);
// "Stampa Contratto e Privacy (YD)": the contract and the short notice in
// one file, "ContrPrivacyYD_<tax code>", in 8 pt Arial.
EsitoStampa stampaContrattoPrivacyYD(Contesto c, const ContestoDocumento& x, const QString& formato,
                                     const ChiediSceltaContratto& chiedi);

}  // namespace brivanto
