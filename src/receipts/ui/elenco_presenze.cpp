/*
 * Fills the attendance list and its summary from ready-made texts, and reads back which
 * attendances are ticked. The id kept in the first cell links a ticked row to its record.
 */
#include "elenco_presenze.h"

#include <QStandardItemModel>
#include <QTreeView>

namespace brivanto {

void mostraRighePresenze(QStandardItemModel* modello, QTreeView* vista, const QList<RigaPresenza>& righe) {
  // Removing the rows keeps the column headers, which clear() would drop.
  modello->removeRows(0, modello->rowCount());
  for (const RigaPresenza& r : righe) {
    QList<QStandardItem*> celle;
    for (const QString& t : r.celle) celle << new QStandardItem(t);
    // Each row needs at least four cells, as indexes 0 and 3 are used unchecked; the sixth is
    // optional.
    celle[0]->setCheckable(true);
    celle[0]->setData(r.id, Qt::UserRole);
    celle[3]->setTextAlignment(Qt::AlignCenter);
    if (celle.size() > 5) celle[5]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    modello->appendRow(celle);
  }
  for (int i = 0; i < modello->columnCount(); ++i) vista->resizeColumnToContents(i);
}

void mostraRiepilogoPresenze(QStandardItemModel* modello, QTreeView* vista, const QList<RigaRiepilogo>& righe) {
  modello->removeRows(0, modello->rowCount());
  for (const RigaRiepilogo& r : righe)
    modello->appendRow({new QStandardItem(r.qualifica), new QStandardItem(r.totale), new QStandardItem(r.compenso)});
  for (int i = 0; i < modello->columnCount(); ++i) vista->resizeColumnToContents(i);
}

QList<qint64> presenzeSpuntate(const QStandardItemModel* modello) {
  QList<qint64> spuntate;
  // Expects an item in column 0 of each row, as mostraRighePresenze puts there.
  for (int r = 0; r < modello->rowCount(); ++r)
    if (modello->item(r, 0)->checkState() == Qt::Checked) spuntate << modello->item(r, 0)->data(Qt::UserRole).toLongLong();
  return spuntate;
}

}  // namespace brivanto
