/*
 * Adapts a QPlainTextEdit through an event filter and a textChanged handler. The filter passes
 * typed characters to filtraTasto, selects the text on entry and reports the loss of focus. The
 * handler cuts text beyond the limit, pasted text included. The filter is a child of the field, so
 * it's destroyed with it.
 */
#include "campi_multiriga.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include "legame_tag.h"

namespace brivanto {

namespace {

class FiltroMultiriga final : public QObject {
 public:
  FiltroMultiriga(QPlainTextEdit* campo, bool selezionaEntrando, std::function<void()> lasciato)
      : QObject(campo), campo_(campo), selezionaEntrando_(selezionaEntrando), lasciato_(std::move(lasciato)) {}

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (oggetto != campo_) return false;
    if (evento->type() == QEvent::FocusOut && lasciato_) lasciato_();
    // Queued so that the selection comes after the click that gave the focus, whose cursor
    // placement would otherwise undo it.
    if (evento->type() == QEvent::FocusIn && selezionaEntrando_)
      QMetaObject::invokeMethod(campo_, &QPlainTextEdit::selectAll, Qt::QueuedConnection);
    if (evento->type() != QEvent::KeyPress) return false;
    const QString testo = static_cast<QKeyEvent*>(evento)->text();
    if (testo.size() != 1) return false;
    // An unchanged code lets the key through, 0 drops it, and another code is inserted in its
    // place.
    const int tenuto = filtraTasto(u'C', testo[0].unicode(), campo_->toPlainText());
    if (tenuto == testo[0].unicode()) return false;
    if (tenuto != 0) campo_->insertPlainText(QString(QChar(tenuto)));
    return true;
  }

 private:
  QPlainTextEdit* campo_;
  bool selezionaEntrando_;
  std::function<void()> lasciato_;
};

}  // namespace

void preparaMultiriga(QPlainTextEdit* campo, int lunghezzaMassima, bool selezionaEntrando,
                      std::function<void()> lasciato) {
  campo->installEventFilter(new FiltroMultiriga(campo, selezionaEntrando, std::move(lasciato)));
  if (lunghezzaMassima <= 0) return;
  QObject::connect(campo, &QPlainTextEdit::textChanged, campo, [campo, lunghezzaMassima] {
    const QString testo = campo->toPlainText();
    if (testo.size() <= lunghezzaMassima) return;
    // setPlainText emits textChanged again; the nested call finds the text within the limit and
    // returns.
    campo->setPlainText(testo.left(lunghezzaMassima));
    campo->moveCursor(QTextCursor::End);
  });
}

}  // namespace brivanto
