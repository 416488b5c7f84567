#include "delegato_importi.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "filtro_tasti.h"

namespace brivanto {

QWidget* DelegatoImporti::createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex& indice) const {
  auto* campo = new QLineEdit(genitore);
  campo->setAlignment(Qt::AlignRight);
  campo->setAccessibleName(indice.model()->headerData(indice.column(), Qt::Horizontal).toString());
  installaFiltroTasti(campo, genere(indice));
  return campo;
}

bool DelegatoImporti::eventFilter(QObject* oggetto, QEvent* evento) {
  auto* campo = qobject_cast<QLineEdit*>(oggetto);
  if (campo && evento->type() == QEvent::MouseButtonDblClick) {
    campo->selectAll();
    return true;
  }
  return QStyledItemDelegate::eventFilter(oggetto, evento);
}

void preparaGrigliaImporti(QAbstractItemView* vista, DelegatoImporti* delegato) {
  vista->setItemDelegate(delegato);
  vista->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

}  // namespace brivanto
