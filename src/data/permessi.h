#pragma once

#include <QString>

namespace brivanto {

struct Impostazioni;
struct Sessione;

// Right N of the logged-in user: granted when login is off, otherwise when
// character N of the user's rights text is "1". A text shorter than N, or a
// number below 1, refuses it.
bool abilitato(int diritto, const Impostazioni& impostazioni, const Sessione& sessione);

// True when the user may see amounts: any of rights 4, 6, 7 or 12.
bool abilitatoGestione(const Impostazioni& impostazioni, const Sessione& sessione);

// What a refused operation tells the user (a message without title).
inline const QString testoNonAutorizzatoModifiche =
    QStringLiteral("L'utente non è autorizzato ad effettuare modifiche. Contattare l'amministratore del Centro "
                   "Sportivo per essere abilitato.");
// The same, for an entry point that opens a feature.
inline const QString testoNonAutorizzatoFunzionalita =
    QStringLiteral("L'utente non è autorizzato ad utilizzare questa funzionalità. Contattare l'amministratore del "
                   "Centro Sportivo per essere abilitato.");

}  // namespace brivanto
