/*
 * Computes the figures that a collaborator's receipts depend on, reading them from the database on
 * each call and keeping none in the object. Most reads share the one cursor strSQLget, so each
 * takes what it needs and closes the cursor before another begins. The yearly total adds the
 * figure from other payers to the receipts' sum, and salvaTotaleCompensi stores that total on the
 * collaborator.
 */
#include "compensi.h"

#include "ambiente_dati.h"
#include "date.h"
#include "impostazioni.h"
#include "numerazione_ricevute.h"
#include "orologio.h"

namespace brivanto {

int CompensiCollaboratore::prossimoNumeroRicevuta(qint64 idDip, int a) {
  return prossimoNumero(db_.strSQLget, idDip, a).value_or(1);
}

QString CompensiCollaboratore::modalitaPagamento(qint64 idDip, Money netto) {
  // The limit itself is included: with a limit of 100, a net of 100 gives "C" and 100.01 goes on
  // to the preferred mode.
  if (imp_.opzPagCon && netto <= imp_.opzContMax) return QStringLiteral("C");
  QuerySlot& slot = db_.strSQLget;
  QString preferita;
  if (slot.esegui(QStringLiteral("select PagamPref from dipendenti where id = ?"), {idDip}) && !slot.rs().fine())
    preferita = slot.rs().testo(QStringLiteral("PagamPref")).trimmed();
  slot.rs().chiudi();
  return preferita.isEmpty() ? imp_.opzPagPref : preferita;
}

// Rows are sorted newest first and the first alone is read; of two with the same date the higher
// id wins. The figures are not summed: each row replaces the earlier ones of its year.
Money CompensiCollaboratore::importoCompensiExtra(qint64 idDip, int a, const QDate& giorno) {
  if (idDip <= 0) return {};
  const QDate il = giorno.isValid() ? giorno : orologio_.oggi();
  QuerySlot& slot = db_.strSQLget;
  if (!slot.esegui(QStringLiteral("select compenso from compensiExtra where idDip = ? and anno = ? and deleted = 0 "
                                  "and lastUPD <= ? order by lastUPD desc, id desc"),
                   {idDip, a, valoreData(il)}) ||
      slot.rs().fine())
    return {};
  const Money importo = slot.rs().importo(QStringLiteral("compenso"));
  slot.rs().chiudi();
  return importo;
}

// Unlike importoCompensiExtra this sets no upper limit on the date, so a row dated after today is
// the one returned.
QDate CompensiCollaboratore::dataAggExtra(qint64 idDip, int a) {
  QuerySlot& slot = db_.strSQLget;
  QDate giorno;
  if (slot.esegui(QStringLiteral("select lastUPD from compensiExtra where idDip = ? and anno = ? and deleted = 0 "
                                 "order by lastUPD desc, id desc"),
                  {idDip, a}) &&
      !slot.rs().fine())
    giorno = leggiData(slot.rs().campo(QStringLiteral("lastUPD")));
  slot.rs().chiudi();
  return giorno.isValid() ? giorno : orologio_.oggi();
}

Money CompensiCollaboratore::totaleCompensiAnno(qint64 idDip, int a) {
  QuerySlot& slot = db_.strSQLget;
  const bool competenza = imp_.opzCalcolo == 1;
  // Through the collaborator's receipts, never the year's ("+").
  const QString periodo = competenza ? QStringLiteral("+annoRif = ?") : QStringLiteral("dataPag >= ? and dataPag < ?");
  Money totale;
  if (slot.esegui(QStringLiteral("select sum(totCompenso) as totale from ricevute where idDip = ? and deleted = 0 and ") +
                      periodo,
                  QVariantList{idDip} + (competenza ? QVariantList{a} : limitiAnno(a))) &&
      !slot.rs().fine())
    totale = slot.rs().importo(QStringLiteral("totale"));
  slot.rs().chiudi();
  // The receipts' sum must be read and the cursor closed by now, because importoCompensiExtra runs
  // its own query on the same one.
  return totale + importoCompensiExtra(idDip, a, orologio_.oggi());
}

bool CompensiCollaboratore::salvaTotaleCompensi(qint64 idDip) {
  const Money totale = totaleCompensiAnno(idDip, orologio_.oggi().year());
  return db_.strSQL3.esegui(QStringLiteral("update dipendenti set totCompensoRIC = ? where id = ?"),
                            {totale.valoreSQL(), idDip});
}

// The start is compared by day, the end by month as year * 100 + month. An end on 10 November 2026
// gives 202611 and still covers November; a start on 2 November counts from December.
bool contrattoInVigore(const QDate& inizio, const QDate& fineEffettiva, const QDate& primoGiorno) {
  return inizio.isValid() && inizio <= primoGiorno && fineEffettiva.isValid() &&
         fineEffettiva.year() * 100 + fineEffettiva.month() >= primoGiorno.year() * 100 + primoGiorno.month();
}

Money CompensiCollaboratore::calcolaPrevBudget(qint64 idDip) {
  const int y = orologio_.oggi().year();
  QuerySlot& slot = db_.strSQLget;
  if (!slot.esegui(QStringLiteral("select contratti.id, contratti.inizio, contratti.dataFineEFF, "
                                  "sum(qualContr.prevBudget * qualContr.compenso) as mensile from contratti "
                                  "join qualContr on qualContr.idContratto = contratti.id and qualContr.deleted = 0 "
                                  "where contratti.idDip = ? and contratti.deleted = 0 and contratti.IDtipoContratto <> 3 "
                                  "and contratti.dataFineEFF >= ? "
                                  "group by contratti.id, contratti.inizio, contratti.dataFineEFF"),
                   {idDip, valoreData(QDate(y, 1, 1))}))
    return {};
  Money totale;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    const QDate inizio = leggiData(rs.campo(QStringLiteral("inizio")));
    const QDate fine = leggiData(rs.campo(QStringLiteral("dataFineEFF")));
    const Money mensile = rs.importo(QStringLiteral("mensile"));
    // A contract from 15 March to 10 June costing 100 a month adds 300: March is left out because
    // its first day precedes the start, while April, May and June count in full.
    for (int m = 1; m <= 12; ++m)
      if (contrattoInVigore(inizio, fine, QDate(y, m, 1))) totale += mensile;
  }
  slot.rs().chiudi();
  return totale;
}

}  // namespace brivanto
