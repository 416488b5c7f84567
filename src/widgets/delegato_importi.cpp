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
// its number selected through the first click on it; that click's press
// places the cursor as any press does, so a drag from it selects what it
// covers, and its release, nothing dragged over, selects the number again.
constexpr char clicCheSeleziona[] = "clicCheSeleziona";
constexpr char primoClic[] = "primoClic";

bool sinistro(const QEvent* evento) { return static_cast<const QMouseEvent*>(evento)->button() == Qt::LeftButton; }

bool rifiutato(const QLineEdit* campo) {
  const FiltroTasti* filtro = filtroDelCampo(campo);
  return filtro && !filtro->rifiuto(true).isEmpty();
}

}  // namespace

// What the mouse and the keyboard do on the grid itself, no cell open or
// another one: a click while the open cell holds a text that is no number
// does not leave it, and says why; a click on the selected cell, which the
// view opens a moment later, is told from a key that opens one.
class DelegatoImporti::GestiSullaGriglia final : public QObject {
 public:
  GestiSullaGriglia(DelegatoImporti* delegato, QAbstractItemView* vista)
      : QObject(vista), delegato_(delegato), vista_(vista) {}

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    switch (evento->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        premuta_ = QPersistentModelIndex();
        if (!delegato_->cellaAccettata()) return true;
        if (evento->type() == QEvent::MouseButtonPress) premuta_ = selezionataSotto(static_cast<QMouseEvent*>(evento));
        return false;
      case QEvent::MouseButtonRelease:
        if (premuta_.isValid() && premuta_ == vista_->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint()))
          delegato_->clicSullaSelezionata_ = true;
        premuta_ = QPersistentModelIndex();
        return false;
      case QEvent::KeyPress:
        if (oggetto == vista_) delegato_->clicSullaSelezionata_ = false;
        return false;
      default:
        return false;
    }
  }

 private:
  // The selected cell the left button is pressed on, no cell being open:
  // the view opens it once the click ends there.
  QPersistentModelIndex selezionataSotto(const QMouseEvent* evento) const {
    const QModelIndex sotto = vista_->indexAt(evento->position().toPoint());
    const bool aperta = delegato_->aperto_ && delegato_->aperto_->isVisible();
    if (evento->button() != Qt::LeftButton || aperta || !(sotto.flags() & Qt::ItemIsEditable) ||
        !vista_->selectionModel()->isSelected(sotto))
      return {};
    return sotto;
  }

  DelegatoImporti* delegato_;
  QAbstractItemView* vista_;
  QPersistentModelIndex premuta_;
};

QWidget* DelegatoImporti::createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex& indice) const {
  auto* campo = new QLineEdit(genitore);
  campo->setAlignment(Qt::AlignRight);
  campo->setAccessibleName(indice.model()->headerData(indice.column(), Qt::Horizontal).toString());
  installaFiltroTasti(campo, genere(indice));
  // Opened by a click, the next click is one inside the open cell.
  const bool tastiera = QGuiApplication::mouseButtons() == Qt::NoButton && !clicSullaSelezionata_;
  clicSullaSelezionata_ = false;
  campo->setProperty(clicCheSeleziona, tastiera);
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
      campo->setProperty(primoClic, sinistro(evento) && campo->property(clicCheSeleziona).toBool());
      campo->setProperty(clicCheSeleziona, false);
      break;
    case QEvent::MouseButtonRelease:
      if (sinistro(evento) && campo->property(primoClic).toBool()) {
        campo->setProperty(primoClic, false);
        // A drag keeps what it selected; the release of a click is the
        // click's own, the selection clipboard left as it was.
        if (!campo->hasSelectedText()) {
          campo->selectAll();
          return true;
        }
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
  auto* gesti = new DelegatoImporti::GestiSullaGriglia(delegato, vista);
  vista->viewport()->installEventFilter(gesti);
  vista->installEventFilter(gesti);
}

}  // namespace brivanto
