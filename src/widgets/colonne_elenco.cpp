#include "colonne_elenco.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

namespace brivanto {

void colonneAlContenuto(QTreeView& vista) {
  for (int colonna = 0; colonna < vista.header()->count(); ++colonna) vista.resizeColumnToContents(colonna);
}

void allargaColonne(QTableView& tabella) {
  const QHeaderView* testa = tabella.horizontalHeader();
  const QAbstractItemView& vista = tabella;
  for (int colonna = 0; colonna < testa->count(); ++colonna)
    if (!tabella.isColumnHidden(colonna))
      tabella.setColumnWidth(colonna, std::max({tabella.columnWidth(colonna), testa->sectionSizeHint(colonna),
                                                vista.sizeHintForColumn(colonna)}));
}

}  // namespace brivanto
