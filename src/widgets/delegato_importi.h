#pragma once

#include <QStyledItemDelegate>

namespace brivanto {

// The editor of a grid's amount and quantity cells, with the keys of every
// amount field: amount keys only ("." becomes the decimal comma where it
// cannot separate thousands, a paste enters its characters as keys), no
// minus sign unless the cell takes one, the whole text selected on a
// double-click.
class DelegatoImporti : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override;

 protected:
  // Whether the cell takes an amount below nought: none does unless told.
  virtual bool conSegno(const QModelIndex& indice) const;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

}  // namespace brivanto
