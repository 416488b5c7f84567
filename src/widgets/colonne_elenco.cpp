#include "colonne_elenco.h"

#include <QHeaderView>
#include <QLineEdit>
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

void altezzaPerRighe(QTableView& tabella, int righe) {
  // A row as tall as the field that opens in its cells needs at the
  // table's font, not the style's fixed height, which is more than two
  // lines of text at a small font and leaves no room at a large one.
  QLineEdit campo;
  campo.setFont(tabella.font());
  QHeaderView* righeTabella = tabella.verticalHeader();
  righeTabella->setMinimumSectionSize(campo.minimumSizeHint().height());
  righeTabella->setDefaultSectionSize(campo.minimumSizeHint().height());
  const QHeaderView* testa = tabella.horizontalHeader();
  tabella.setMinimumHeight(2 * tabella.frameWidth() + (testa->isHidden() ? 0 : testa->sizeHint().height()) +
                           righe * righeTabella->defaultSectionSize());
}

}  // namespace brivanto
