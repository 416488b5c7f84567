#pragma once

#include "contesto.h"

namespace brivanto {

class FinestraPrincipale;

// Refreshes the online-users label and the receipts button, then registers
// this PC in the online-users table. Does nothing while a list is being
// filled. The count is taken before this PC's own row is rewritten.
void CheckUserOnline(const Contesto& contesto, StatoFinestraPrincipale& stato, FinestraPrincipale& finestra);

// The message shown once when other PCs are found online.
inline const QString testoAltriUtentiOnline =
    QStringLiteral("Hanno eseguito l'accesso ad Brivanto altri utenti, pertanto alcune funzionalità verranno "
                   "disattivate per salvaguardare l'integrità dei dati.");

}  // namespace brivanto
