/*
 * Asks whether to try the update, then starts the updater or shows the support message and opens
 * the chat; terminaSubito comes last on both branches, after whichever was started.
 */
#include "permesso_negato.h"

#include "apri_con_shell.h"
#include "indirizzi.h"
#include "interazione.h"

namespace brivanto {

void offriAggiornamento(Interazione& ui, AzioniProgramma& azioni) {
  if (ui.domanda(QStringLiteral("Per risolvere il problema verrà effettuato un tentativo di "
                                "aggiornamento del sistema. Vuoi proseguire?"),
                 titoloAttenzione, Icona::errore)) {
    azioni.avviaAggiornatore();
  } else {
    ui.messaggio(QStringLiteral("Contattare il supporto tecnico per tentare un ripristino manuale."),
                 titoloAttenzione, Icona::informazione);
    apriConShell(indirizzoChatSupporto, azioni);
  }
  azioni.terminaSubito();
}

}  // namespace brivanto
