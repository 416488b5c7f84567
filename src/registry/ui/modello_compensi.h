#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <functional>

#include "numeri_digitati.h"
#include "ricevuta_collaboratore.h"

namespace brivanto {

// The grid "Compensi divisi per qualifica": one line per qualification row
// of the receipt, shown and edited in place. Units are read as a quantity,
// unit amount and takings as amounts (numeri_digitati.h); anything else
// leaves the cell as it was.
class ModelloCompensi final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ModelloCompensi(QList<RigaCompensoRicevuta>& righe, QObject* genitore = nullptr)
      : QAbstractTableModel(genitore), righe_(righe) {}

  // The kind of number an edited column takes.
  static constexpr int colonnaQuantita = 1;
  static GenereNumero genere(int colonna) {
    return colonna == colonnaQuantita ? GenereNumero::quantita : GenereNumero::importo;
  }

  // The lines changed under the model (a contract chosen, a receipt loaded).
  void ricarica();

  int rowCount(const QModelIndex& genitore = {}) const override;
  int columnCount(const QModelIndex& genitore = {}) const override;
  QVariant data(const QModelIndex& indice, int ruolo) const override;
  QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;
  bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo) override;

  // Asked before an edited line is taken, with the column's title; false
  // leaves the cell as it was.
  std::function<bool(const RigaCompensoRicevuta&, const QString&)> accetta;

 signals:
  // A line was edited by the user.
  void rigaModificata();

 private:
  QList<RigaCompensoRicevuta>& righe_;
};

}  // namespace brivanto
