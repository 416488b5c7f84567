#include "centra_form.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>
#include <QWidget>

namespace brivanto {

namespace {

// The window a form opens over: its parent's, else the program's main
// window (the login, which stands alone while the main window is still
// disabled); none when neither is on screen.
const QWidget* finestraDiRiferimento(const QWidget& form) {
  if (const QWidget* genitore = form.parentWidget()) {
    const QWidget* finestra = genitore->window();
    return finestra->isVisible() ? finestra : nullptr;
  }
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != &form && w->isVisible() && qobject_cast<const QMainWindow*>(w)) return w;
  return nullptr;
}

// The room the desktop's frame takes around a form: as the desktop tells
// it for the form's own window, else, where it cannot tell it yet (before
// the form is first shown), as it draws the window the form opens over.
QSize cornice(const QWidget& form) {
  const QMargins margini = form.windowHandle() ? form.windowHandle()->frameMargins() : QMargins();
  if (const QWidget* base = finestraDiRiferimento(form); margini.isNull() && base)
    return base->frameGeometry().size() - base->size();
  return {margini.left() + margini.right(), margini.top() + margini.bottom()};
}

}  // namespace

void centraForm(QWidget& form) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  form.setWindowState(form.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  // A form that nobody sized yet takes the size it will open with.
  if (!form.testAttribute(Qt::WA_Resized)) form.adjustSize();
  if (const QScreen* schermo = form.screen()) {
    const QRect area = schermo->availableGeometry();
    const QWidget* base = finestraDiRiferimento(form);
    // A hair below the exact middle: ten twips, a fraction of a point.
    const int sotto = qRound(10.0 / 1440.0 * schermo->logicalDotsPerInchY());
    // Placed by its frame's corner, whole with its frame.
    QRect posto(QPoint(), form.size() + cornice(form));
    posto.moveCenter((base ? base->geometry() : area).center() + QPoint(0, sotto));
    // Whole on the screen, even over a window partly off it.
    posto.moveRight(qMin(posto.right(), area.right()));
    posto.moveBottom(qMin(posto.bottom(), area.bottom()));
    posto.moveLeft(qMax(posto.left(), area.left()));
    posto.moveTop(qMax(posto.top(), area.top()));
    form.move(posto.topLeft());
  }
  QApplication::restoreOverrideCursor();
  QApplication::processEvents();
}

void dimensionaNelloSchermo(QWidget& form, QSize voluta) {
  // The form's own window, whose frame some desktops tell at once.
  form.winId();
  const QScreen* schermo = form.screen();
  if (!schermo) {
    form.resize(voluta);
    return;
  }
  const QSize posto = schermo->availableGeometry().size() - cornice(form);
  form.setMinimumSize(form.minimumSize().boundedTo(posto));
  form.resize(voluta.boundedTo(posto));
}

void cresciAlContenuto(QWidget& form) {
  QLayout* disposizione = form.layout();
  if (!form.isVisible() || !disposizione) return;
  disposizione->activate();
  const QSize minima = disposizione->totalMinimumSize();
  const int larghezza = qMax(form.width(), minima.width());
  const int altezza = qMax(form.height(), disposizione->hasHeightForWidth()
                                              ? disposizione->totalHeightForWidth(larghezza)
                                              : minima.height());
  if (larghezza != form.width() || altezza != form.height()) form.resize(larghezza, altezza);
}

}  // namespace brivanto
