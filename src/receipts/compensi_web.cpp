/*
 * Supplies what a month's receipt line needs from attendance and from amounts recorded online: how
 * many entries are still unpaid, and the quantity and amount to propose.
 */
#include "compensi_web.h"

#include <QDate>

#include "ambiente_dati.h"
#include "date.h"
#include "impostazioni.h"
#include "record_documenti.h"

namespace brivanto {

// Two counts are added in a single row, one from each table; an idRicevuta of zero or null both
// mean unpaid. A failed query also returns 0, so the caller cannot tell it from nothing to pay.
int contaPresenzeNonRicevute(AmbienteDati& db, int anno, int mese, qint64 idContratto) {
  const QDate primo(anno, mese, 1);
  QuerySlot slot(db, QStringLiteral("presenzeNonRicevute"));
  if (!slot.esegui(QStringLiteral(
                       "select (select count(*) from compensiWEB where anno = ? and mese = ? and idQualContr in "
                       "(select id from qualContr where idContratto = ?) and "
                       "(idRicevuta = 0 or idRicevuta is null)) + "
                       "(select count(*) from presenze where giorno >= ? and giorno < ? and deleted = 0 and "
                       "idQualContr in (select id from qualContr where idContratto = ?) and "
                       "(idRicevuta = 0 or idRicevuta is null)) as totale"),
                   {anno, mese, idContratto, valoreData(primo), valoreData(primo.addMonths(1)), idContratto}) ||
      slot.rs().fine())
    return 0;
  return int(slot.rs().intero(QStringLiteral("totale")));
}

PrecompilazioneRiga precompilaRiga(AmbienteDati& db, const Impostazioni& impostazioni, int anno, int mese,
                                   qint64 idQualContr, qint64 idUM) {
  Ricerche ricerche(db, impostazioni);
  PrecompilazioneRiga p;
  if (impostazioni.opzCompensiWeb != 0) p.compensoWeb = ricerche.compensoWebMese(anno, mese, idQualContr);
  // An online amount of zero does not set the quantity, which then comes from attendance, though
  // compensoWeb stays filled.
  p.quantita = p.compensoWeb && p.compensoWeb->importo > Money() ? 1 : ricerche.totalePresenzeMese(anno, mese, idQualContr);
  // For a monthly row 12 attended days become 1, while 0 stays 0.
  if (idUM == unitaMensile && p.quantita > 0) p.quantita = 1;
  return p;
}

}  // namespace brivanto
