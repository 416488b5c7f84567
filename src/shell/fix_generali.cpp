/*
 * Brings an older database up to date by running the numbered steps its stored counter has not
 * reached. The lists of steps are joined and sorted, and each step runs in its own transaction,
 * which also saves the step's number as the counter. What a step queued for later runs after that
 * transaction, and the first failure ends the loop, so a step can count on the earlier ones being
 * stored.
 */
#include "fix_generali.h"

#include <algorithm>

#include "ambiente_dati.h"
#include "dialetto.h"
#include "finestra_principale.h"
#include "impostazioni.h"
#include "interazione.h"
#include "schema.h"
#include "traccia.h"

namespace brivanto {

bool LavoroAggiornamento::scrivi(const QString& sql, const QVariantList& valori) {
  return c.db.strSQL3.esegui(sql, valori);
}

bool LavoroAggiornamento::esisteTabella(const QString& nome) const {
  return dialetto::tabelle(c.db.connessione()).contains(nome.toLower());
}

namespace {

QList<PassoAggiornamento> tuttiIPassi() {
  QList<PassoAggiornamento> passi = passiGenerali() + passiGeneraliRicevute() + passiGeneraliCataloghi();
  // A number must occur once across the lists: when one of two equal steps is done, the counter
  // makes the loop skip the other.
  std::sort(passi.begin(), passi.end(), [](const auto& a, const auto& b) { return a.numero < b.numero; });
  return passi;
}

// The step and the counter past it, stored together or not at all. A step
// may add rows with ids of their own: the ids given next follow them.
bool eseguiPasso(const PassoAggiornamento& passo, LavoroAggiornamento& lavoro) {
  const Contesto& c = lavoro.c;
  Transazione t(c.db);
  // Each link runs only if the one before succeeded, so conferma is not reached with a step half
  // done or a counter not saved.
  return t.attiva() && passo.esegui(lavoro) && allineaContatori(c.db) &&
         ArchivioImpostazioni(c.db, c.impostazioni)
             .salva(QStringLiteral("OPZ_GENFIX"), QString::number(passo.numero)) &&
         t.conferma();
}

}  // namespace

bool fixGenerali(const Contesto& c, FinestraPrincipale& finestra) {
  c.traccia.scriviDebug(QStringLiteral("Fix generali"));
  const QList<PassoAggiornamento> passi = tuttiIPassi();
  finestra.mostraAvanzamento(QStringLiteral("Allineamento bancadati in corso, attendere..."));
  finestra.cursoreAttesa(true);
  bool riuscito = true;
  for (qsizetype i = 0; i < passi.size() && riuscito; ++i) {
    const PassoAggiornamento& passo = passi[i];
    if (c.impostazioni.opzGenFix >= passo.numero) continue;
    finestra.barraAvanzamento(int(i), int(passi.size()));
    finestra.cedi();
    const qint32 prima = c.impostazioni.opzGenFix;
    LavoroAggiornamento lavoro{c, finestra, {}};
    riuscito = eseguiPasso(passo, lavoro);
    if (!riuscito) {
      // The setting in memory may already hold this step's number, as when only the commit failed,
      // so it goes back to the value before the step.
      c.impostazioni.opzGenFix = prima;
      c.traccia.scriviDebug(QStringLiteral("Fix generali: passo %1 non riuscito").arg(passo.numero));
      c.interazione.messaggio(QStringLiteral("L'aggiornamento dei dati si è fermato al passo %1: i dati di quel passo "
                                             "sono rimasti come erano e il passo sarà ripetuto al prossimo avvio di "
                                             "Brivanto.")
                                  .arg(passo.numero),
                              titoloAttenzione, Icona::errore);
      break;
    }
    // The transaction is over here, so a message left open by the user does not hold it.
    for (const auto& azione : lavoro.dopo) azione();
  }
  finestra.barraAvanzamento(0, 1);
  finestra.nascondiAvanzamento();
  return riuscito;
}

}  // namespace brivanto
