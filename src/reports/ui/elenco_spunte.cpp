/*
 * A table model that paints its ticked rows and reports the user's ticks. Every restyling changes
 * items and so raises itemChanged again; mostrando_ is set around such changes to keep the handler
 * from reentering and the action from running during a refill.
 */
#include "elenco_spunte.h"

#include <QBrush>
#include <QFont>

namespace brivanto {

namespace {

const QColor rossoScuro(192, 0, 0);

}  // namespace

ElencoSpunte::ElencoSpunte(const QStringList& intestazioni, QObject* genitore) : QStandardItemModel(genitore) {
  setHorizontalHeaderLabels(intestazioni);
  connect(this, &QStandardItemModel::itemChanged, this, [this](QStandardItem* voce) {
    if (mostrando_ || voce->column() != 0) return;
    mostrando_ = true;
    stile(voce->row());
    mostrando_ = false;
    // Called last, with the flag already cleared, so the action may itself call mostra.
    if (azione_) azione_(voce->row(), voce->checkState() == Qt::Checked);
  });
}

void ElencoSpunte::mostra(const QList<QStringList>& testi, const QList<bool>& spunte) {
  mostrando_ = true;
  removeRows(0, rowCount());
  for (int r = 0; r < testi.size(); ++r) {
    QList<QStandardItem*> voci;
    for (const QString& t : testi[r]) {
      auto* v = new QStandardItem(t);
      v->setEditable(false);
      voci << v;
    }
    // Each row needs at least one text, since the box sits on the first.
    voci.first()->setCheckable(true);
    // A list of ticks shorter than the rows leaves the rest unticked.
    voci.first()->setCheckState(spunte.value(r) ? Qt::Checked : Qt::Unchecked);
    appendRow(voci);
    stile(r);
  }
  mostrando_ = false;
}

bool ElencoSpunte::spuntata(int riga) const { return item(riga, 0)->checkState() == Qt::Checked; }

void ElencoSpunte::stile(int riga) {
  const bool spunta = spuntata(riga);
  for (int c = 0; c < columnCount(); ++c) {
    QStandardItem* v = item(riga, c);
    if (!v) continue;
    QFont f = v->font();
    f.setBold(spunta);
    v->setFont(f);
    v->setForeground(spunta ? QBrush(rossoScuro) : QBrush());
  }
}

}  // namespace brivanto
