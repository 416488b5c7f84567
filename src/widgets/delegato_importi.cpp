#include "delegato_importi.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "filtro_tasti.h"

namespace brivanto {

namespace {

// The editor of a cell that takes nothing below nought lets no minus sign
// in, typed or pasted.
constexpr char senzaSegno[] = "senzaSegno";

}  // namespace

QWidget* DelegatoImporti::createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex& indice) const {
  auto* campo = new QLineEdit(genitore);
  campo->setAlignment(Qt::AlignRight);
  installaFiltroTasti(campo, u'S');
  campo->setProperty(senzaSegno, !conSegno(indice));
  return campo;
}

bool DelegatoImporti::conSegno(const QModelIndex&) const { return false; }

bool DelegatoImporti::eventFilter(QObject* oggetto, QEvent* evento) {
  auto* campo = qobject_cast<QLineEdit*>(oggetto);
  if (campo && evento->type() == QEvent::MouseButtonDblClick) {
    campo->selectAll();
    return true;
  }
  if (campo && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->text() == u"-" &&
      campo->property(senzaSegno).toBool())
    return true;
  return QStyledItemDelegate::eventFilter(oggetto, evento);
}

}  // namespace brivanto
