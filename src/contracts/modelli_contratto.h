#pragma once

#include <QString>

#include "documento_contratto.h"

// The contract models with fixed legal text. Each writes the contract of
// `x.idContratto` (between the centre `x.idCentro` and the collaborator
// `x.idDip`) into the contracts folder, named with the model and the id and
// ending in `formato` (".HTML", ".DOC", ".doc", ".html": only the name
// changes), and opens it; with a batch's `coda` it writes into the batch's
// file instead.
namespace brivanto {

// The default pair: the administrative (CO.CO.CO.) contract and the sports
// agreement.
EsitoStampa stampaContrattoA201611(Contesto c, const ContestoDocumento& x, const QString& formato,
                                   StampaInCoda* coda = nullptr);
EsitoStampa stampaContrattoB201611(Contesto c, const ContestoDocumento& x, const QString& formato,
                                   StampaInCoda* coda = nullptr);

// The 201611A family, with the installation code in the name and heading.
EsitoStampa stampaContrattoA201611A(Contesto c, const ContestoDocumento& x, const QString& formato,
                                    StampaInCoda* coda = nullptr);
EsitoStampa stampaContrattoB201611A(Contesto c, const ContestoDocumento& x, const QString& formato,
                                    StampaInCoda* coda = nullptr);

// The rectified contracts of the PTEV family.
EsitoStampa stampaContrattoA201404PTEV(Contesto c, const ContestoDocumento& x, const QString& formato,
                                       StampaInCoda* coda = nullptr);
EsitoStampa stampaContrattoB201402PTEV(Contesto c, const ContestoDocumento& x, const QString& formato,
                                       StampaInCoda* coda = nullptr);

// The QRU family, with the installation code in the name and label.
EsitoStampa stampaContrattoA201808QRU(Contesto c, const ContestoDocumento& x, const QString& formato,
                                      StampaInCoda* coda = nullptr);
EsitoStampa stampaContrattoB201808QRU(Contesto c, const ContestoDocumento& x, const QString& formato,
                                      StampaInCoda* coda = nullptr);

// The qx family: the administrative contract, and the sports agreements
// of instructors (qualification 1) and coordinators (qualification 3).
EsitoStampa stampaContrattoA201910qx(Contesto c, const ContestoDocumento& x, const QString& formato,
                                     StampaInCoda* coda = nullptr);
EsitoStampa stampaContrattoI201910qx(Contesto c, const ContestoDocumento& x, const QString& formato,
                                     StampaInCoda* coda = nullptr);
EsitoStampa stampaContrattoC201910qx(Contesto c, const ContestoDocumento& x, const QString& formato,
                                     StampaInCoda* coda = nullptr);

}  // namespace brivanto
