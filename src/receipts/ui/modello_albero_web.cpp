/*
 * Brings a tree view into line with a list of branches by position: mostra appends the nodes that
 * lie past the rows already there, sets the ticks, then expands the view. voce builds the item of
 * a node, and spunta corrects a tick already shown.
 */
#include "modello_albero_web.h"

#include <QTreeView>

namespace brivanto {

namespace {

// A tick that already agrees is left alone, so itemChanged comes only from ticks that really move.
void spunta(QStandardItem* voce, bool spuntato) {
  const Qt::CheckState stato = spuntato ? Qt::Checked : Qt::Unchecked;
  if (voce->checkState() != stato) voce->setCheckState(stato);
}

}  // namespace

QStandardItem* ModelloAlberoWEB::voce(const NodoWEB& nodo) const {
  auto* v = new QStandardItem(nodo.testo);
  v->setData(nodo.chiave, Qt::UserRole);
  v->setCheckable(spuntabili_);
  v->setEditable(false);
  v->setCheckState(nodo.spuntato ? Qt::Checked : Qt::Unchecked);
  if (nodo.grassetto) {
    QFont f = v->font();
    f.setBold(true);
    v->setFont(f);
  }
  if (nodo.colore == ColoreNodo::verde) v->setForeground(QColor(0, 200, 0));
  if (nodo.colore == ColoreNodo::rosso) v->setForeground(QColor(255, 0, 0));
  return v;
}

QString ModelloAlberoWEB::chiave(const QStandardItem* voce) { return voce->data(Qt::UserRole).toString(); }

void ModelloAlberoWEB::mostra(const AlberoWEB& albero, QTreeView* vista) {
  // Rows are matched by index, so a shorter tree cannot be patched: 3 rows against 2 branches
  // clears all 3.
  if (albero.isEmpty() || rowCount() > albero.size()) removeRows(0, rowCount());
  QStandardItem* ultima = nullptr;
  for (qsizetype i = 0; i < albero.size(); ++i) {
    const RamoWEB& ramo = albero[i];
    if (i >= rowCount()) appendRow(ultima = voce(ramo.collaboratore));
    QStandardItem* collaboratore = item(int(i));
    spunta(collaboratore, ramo.collaboratore.spuntato);
    for (qsizetype j = 0; j < ramo.qualifiche.size(); ++j) {
      if (j >= collaboratore->rowCount()) collaboratore->appendRow(ultima = voce(ramo.qualifiche[j]));
      spunta(collaboratore->child(int(j)), ramo.qualifiche[j].spuntato);
    }
  }
  vista->expandAll();
  // Null when nothing was added, and then the view is not scrolled.
  if (ultima) vista->scrollTo(ultima->index());
}

}  // namespace brivanto
