#include "check_user_online.h"

#include <QScopedValueRollback>

#include "finestra_principale.h"
#include "interazione.h"
#include "orologio.h"
#include "postazione.h"
#include "sessione.h"
#include "traccia.h"
#include "utenti_online.h"

namespace brivanto {

namespace {

// With other PCs online the receipts button is disabled; the message says
// so the first time only, while the button is still enabled.
void aggiornaRicevute(const Contesto& c, int numero, FinestraPrincipale& finestra) {
  if (numero < 2) {
    finestra.abilitaRicevute(true);
    return;
  }
  if (!finestra.ricevuteAbilitate()) return;
  c.interazione.messaggio(testoAltriUtentiOnline, titoloAttenzione, Icona::informazione);
  finestra.abilitaRicevute(false);
}

// The label, its tooltip and the receipts button as the table's rows are.
void mostraUtentiOnline(const Contesto& c, StatoFinestraPrincipale& stato, FinestraPrincipale& finestra) {
  const auto postazioni = UtentiOnline(c.db).elenco();
  if (!postazioni) return;
  stato.utentiOnline = int(postazioni->size());
  stato.descrizioneUtentiOnline = descrizioneUtentiOnline(*postazioni);
  finestra.mostraUtentiOnline(QStringLiteral("Utenti online: ") + QString::number(stato.utentiOnline),
                              stato.descrizioneUtentiOnline);
  aggiornaRicevute(c, stato.utentiOnline, finestra);
}

}  // namespace

void CheckUserOnline(const Contesto& c, StatoFinestraPrincipale& stato, FinestraPrincipale& finestra) {
  Sessione& s = c.sessione;
  if (stato.controlloUtentiInCorso || stato.chiusuraIniziata) return;
  const QScopedValueRollback<bool> inCorso(stato.controlloUtentiInCorso, true);
  c.traccia.scriviDebug(QStringLiteral("CheckUserOnline"));
  finestra.mostraAvanzamento(QStringLiteral("Verifica delle sessioni utenti..."));
  finestra.cedi();
  // Registered first, so the count takes this PC in from the first check.
  UtentiOnline(c.db).registra(s.idPostazione, c.postazione.nomeComputer(), s.idUtenteCorrente, c.orologio.adesso());
  mostraUtentiOnline(c, stato, finestra);
  finestra.nascondiAvanzamento();
}

void aggiornaUtentiOnline(const Contesto& c, StatoFinestraPrincipale& stato, FinestraPrincipale& finestra) {
  if (stato.controlloUtentiInCorso || stato.chiusuraIniziata) return;
  const QScopedValueRollback<bool> inCorso(stato.controlloUtentiInCorso, true);
  mostraUtentiOnline(c, stato, finestra);
}

}  // namespace brivanto
