/*
 * Finds a form's fields by bound column and equips its line edits through event filters and signal
 * connections. The preparing functions reach only the fields that exist when they are called, so
 * they must run after the form is built.
 */
#include "campi_form.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include "campi_tag.h"
#include "date.h"
#include "filtro_tasti.h"
#include "legame_tag.h"
#include "orologio.h"

namespace brivanto {

namespace {

class SelezioneAlFuoco final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    // Selecting waits for the next turn of the event loop, because the mouse press that gave the
    // focus would otherwise place the cursor and drop the selection.
    if (evento->type() == QEvent::FocusIn)
      if (auto* campo = qobject_cast<QLineEdit*>(oggetto)) QTimer::singleShot(0, campo, &QLineEdit::selectAll);
    return false;
  }
};

}  // namespace

QWidget* campoDellaColonna(QWidget* form, const QString& colonna) {
  for (QWidget* w : form->findChildren<QWidget*>()) {
    const auto tag = leggiTag(w->property(proprietaTag).toString());
    // A Tag match wins over an object name, and the first in child order wins among several.
    if (tag && tag->colonna.compare(colonna, Qt::CaseInsensitive) == 0) return w;
  }
  return form->findChild<QWidget*>(colonna);
}

void metteFuoco(QWidget* form, const QString& colonna) {
  if (colonna.isEmpty()) return;
  if (QWidget* w = campoDellaColonna(form, colonna)) w->setFocus();
}

void preparaCampi(QWidget* form, QChar tipo) {
  selezionaAlFuoco(form);
  for (QLineEdit* campo : form->findChildren<QLineEdit*>())
    if (!campo->findChild<FiltroTasti*>()) installaFiltroTasti(campo, tipo);
}

void selezionaAlFuoco(QWidget* form) {
  auto* selezione = new SelezioneAlFuoco(form);
  for (QLineEdit* campo : form->findChildren<QLineEdit*>()) campo->installEventFilter(selezione);
}

void preparaCampoData(QLineEdit* campo, const Orologio& orologio) {
  installaFiltroTasti(campo, u'D');
  // The clock is held by reference, so it must outlive the field.
  QObject::connect(campo, &QLineEdit::returnPressed, campo, [campo, &orologio] {
    if (campo->text().isEmpty()) campo->setText(testoData(orologio.oggi()));
  });
  QObject::connect(campo, &QLineEdit::editingFinished, campo, [campo] { campo->setText(formatData(campo->text())); });
}

}  // namespace brivanto
