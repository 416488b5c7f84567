#pragma once

#include "contesto.h"

namespace brivanto {

class FinestraPrincipale;

// Registers this PC in the online-users table, then refreshes the
// online-users label (this PC counted) and the receipts button. Does nothing
// while a list is being filled or once the shut-down has begun.
void CheckUserOnline(const Contesto& contesto, StatoFinestraPrincipale& stato, FinestraPrincipale& finestra);

// The message shown once when other PCs are found online.
inline const QString testoAltriUtentiOnline =
    QStringLiteral("Hanno eseguito l'accesso a Brivanto altri utenti, pertanto alcune funzionalità verranno "
                   "disattivate per salvaguardare l'integrità dei dati.");

}  // namespace brivanto
