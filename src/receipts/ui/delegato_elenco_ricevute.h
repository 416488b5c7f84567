#pragma once

#include "delegato_importi.h"

namespace brivanto {

// The editor of the receipts list's cells: the quantity read as a quantity,
// the partial as an amount to the cent, the reimbursement as one that may
// be below nought; the whole text selected on opening. Each key typed reaches the row at once, and the editor
// keeps what is typed in it: the row's formatted value is never written
// back under the cursor. Down or Enter commits and moves to the same cell
// of the next row that takes input, Up to the previous one; Esc closes it
// and the row goes back to what it held when the editor opened. While the
// text is no number of the column the row holds what it held then, and
// neither Enter nor an arrow leaves the cell.
class DelegatoElencoRicevute final : public DelegatoImporti {
  Q_OBJECT

 public:
  explicit DelegatoElencoRicevute(QObject* genitore = nullptr);

  QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override;
  void setEditorData(QWidget* editor, const QModelIndex& indice) const override;

 signals:
  // An editor opens on the cell, before anything is typed in it.
  void aperto(const QModelIndex& indice);
  // Esc in the editor, before it closes.
  void annullato();
  // The editor's text is no number of its column: the row goes back to
  // what it held when the editor opened, which Esc still puts back.
  void ripristinato();
  // After the editor was committed and closed: 1 down, -1 up.
  void sposta(int passo);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

}  // namespace brivanto
