/*
 * Takes the ticked pages from the declaration to their final numbers. The constructor reads the
 * profile and a forecast of the next number for display, then esegui() checks, asks twice and lets
 * vidimaPagineLUL assign the real numbers.
 */
#include "lul_convalida.h"

#include "ambiente_dati.h"
#include "interazione.h"

namespace brivanto {

// The profile is read through c_, so c_ must stay declared before profilo_.
ConvalidaLUL::ConvalidaLUL(const Contesto& contesto, qint64 idProfilo, QList<qint64> idPagine)
    : c_(contesto), idProfilo_(idProfilo), idPagine_(std::move(idPagine)),
      profilo_(leggiProfiloVidimazione(c_, idProfilo)) {
  // A missing profile passes 0 as first number, and a failed read leaves the forecast at 0.
  QuerySlot lettura(c_.db, QStringLiteral("convalidaLUL"));
  prossimo_ = prossimoNumeroLUL(lettura, idProfilo_, profilo_ ? profilo_->primoProgr : 0).value_or(0);
}

EsitoAzione<> ConvalidaLUL::esegui(bool conferma) {
  if (!conferma)
    return rifiutoDetto(c_.interazione, {QStringLiteral("Per poter procedere alla vidimazione è necessario "
                                                        "confermare la conformità dei cedolini selezionati."),
                                         QStringLiteral("ckConferma"), titoloAttenzione});
  if (!profilo_)
    return rifiutoDetto(c_.interazione, {QStringLiteral("Il profilo INAIL scelto non è attivo o la sua sede INAIL "
                                                        "non è più presente: non è possibile procedere con la "
                                                        "vidimazione."),
                                         {}, titoloAttenzione});
  // The second question is asked only after a yes to the first; a No returns an empty refusal,
  // with no message.
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler procedere con la vidimazione dei cedolini "
                                             "selezionati?"),
                              titoloAttenzione, Icona::domanda, true) ||
      !c_.interazione.domanda(QStringLiteral("Confermi la vidimazione?"), titoloAttenzione, Icona::domanda, true))
    return Rifiuto{};
  const Esito<NumeriLUL> numeri = vidimaPagineLUL(c_, idProfilo_, idPagine_);
  if (!numeri) return rifiutoDetto(c_.interazione, {numeri.motivo(), {}, titoloAttenzione});
  QString testo = QStringLiteral("Vidimazione effettuata! I documenti sono ora disponibili selezionando come tipo di "
                                 "documento 'Cedolini vidimati'.");
  // With 41 forecast for three pages, if another PC took 41 and 42 the pages get 43 to 45, and the
  // message names that range.
  if (numeri->primo != prossimo_)
    testo += QStringLiteral("\r\n\r\nNel frattempo un'altra postazione ha vidimato altri cedolini: i progressivi "
                            "utilizzati vanno dal %1 al %2.")
                 .arg(numeri->primo)
                 .arg(numeri->ultimo);
  c_.interazione.messaggio(testo, QStringLiteral("Vidimazione INAIL"), Icona::informazione);
  return Fatto{};
}

}  // namespace brivanto
