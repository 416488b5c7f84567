#include "filtro_tasti.h"

#include <QClipboard>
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
    for (QChar c : QGuiApplication::clipboard()->text())
      if (const int tenuto = tenuta(c.unicode()); tenuto != 0) campo_->insert(QString(QChar(tenuto)));
    return true;
  }
  const QString testo = tasto->text();
  if (testo.size() != 1) return false;
  const int codice = testo[0].unicode();
  if (codice < primoCarattereStampabile) return false;
  const int tenuto = tenuta(codice);
  if (tenuto == codice) return false;
  if (tenuto != 0) campo_->insert(QString(QChar(tenuto)));
  return true;
}

// The key lands where the selection is, which it replaces.
int FiltroTasti::tenuta(int codice) const {
  if (codice < primoCarattereStampabile) return 0;
  const QString testo = campo_->text();
  const int inizio = campo_->hasSelectedText() ? campo_->selectionStart() : campo_->cursorPosition();
  const int fine = campo_->hasSelectedText() ? campo_->selectionEnd() : inizio;
  return filtraTasto(tipo_, codice, testo.left(inizio), testo.mid(fine));
}

void installaFiltroTasti(QLineEdit* campo, QChar tipo) { campo->installEventFilter(new FiltroTasti(tipo, campo)); }

}  // namespace brivanto
