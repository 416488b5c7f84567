#pragma once

#include <QStyledItemDelegate>

namespace brivanto {

// The editor of the receipts list's amount cells: amount keys only ("."
// becomes the decimal comma), the whole text selected; Down or Enter
// commits and moves to the same cell of the next row that takes input, Up
// to the previous one.
class DelegatoElencoRicevute final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override;

 signals:
  // After the editor was committed and closed: 1 down, -1 up.
  void sposta(int passo);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

}  // namespace brivanto
