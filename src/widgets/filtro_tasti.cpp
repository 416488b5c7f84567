#include "filtro_tasti.h"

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
  const QString testo = static_cast<QKeyEvent*>(evento)->text();
  if (testo.size() != 1 || testo[0].unicode() < primoCarattereStampabile) return false;
  const int codice = testo[0].unicode();
  const int tenuto = filtraTasto(tipo_, codice, campo_->text());
  if (tenuto == codice) return false;
  if (tenuto != 0) campo_->insert(QString(QChar(tenuto)));
  return true;
}

void installaFiltroTasti(QLineEdit* campo, QChar tipo) { campo->installEventFilter(new FiltroTasti(tipo, campo)); }

}  // namespace brivanto
