#pragma once

#include <QList>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <optional>

#include "numeri_digitati.h"

class QLineEdit;
class QWidget;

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
// refused with a word naming the field. The keys of a number get in as
// typed, so a text typed that is no number of the kind ("-4" where no minus
// enters, "1,000.50") stays visible with the word under it until it is
// mended or the field is left, and is never taken for another number; a
// text that could be read another way shows at once what was read.
namespace brivanto {

class Interazione;

class FiltroTasti final : public QObject {
  Q_OBJECT
 public:
  FiltroTasti(QChar tipo, QLineEdit* campo);
  FiltroTasti(GenereNumero genere, QLineEdit* campo);
  ~FiltroTasti() override;

 public:
  // Why the field's text is no number of its kind ("" when it is one or
  // blank, or any text for other kinds); unless finito, also "" while more
  // typed could still make it one.
  QString rifiuto(bool finito) const;
  // False when the text is no number of the field's kind: the word says
  // why under the field.
  bool accettato();
  // The word under the field (a child of the field's window); none before
  // the first one.
  const QLabel* avviso() const { return avviso_; }

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  bool tastoNumero(QChar tasto);
  void incolla(const QString& testo);
  void menu(const QPoint& dove);
  // What the text means, under the field; nothing to say hides what shows
  // unless told not.
  void mostraLettura(bool nascondi = true);
  // The word shown just under the field, after its name unless told not.
  void avvisa(const QString& testo, bool nominaIlCampo = true);
  void nascondiAvviso();
  QLabel* etichettaAvviso();

  QChar tipo_;
  std::optional<GenereNumero> numero_;
  QLineEdit* campo_;
  QPointer<QLabel> avviso_;
};

// The object name of the label that shows a field's refusal or reading.
inline constexpr char nomeAvvisoCampo[] = "avvisoCampo";

// Installs the filter of the kind on the field; the field owns it. The
// kind "S" is an amount that is never below nought, "Q" a quantity, "P" a
// rate.
void installaFiltroTasti(QLineEdit* campo, QChar tipo);
void installaFiltroTasti(QLineEdit* campo, GenereNumero genere);
// The field's filter, if it has one.
FiltroTasti* filtroDelCampo(const QLineEdit* campo);

// Before an action takes the numbers of a window: the first enabled field
// of a number (an open cell of a grid too) whose text is no number of its
// kind stops it, with a message naming the field and why, the focus on it.
bool numeriAccettati(QWidget* radice, Interazione& interazione);
bool numeriAccettati(const QList<QLineEdit*>& campi, Interazione& interazione);

// The name a refusal gives the field: its accessible name, else the text
// of the label that is its buddy or is called "et_" and its name, else its
// object name.
QString nomeCampo(const QLineEdit* campo);

}  // namespace brivanto
