#pragma once

#include <QList>

#include "registro_presenze.h"

class QStandardItemModel;
class QTreeView;

namespace brivanto {

// The month's attendance rows into a list, each with its check box and id
// (Qt::UserRole), and the summary into another; both sized to their text.
// Shared by the attendance register and the collaborator card.
void mostraRighePresenze(QStandardItemModel* modello, QTreeView* vista, const QList<RigaPresenza>& righe);
void mostraRiepilogoPresenze(QStandardItemModel* modello, QTreeView* vista, const QList<RigaRiepilogo>& righe);
// The ids of the ticked rows.
QList<qint64> presenzeSpuntate(const QStandardItemModel* modello);

}  // namespace brivanto
