/*
 * Chooses the help page for a user who has entered little data so far, and passes it through
 * mostraPagina.
 */
#include "guida_principale.h"

#include "ambiente_dati.h"
#include "finestra_principale.h"
#include "impostazioni.h"
#include "sessione.h"

namespace brivanto {

namespace {

void mostraPagina(const Contesto& c, FinestraPrincipale& finestra, int passo) {
  // The page is recorded in the session even when the help is switched off.
  c.sessione.passoHelp = passo;
  if (c.impostazioni.opzNoHelp == 0) finestra.mostraGuida(passo);
}

bool esisteCollaboratore(AmbienteDati& db) {
  // A failed query counts as no collaborator, so page 2 is then shown.
  QuerySlot& slot = db.strSQLget;
  const bool esiste =
      slot.esegui(QStringLiteral("select id from dipendenti where deleted = 0 limit 1")) && !slot.rs().fine();
  slot.rs().chiudi();
  return esiste;
}

}  // namespace

void mostraInfoColl(const Contesto& c, FinestraPrincipale& finestra) {
  if (!esisteCollaboratore(c.db)) mostraPagina(c, finestra, 2);
}

void guidaIniziale(const Contesto& c, FinestraPrincipale& finestra, bool centriDisponibili) {
  if (!centriDisponibili)
    mostraPagina(c, finestra, 1);
  else if (finestra.righeContratti() == 0)
    mostraPagina(c, finestra, 2);
}

}  // namespace brivanto
