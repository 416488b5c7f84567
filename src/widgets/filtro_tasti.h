#pragma once

#include <QObject>

class QLineEdit;

// The key filter of an edit field: each typed character is kept, changed
// (an apostrophe into a backtick, "." into the decimal comma where it
// cannot separate thousands) or discarded, judged on the text it makes (a
// selection typed over is replaced), by the kind the field was given (C free text, S amounts and decimals,
// D dates, I integers, T times, E e-mail addresses, F phone numbers).
// Editing keys (arrows, Backspace, Delete, shortcuts) are not characters and
// pass; a paste from the keyboard into an amount field enters what it
// pastes as those keys typed one by one.
namespace brivanto {

class FiltroTasti final : public QObject {
  Q_OBJECT
 public:
  FiltroTasti(QChar tipo, QLineEdit* campo);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  QChar tipo_;
  QLineEdit* campo_;
};

// Installs the filter of the kind on the field; the field owns it.
void installaFiltroTasti(QLineEdit* campo, QChar tipo);

}  // namespace brivanto
