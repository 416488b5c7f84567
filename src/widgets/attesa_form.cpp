/*
 * Disables a form and shows the busy pointer, repainting without letting clicks or keys through,
 * or undoes both.
 */
#include "attesa_form.h"

#include <QApplication>
#include <QWidget>

namespace brivanto {

void attesaForm(QWidget& form, bool attesa) {
  form.setEnabled(!attesa);
  if (attesa) {
    form.setCursor(Qt::WaitCursor);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } else {
    form.unsetCursor();
  }
}

}  // namespace brivanto
