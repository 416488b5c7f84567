#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "archivio.h"
#include "money.h"
#include "risultato_sql.h"

// The travel-expense sheet of a receipt: its total, loading it (or the
// collaborator's last one as a template), saving and deleting it. The
// receipt being entered reads the sheet's id and total from here.
namespace brivanto {

// The texts of the sheet's amount fields as the form holds them.
struct SpeseViaggio {
  QString km, aci, giorni, pedaggi, biglietti, vittoAlloggio, altro;
};

struct TotaleSpese {
  Money chilometri;  // km × rate × days, to four decimals
  Money totale;      // to the cent, as shown and stored
};

// A field holding "," alone is emptied (in the texts given). The kilometre
// amount counts only when km, rate and days are all numbers; every other
// amount that is blank or no number counts 0.
TotaleSpese calcolaSpese(SpeseViaggio& spese);

class RimborsiViaggio {
 public:
  explicit RimborsiViaggio(const Contesto& contesto) : c_(contesto) {}

  // The sheet of the receipt being entered or edited (0 or less: none yet)
  // and its total, which the receipt adds.
  qint64 idRimborsoCorrente = 0;
  Money totaleRimborso;

  // What the sheet opens with: the current sheet's row; with none, the
  // newest sheet of the collaborator's live receipts when the user wants it
  // as a template (the sheet stays a new one). None: empty fields.
  std::optional<RisultatoSQL> datiIniziali(qint64 idDip);

  // Stores the sheet's columns (group 1 of the form, its total included):
  // a new sheet becomes the current one under the id its insert produced.
  // The receipts stored with it keep their amount until the card stores
  // them again (with its questions when a SEPA file paid them). False,
  // told, when nothing was stored: the current sheet and total are then
  // unchanged.
  bool salva(const QList<CampoSalvato>& campi);

  // After the user's yes: removes the current sheet and takes it off every
  // receipt that named it, deleted ones included, in one step; a stored
  // receipt keeps its travel total, and so its amount, until the card
  // stores it again. The current sheet and total become 0. False when
  // nothing changed.
  bool cancella();

 private:
  bool aggiorna(const QList<CampoSalvato>& campi);
  bool inserisci(const QList<CampoSalvato>& campi);

  Contesto c_;
};

}  // namespace brivanto
