#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "money.h"
#include "verifica_codice_fiscale.h"

// The rows the documents share, each read by one reader into typed fields,
// so that a document reads a value once and by its type instead of by the
// text of a column.
namespace brivanto {

class QuerySlot;
class RisultatoSQL;

// What the bank pays a collaborator for a receipt: the net compensation
// and the travel refund.
Money importoDaPagare(Money netto, Money totRimborsoViaggio);

// A row of ricevute (the receipt as it was issued).
struct Ricevuta {
  qint64 id = 0;
  qint64 idDip = 0;
  qint64 idContratto = 0;
  QString nominativo;  // the collaborator's name as the receipt shows it
  QDate dataPag;
  Money netto;
  Money totRimborsoViaggio;
  QString meseRif, periodoRif;
  std::optional<int> annoRif;  // none when the row leaves it empty
  QString pagamento;           // "C" cash, "A" cheque, "B" bank transfer
  qint64 idContiC = 0;         // the centre's account that pays it; 0 the default one
  QString idBonificoSEPA;      // the message of the SEPA file that paid it; "" none

  Money daPagare() const { return importoDaPagare(netto, totRimborsoViaggio); }
  // The year as the texts print it: "" when there is none.
  QString testoAnnoRif() const { return annoRif ? QString::number(*annoRif) : QString(); }
};

// The receipt of the current row of a query that selects ricevute.*.
Ricevuta leggiRicevuta(const RisultatoSQL& riga);

// A row of dipendenti, with the name of the comune of residence.
struct Collaboratore {
  qint64 id = 0;
  QString cognome, nome;
  CodiceFiscale codiceFiscale;
  QString iban;
  QString intestatarioIBAN;  // the account holder when not the collaborator
  QString comune;            // "" when none is set
};

// The collaborators of the ids (each read once however often it is
// given), by id: a deleted one too, as the receipts that name him still
// do; an id without a row is left out. None when the query failed.
std::optional<QHash<qint64, Collaboratore>> leggiCollaboratori(QuerySlot& q, const QList<qint64>& ids);

}  // namespace brivanto
