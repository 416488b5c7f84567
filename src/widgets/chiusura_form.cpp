#include "chiusura_form.h"

#include <QApplication>
#include <QWidget>

namespace brivanto {

void staccaForm(QWidget* form) {
  for (QObject* figlio : form->findChildren<QObject*>()) {
    QObject::disconnect(figlio, nullptr, form, nullptr);
    figlio->removeEventFilter(form);
  }
  if (QWidget* fuoco = QApplication::focusWidget(); fuoco && form->isAncestorOf(fuoco)) fuoco->clearFocus();
  // A grid's cell that holds a refused text stays open; hiding lays out its
  // editor again, reading the grid's model, which reads the form's members.
  form->hide();
}

}  // namespace brivanto
