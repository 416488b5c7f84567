#pragma once

#include "contesto.h"

namespace brivanto {

class FinestraPrincipale;

// Registers this PC in the online-users table, then refreshes the
// online-users label (this PC counted) and the receipts button. Does nothing
// while a list is being filled or once the shut-down has begun.
void CheckUserOnline(const Contesto& contesto, StatoFinestraPrincipale& stato, FinestraPrincipale& finestra);
// The label and the receipts button as the table's rows are now, without
// registering this PC: PCs that came or left since the last check are
// counted. The same guards.
void aggiornaUtentiOnline(const Contesto& contesto, StatoFinestraPrincipale& stato, FinestraPrincipale& finestra);
// How often the idle main window counts the PCs online again.
inline constexpr int intervalloUtentiOnline = 60 * 1000;  // ms

// The message shown once when other PCs are found online.
inline const QString testoAltriUtentiOnline =
    QStringLiteral("Hanno eseguito l'accesso a Brivanto altri utenti, pertanto alcune funzionalità verranno "
                   "disattivate per salvaguardare l'integrità dei dati.");

}  // namespace brivanto
