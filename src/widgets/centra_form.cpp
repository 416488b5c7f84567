#include "centra_form.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace brivanto {

void centraForm(QWidget& form) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  form.setWindowState(form.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  if (const QScreen* schermo = form.screen()) {
    // A hair below the exact middle: ten twips, a fraction of a point.
    const int sotto = qRound(10.0 / 1440.0 * schermo->logicalDotsPerInchY());
    const QRect area = schermo->availableGeometry();
    form.move(area.center().x() - form.width() / 2, area.center().y() - form.height() / 2 + sotto);
  }
  QApplication::restoreOverrideCursor();
  QApplication::processEvents();
}

}  // namespace brivanto
