#pragma once

#include <QList>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

#include "comandi_stampa.h"
#include "contesto_programma.h"
#include "esito.h"
#include "query_slot.h"
#include "ricerche.h"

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
  // Composes the receipts as preparaRicevuta does, many in one write
  // transaction (each a savepoint of it, committed every 100 receipts or
  // half a second), so the disk is waited for once a batch: one refused
  // leaves the others whole. The reasons of those refused, in order.
  // `avanzamento` gets (receipts done, receipts).
  QStringList preparaRicevute(const QList<qint64>& idRicevute,
                              const std::function<void(int, int)>& avanzamento = {});

  // The run's name, by which the printers select its receipts.
  const QString& codice() const { return codice_; }
  const QList<qint64>& composte() const { return composte_; }

 private:
  // A receipt's texts, composed and not yet stored.
  struct Composta;
  Esito<QString> nomeRicevuta(qint64 idRicevuta);
  Esito<Composta> componi(qint64 idRicevuta, const QString& nome);
  // Stores the texts and the mark, and the receipt in the run when it is not
  // there yet; false when a statement failed.
  bool scrivi(const Composta& composta, bool giaNelGiro);
  // The receipt is in the run.
  void aggiungi(qint64 idRicevuta);
  // A centre's address with its tax code, as text and as HTML lines: read
  // once for each centre in a preparation, many receipts sharing it.
  struct IndirizziCentro {
    QString testo, html;
  };
  const IndirizziCentro& indirizziCentro(qint64 idCentro);
  // A collaborator's address on one line, read once for each collaborator
  // in a preparation, as his receipts of the month share it.
  const QString& indirizzoCollaboratore(qint64 idDip);

  Contesto c_;
  QString codice_;
  QList<qint64> composte_;
  QSet<qint64> nelGiro_;  // composte_, for the look-up
  QuerySlot lettura_;
  ComandiStampaRicevute comandi_;
  Ricerche ricerche_;
  QHash<qint64, IndirizziCentro> indirizziCentri_;
  QHash<qint64, QString> indirizziCollaboratori_;
};

}  // namespace brivanto
