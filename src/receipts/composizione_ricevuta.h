#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "comandi_stampa.h"
#include "contesto_programma.h"
#include "esito.h"
#include "query_slot.h"

// A print run of receipts: it opens by clearing the marks of this
// program's earlier runs, composes and marks each chosen receipt, and hands
// the printers exactly the receipts it composed. Runs are private: another
// PC printing at the same moment neither clears nor adds to them.
namespace brivanto {

class GiroStampaRicevute {
 public:
  // Begins the run (the reset of the print marks): the receipts that this
  // program's earlier runs marked lose daStampare, nomeFile and dataPRINT,
  // and runs a day old of any program are forgotten.
  explicit GiroStampaRicevute(const Contesto& c);

  // Composes the receipt's texts (declaration, self-certification, the
  // heading of the paying centre, the date line, the name), stores them on
  // it with the print mark, and adds it to the run; composing it again
  // keeps one mark and the later texts. Refused, with a reason that names
  // the receipt, when it is retired or its contract, collaborator or centre
  // is missing: it is then not printed.
  EsitoSemplice preparaRicevuta(qint64 idRicevuta);

  // The run's name, by which the printers select its receipts.
  const QString& codice() const { return codice_; }
  const QList<qint64>& composte() const { return composte_; }

 private:
  Esito<QString> nomeRicevuta(qint64 idRicevuta);

  Contesto c_;
  QString codice_;
  QList<qint64> composte_;
  QuerySlot lettura_;
  ComandiStampaRicevute comandi_;
};

}  // namespace brivanto
