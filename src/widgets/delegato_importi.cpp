#include "delegato_importi.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "filtro_tasti.h"

namespace brivanto {

namespace {

// Editor properties: a cell opened by the keyboard (Enter, an arrow) keeps
// its number selected through the first click on it; the release of that
// click is the click's own.
constexpr char clicCheSeleziona[] = "clicCheSeleziona";
constexpr char rilascioDelClic[] = "rilascioDelClic";

bool rifiutato(const QLineEdit* campo) {
  const FiltroTasti* filtro = filtroDelCampo(campo);
  return filtro && !filtro->rifiuto(true).isEmpty();
}

// A click on the grid while its open cell holds a text that is no number:
// the cell is not left, and says why.
class ClicSullaGriglia final : public QObject {
 public:
  ClicSullaGriglia(DelegatoImporti* delegato, QObject* genitore) : QObject(genitore), delegato_(delegato) {}

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() != QEvent::MouseButtonPress && evento->type() != QEvent::MouseButtonDblClick) return false;
    return !delegato_->cellaAccettata();
  }

 private:
  DelegatoImporti* delegato_;
};

}  // namespace

QWidget* DelegatoImporti::createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex& indice) const {
  auto* campo = new QLineEdit(genitore);
  campo->setAlignment(Qt::AlignRight);
  campo->setAccessibleName(indice.model()->headerData(indice.column(), Qt::Horizontal).toString());
  installaFiltroTasti(campo, genere(indice));
  // Opened by a click, the next click is one inside the open cell.
  campo->setProperty(clicCheSeleziona, QGuiApplication::mouseButtons() == Qt::NoButton);
  aperto_ = campo;
  return campo;
}

bool DelegatoImporti::cellaAccettata() {
  QLineEdit* campo = aperto_.data();
  if (!campo || !campo->isVisible() || !rifiutato(campo)) return true;
  campo->setFocus();
  filtroDelCampo(campo)->accettato();
  return false;
}

bool DelegatoImporti::eventFilter(QObject* oggetto, QEvent* evento) {
  auto* campo = qobject_cast<QLineEdit*>(oggetto);
  if (!campo) return QStyledItemDelegate::eventFilter(oggetto, evento);
  switch (evento->type()) {
    case QEvent::MouseButtonDblClick:
      campo->setProperty(clicCheSeleziona, false);
      campo->selectAll();
      return true;
    case QEvent::MouseButtonPress:
      // The first click on a cell the keyboard opened leaves its number
      // selected, as a spreadsheet does: what is typed next replaces it.
      if (static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton && campo->property(clicCheSeleziona).toBool()) {
        campo->setProperty(clicCheSeleziona, false);
        campo->setProperty(rilascioDelClic, true);
        campo->selectAll();
        return true;
      }
      campo->setProperty(clicCheSeleziona, false);
      break;
    case QEvent::MouseButtonRelease:
      if (campo->property(rilascioDelClic).toBool()) {
        campo->setProperty(rilascioDelClic, false);
        return true;
      }
      break;
    case QEvent::KeyPress: {
      campo->setProperty(clicCheSeleziona, false);
      const int tasto = static_cast<QKeyEvent*>(evento)->key();
      const bool lascia = tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Tab ||
                          tasto == Qt::Key_Backtab || tasto == Qt::Key_Up || tasto == Qt::Key_Down;
      // A text that is no number keeps the cell open, the word under it.
      if (lascia && !cellaAccettata()) return true;
      break;
    }
    case QEvent::FocusOut:
      // Nor does the focus moving away take it, or put it aside: the cell
      // stays open with it, and an action that reads the grid says so.
      if (rifiutato(campo)) return false;
      break;
    default:
      break;
  }
  return QStyledItemDelegate::eventFilter(oggetto, evento);
}

void preparaGrigliaImporti(QAbstractItemView* vista, DelegatoImporti* delegato) {
  vista->setItemDelegate(delegato);
  vista->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  vista->viewport()->installEventFilter(new ClicSullaGriglia(delegato, vista));
}

}  // namespace brivanto
