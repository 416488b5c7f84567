#pragma once

#include <QStandardItemModel>

#include "albero_web.h"

class QTreeView;

namespace brivanto {

// The tree of a web attendance tab as its view shows it: collaborators
// with their qualification rows as children, each with its tick, colour
// and weight. The node's key is its item's Qt::UserRole.
class ModelloAlberoWEB final : public QStandardItemModel {
  Q_OBJECT

 public:
  // `spuntabili`: the user ticks the nodes; otherwise the ticks only show.
  ModelloAlberoWEB(bool spuntabili, QObject* genitore) : QStandardItemModel(genitore), spuntabili_(spuntabili) {}

  // The nodes not yet shown are added at the end and every tick follows
  // the tree; the view is scrolled to the last node added. An empty tree
  // empties the model. The ticks set here raise itemChanged: the caller
  // ignores it meanwhile.
  void mostra(const AlberoWEB& albero, QTreeView* vista);
  // The key of a node's item.
  static QString chiave(const QStandardItem* voce);

 private:
  QStandardItem* voce(const NodoWEB& nodo) const;

  bool spuntabili_;
};

}  // namespace brivanto
