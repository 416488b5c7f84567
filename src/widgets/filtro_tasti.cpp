#include "filtro_tasti.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "legame_tag.h"

namespace brivanto {

namespace {

constexpr int primoCarattereStampabile = 32;

}  // namespace

FiltroTasti::FiltroTasti(QChar tipo, QLineEdit* campo) : QObject(campo), tipo_(tipo), campo_(campo) {}

bool FiltroTasti::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto != campo_ || evento->type() != QEvent::KeyPress) return false;
  auto* tasto = static_cast<QKeyEvent*>(evento);
  if (tipo_.toUpper() == u'S' && tasto->matches(QKeySequence::Paste)) {
    // Each character as a key of its own, through every filter of the field.
    for (QChar c : QGuiApplication::clipboard()->text()) {
      QKeyEvent carattere(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(campo_, &carattere);
    }
    return true;
  }
  const QString chiave = tasto->text();
  if (chiave.size() != 1 || chiave[0].unicode() < primoCarattereStampabile) return false;
  const int codice = chiave[0].unicode();
  // The key lands where the selection is, which it replaces.
  const QString testo = campo_->text();
  const int inizio = campo_->hasSelectedText() ? campo_->selectionStart() : campo_->cursorPosition();
  const int fine = campo_->hasSelectedText() ? campo_->selectionEnd() : inizio;
  const int tenuto = filtraTasto(tipo_, codice, testo.left(inizio), testo.mid(fine));
  if (tenuto == codice) return false;
  if (tenuto != 0) campo_->insert(QString(QChar(tenuto)));
  return true;
}

void installaFiltroTasti(QLineEdit* campo, QChar tipo) { campo->installEventFilter(new FiltroTasti(tipo, campo)); }

}  // namespace brivanto
