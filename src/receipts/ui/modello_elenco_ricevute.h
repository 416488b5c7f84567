#pragma once

#include <QAbstractTableModel>
#include <QList>

namespace brivanto {

class ElencoRicevute;

// The receipts screen's list as a table: each contract's rows, then its
// total line. The first row of a contract carries the tick and the name;
// the quantity, partial and refund cells of rows still to pay are edited
// here and computed by the list.
class ModelloElencoRicevute final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Colonna { collaboratore, qualifica, rimborso, extra, importo, quantita, compenso, colonne };

  ModelloElencoRicevute(ElencoRicevute& elenco, bool rimborsoModificabile, QObject* genitore = nullptr);

  // The list was filled again.
  void ricarica();
  // The list is about to empty its rows: the table shows none meanwhile.
  void svuota();
  // The row of the list a line of the table shows; -1 for a total line.
  int riga(int lineaTabella) const;
  // The next line below (passo 1) or above (-1) whose cell of the column
  // can be edited; -1 when there is none.
  int lineaModificabile(int daLinea, int colonna, int passo) const;
  // An editor opens on the cell: its contract as it stands now is what Esc
  // puts back.
  void modificaAperta(const QModelIndex& indice);
  // Esc in the editor: the contract as it was when the editor opened.
  void modificaAnnullata();
  // The same, the editor staying open: Esc can still put it back.
  void modificaRipristinata();

  int rowCount(const QModelIndex& genitore = {}) const override;
  int columnCount(const QModelIndex& genitore = {}) const override;
  QVariant data(const QModelIndex& indice, int ruolo) const override;
  QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;
  bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo) override;

 private:
  QVariant rigaContratto(int r, int colonna, int ruolo) const;
  QVariant rigaTotale(int gruppo, int colonna, int ruolo) const;
  void gruppoCambiato(int gruppo);

  ElencoRicevute& elenco_;
  bool rimborsoModificabile_;
  // Per line of the table: the list's row, or -1 - group for a total line.
  QList<int> linee_;
  QList<int> lineaTotale_;  // per group
};

}  // namespace brivanto
