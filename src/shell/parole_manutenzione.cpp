/*
 * Turns a word typed on one of three buttons into the reset of that integration's data. tasto()
 * gathers the characters in one text shared by the three buttons and, on a match, checks the right
 * before handing over to the button's own method. That method asks the user, takes the backup,
 * runs the reset, and only then writes the trace line and reports success. A refused confirmation,
 * a failed backup or a failed reset ends the chain there.
 */
#include "parole_manutenzione.h"

#include "copia_sicurezza.h"
#include "impostazioni.h"
#include "interazione.h"
#include "permessi.h"
#include "reset_manutenzione.h"
#include "traccia.h"

namespace brivanto {

ParoleManutenzione::ParoleManutenzione(Contesto contesto, FinestraPrincipale& finestra)
    : c_(contesto), finestra_(finestra) {}

bool ParoleManutenzione::tasto(const QString& controllo, const QString& testo, bool esc) {
  if (esc) {
    tastiDigitati_.clear();
    return false;
  }
  // A wrong character stays in the text: for a word "abc", typing "abxabc" does not match, and Esc
  // must come before a new try.
  tastiDigitati_ += testo;
  const Impostazioni& imp = c_.impostazioni;
  const struct {
    const char* controllo;
    const QString& parola;
  } parole[] = {{"Command9", imp.opzParolaPresenze},
                {"cmdLibroUnico", imp.opzParolaLUL},
                {"cmdSportRick", imp.opzParolaSportRick}};
  for (const auto& p : parole) {
    // An unset word switches its reset off. Without the isEmpty() test, a key that gives no
    // characters, with nothing typed yet, would match it and start the reset.
    if (controllo != QLatin1String(p.controllo) || p.parola.isEmpty() || tastiDigitati_ != p.parola) continue;
    // Emptied before any dialog opens, so after a refusal or a No the whole word must be typed
    // again.
    tastiDigitati_.clear();
    if (!autorizzato()) return false;
    if (controllo == QLatin1String("Command9")) presenze();
    if (controllo == QLatin1String("cmdLibroUnico")) libroUnico();
    // Only a completed SportRick reset gives true; the && keeps sportRick() from running for the
    // other two buttons.
    return controllo == QLatin1String("cmdSportRick") && sportRick();
  }
  return false;
}

// A reset wipes business data: only an administrator may run it.
bool ParoleManutenzione::autorizzato() {
  if (abilitato(dirittoAmministrazione, c_.impostazioni, c_.sessione)) return true;
  c_.interazione.messaggio(testoNonAutorizzatoModifiche, QString(), Icona::nessuna);
  return false;
}

// And only once a fresh backup of the database is safe in the archives.
bool ParoleManutenzione::backupRiuscito() {
  if (CopiaSicurezza(c_, finestra_).eseguiBackup(true, false) == EsitoBackup::riuscito) return true;
  c_.interazione.messaggio(QStringLiteral("Il reset non è stato eseguito: il backup del database non è riuscito."),
                           titoloAttenzione, Icona::errore);
  return false;
}

void ParoleManutenzione::presenze() {
  if (!c_.interazione.domanda(QStringLiteral("Confermi il reset di tutte le impostazioni delle presenze?"),
                              titoloAttenzione, Icona::errore, true) ||
      !backupRiuscito() || !resetPresenzeWeb(c_.db))
    return;
  c_.traccia.scriviDebug(QStringLiteral("Reset presenze web"));
  c_.interazione.messaggio(QStringLiteral("Presenze resettate!"), titoloProgramma, Icona::informazione);
}

void ParoleManutenzione::libroUnico() {
  if (!c_.interazione.domanda(
          QStringLiteral("Confermi il reset di tutte le impostazioni del Libro Unico del Lavoro?"), titoloAttenzione,
          Icona::errore, true))
    return;
  // A No here only keeps the INAIL profiles; the reset goes on. Asked before the backup, so no
  // question stands between backup and reset.
  const bool profili = c_.interazione.domanda(QStringLiteral("Vuoi eliminare anche i profili INAIL?"), titoloAttenzione,
                                              Icona::domanda, true);
  if (!backupRiuscito() || !resetLibroUnico(c_.db, profili)) return;
  c_.traccia.scriviDebug(QStringLiteral("Reset Libro Unico"));
  c_.interazione.messaggio(QStringLiteral("Impostazioni INAIL resettate!"), QStringLiteral("Gestione LUL!"),
                           Icona::informazione);
}

bool ParoleManutenzione::sportRick() {
  if (!c_.interazione.domanda(QStringLiteral("Confermi il reset di tutte le impostazioni di SportRick?"),
                              titoloAttenzione, Icona::errore, true) ||
      !backupRiuscito() || !resetSportRick(c_.db))
    return false;
  c_.traccia.scriviDebug(QStringLiteral("Reset SportRick"));
  c_.interazione.messaggio(QStringLiteral("SportRick resettato!"), titoloProgramma, Icona::informazione);
  return true;
}

}  // namespace brivanto
