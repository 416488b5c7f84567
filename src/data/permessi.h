#pragma once

#include <QList>
#include <QString>
#include <array>

namespace brivanto {

struct Impostazioni;
struct Sessione;

// Right N of the logged-in user: granted when login is off, otherwise when
// character N of the user's rights text is "1". A text shorter than N, or a
// number below 1, refuses it.
bool abilitato(int diritto, const Impostazioni& impostazioni, const Sessione& sessione);

// The right of the reports screen, where the reports are made, the SEPA
// files among them.
inline constexpr int dirittoReports = 8;

// True when the user may see amounts: any of rights 4, 6, 7 or 12.
bool abilitatoGestione(const Impostazioni& impostazioni, const Sessione& sessione);

// The rights string of each user, as stored in utenti.funzioni.
inline constexpr int numeroDiritti = 14;
using Diritti = std::array<bool, numeroDiritti>;

// The 47 characters of `funzioni`: the MD5 of the name (32 digits) with the
// fifteen flags interleaved after its first fifteen digits; flag 15 is
// always "0".
QString stringaDiritti(const QString& nome, const Diritti& concessi);
// The rights string of the built-in administrator "Admin": all fifteen
// flags "1".
QString stringaDirittiAmministratore();
// The fifteen flags ("1" granted) of a rights string: its even positions.
QString flagDiritti(const QString& funzioni);
// Whether the string carries the MD5 of the name: a mark that the string
// belongs to this name, which anyone can recompute, not a protection.
bool dirittiIntegri(const QString& funzioni, const QString& nome);
// "0, 3, 7" of centres and "0, 2 , 5 " of sites, as stored.
QString elencoCentriAutorizzati(const QList<qint64>& centri);
QString elencoSediAutorizzate(const QList<qint64>& sedi);
// The ids of a stored list; empty for "all".
QList<qint64> idAutorizzati(const QString& elenco);

// What a refused operation tells the user (a message without title).
inline const QString testoNonAutorizzatoModifiche =
    QStringLiteral("L'utente non è autorizzato ad effettuare modifiche. Contattare l'amministratore del Centro "
                   "Sportivo per essere abilitato.");
// A section that needs a right (the card's tabs, the main window's buttons).
inline const QString testoNonAutorizzatoLaFunzionalita =
    QStringLiteral("L'utente non è autorizzato ad utilizzare la funzionalità. Contattare l'amministratore del Centro "
                   "Sportivo per essere abilitato.");
// The same, for an entry point that opens a feature.
inline const QString testoNonAutorizzatoFunzionalita =
    QStringLiteral("L'utente non è autorizzato ad utilizzare questa funzionalità. Contattare l'amministratore del "
                   "Centro Sportivo per essere abilitato.");

}  // namespace brivanto
