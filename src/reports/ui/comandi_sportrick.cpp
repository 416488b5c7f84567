/*
 * Small helpers that tie the widgets of the SportRick windows to their centres, ticks and load
 * progress.
 */
#include "comandi_sportrick.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QProgressBar>

namespace brivanto {

void mostraCentri(QComboBox* combo, const QList<CentroSR>& centri) {
  for (int i = 0; i < centri.size(); ++i) combo->addItem(centri[i].ragioneSociale, i);
  // A combo selects its first item by itself when filled from empty; this undoes it.
  combo->setCurrentIndex(-1);
}

const CentroSR* centroScelto(const QComboBox* combo, const QList<CentroSR>& centri) {
  const QVariant dato = combo->currentData();
  // The pointer is into the caller's list, and holds only while that list is neither changed nor
  // destroyed.
  return dato.isValid() ? &centri[dato.toInt()] : nullptr;
}

void collegaSelezione(QAbstractButton* tutti, QAbstractButton* nessuno, const std::function<void(bool)>& spunta) {
  QObject::connect(tutti, &QAbstractButton::clicked, tutti, [spunta] { spunta(true); });
  QObject::connect(nessuno, &QAbstractButton::clicked, nessuno, [spunta] { spunta(false); });
}

BarraSR barraDi(QProgressBar* barra) {
  return [barra](int fatti, int totale) {
    // A range of 0 to 0 would turn the bar into a busy indicator, hence at least 1.
    barra->setRange(0, qMax(totale, 1));
    barra->setValue(fatti);
  };
}

void dopoRecupero(QWidget& form, QAbstractButton* recupera, const EsitoAzione<>& esito) {
  if (!esito.focus().isEmpty()) {
    if (QWidget* w = form.findChild<QWidget*>(esito.focus())) w->setFocus();
    return;
  }
  recupera->setEnabled(!esito);
}

}  // namespace brivanto
