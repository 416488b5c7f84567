#pragma once

#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

#include "numeri_digitati.h"

class QAbstractItemView;

namespace brivanto {

// The editor of a grid's amount and quantity cells, with the keys, the
// pastes and the reading of every field of the column's kind
// (filtro_tasti.h; an amount that is never below nought unless the column
// is given another kind), named after its column, the whole text selected
// on a double-click. A cell the keyboard opened keeps its number selected
// through the first click on it, a click without a move; a drag selects
// what it covers in any open cell. A cell whose text is no number of its
// kind is not left by Enter, Tab, an arrow up or down, a click on the grid
// or the focus moving away: the word under it says why, until it is
// mended or Esc.
class DelegatoImporti : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override;

  void impostaGenere(int colonna, GenereNumero genere) { generi_.insert(colonna, genere); }
  GenereNumero genere(const QModelIndex& indice) const { return generi_.value(indice.column(), GenereNumero::importo); }

  // False, the word shown and the focus back in it, while the open cell
  // holds a text that is no number of its kind.
  bool cellaAccettata();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  class GestiSullaGriglia;
  friend void preparaGrigliaImporti(QAbstractItemView* vista, DelegatoImporti* delegato);

  QHash<int, GenereNumero> generi_;
  mutable QPointer<QLineEdit> aperto_;
  // A click has ended on the grid's selected cell, which the view opens a
  // moment later (once no double-click has come): opened by the mouse,
  // though no button is held then.
  mutable bool clicSullaSelezionata_ = false;
};

// A grid of amounts: its cells edited through the delegate, a cell opened
// as soon as it becomes the current one (a click, an arrow), so a click
// then a selection with Shift+arrows corrects part of the value; a key
// typed on a cell opens it too.
void preparaGrigliaImporti(QAbstractItemView* vista, DelegatoImporti* delegato);

}  // namespace brivanto
