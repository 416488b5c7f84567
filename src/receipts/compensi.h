#pragma once

#include <QDate>
#include <QString>

#include "money.h"

// What a collaborator's receipts share: the next receipt number, the
// payment mode of a net amount, the compensations from other payers that
// count toward the yearly thresholds, the yearly total kept on the
// collaborator, and the budget forecast of the year. No messages.
namespace brivanto {

// Whether a contract's planned monthly cost counts in the month that
// begins on `primoGiorno`: the contract has begun by that day and its
// effective end falls in that month or later. A contract without a start
// counts in no month.
bool contrattoInVigore(const QDate& inizio, const QDate& fineEffettiva, const QDate& primoGiorno);

class AmbienteDati;
class Orologio;
struct Impostazioni;

class CompensiCollaboratore {
 public:
  CompensiCollaboratore(AmbienteDati& db, const Impostazioni& impostazioni, const Orologio& orologio)
      : db_(db), imp_(impostazioni), orologio_(orologio) {}

  // Numbers restart each calendar year of payment and run over every
  // centre; deleted receipts keep none.
  int prossimoNumeroRicevuta(qint64 idDip, int anno);
  // "C" when cash payments are on and the net is within the cash limit;
  // otherwise the collaborator's preferred mode, or the default one.
  QString modalitaPagamento(qint64 idDip, Money netto);
  // The figure of the year known on the day (an invalid day is today): the
  // latest live row of the year dated on or before it; zero when none.
  Money importoCompensiExtra(qint64 idDip, int anno, const QDate& giorno);
  // The day of the latest live figure of the year; today when none.
  QDate dataAggExtra(qint64 idDip, int anno);
  // The receipts of the year (by reference or payment year, as the
  // settings say) plus today's figure from other payers.
  Money totaleCompensiAnno(qint64 idDip, int anno);
  // Stores the current year's total on the collaborator.
  bool salvaTotaleCompensi(qint64 idDip);
  // The expected cost of the current year: each live contract other than a
  // flat-rate refund counts its monthly cost for every month it covers from
  // the first day, and in full in the month it ends.
  Money calcolaPrevBudget(qint64 idDip);

 private:
  AmbienteDati& db_;
  const Impostazioni& imp_;
  const Orologio& orologio_;
};

}  // namespace brivanto
