#pragma once

#include <QObject>
#include <optional>

#include "numeri_digitati.h"

class QLineEdit;

// The key filter of an edit field: each typed character is kept, changed
// (an apostrophe into a backtick, "." into the decimal comma where it
// cannot separate thousands) or discarded, judged on the text it makes (a
// selection typed over is replaced), by the kind the field was given (C free text, S amounts and decimals,
// D dates, I integers, T times, E e-mail addresses, F phone numbers).
// Editing keys (arrows, Backspace, Delete, shortcuts) are not characters and
// pass.
//
// A field of a number (numeri_digitati.h) takes the keys and the length of
// its kind, and every way of pasting into it (Ctrl+V, Shift+Ins, the
// context menu's "Incolla", the middle button, a drop) goes through the
// same rule: the first cell of a text of several, each character as its
// key. A sign the field does not take, or a text that is no number, is
// refused with a word naming the field; a text that could be read another
// way shows at once what was read, and one an edit left unreadable says so.
namespace brivanto {

class FiltroTasti final : public QObject {
  Q_OBJECT
 public:
  FiltroTasti(QChar tipo, QLineEdit* campo);
  FiltroTasti(GenereNumero genere, QLineEdit* campo);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  bool tastoNumero(QChar tasto);
  void incolla(const QString& testo);
  void menu(const QPoint& dove);
  void mostraLettura();
  // The word shown just under the field, after its name unless told not.
  void avvisa(const QString& testo, bool nominaIlCampo = true);
  void nascondiAvviso();

  QChar tipo_;
  std::optional<GenereNumero> numero_;
  QLineEdit* campo_;
};

// The object name of the label that shows a field's refusal or reading.
inline constexpr char nomeAvvisoCampo[] = "avvisoCampo";

// Installs the filter of the kind on the field; the field owns it. The
// kind "S" is an amount that is never below nought.
void installaFiltroTasti(QLineEdit* campo, QChar tipo);
void installaFiltroTasti(QLineEdit* campo, GenereNumero genere);

// The name a refusal gives the field: its accessible name, else the text
// of the label that is its buddy or is called "et_" and its name, else its
// object name.
QString nomeCampo(const QLineEdit* campo);

}  // namespace brivanto
