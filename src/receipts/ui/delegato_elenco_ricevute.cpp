#include "delegato_elenco_ricevute.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "filtro_tasti.h"

namespace brivanto {

QWidget* DelegatoElencoRicevute::createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* campo = new QLineEdit(genitore);
  campo->setAlignment(Qt::AlignRight);
  installaFiltroTasti(campo, u'S');
  QTimer::singleShot(0, campo, &QLineEdit::selectAll);
  return campo;
}

bool DelegatoElencoRicevute::eventFilter(QObject* oggetto, QEvent* evento) {
  auto* campo = qobject_cast<QLineEdit*>(oggetto);
  if (campo && evento->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(evento)->key();
    int passo = 0;
    if (tasto == Qt::Key_Down || tasto == Qt::Key_Return || tasto == Qt::Key_Enter) passo = 1;
    if (tasto == Qt::Key_Up) passo = -1;
    if (passo != 0) {
      emit commitData(campo);
      emit closeEditor(campo, QAbstractItemDelegate::NoHint);
      emit sposta(passo);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(oggetto, evento);
}

}  // namespace brivanto
