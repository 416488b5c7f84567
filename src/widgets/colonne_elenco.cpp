#include "colonne_elenco.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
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

void altezzaPerOgniRiga(QTreeView& lista) {
  // Its vertical bar is never needed: kept off, it cannot take the width
  // that would bring up the horizontal bar, whose height would call it up.
  lista.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QAbstractItemView& vista = lista;
  const int righe = lista.model()->rowCount(lista.rootIndex());
  int altezza = 0;
  if (lista.uniformRowHeights())
    altezza = righe > 0 ? righe * vista.sizeHintForRow(0) : 0;
  else
    for (int riga = 0; riga < righe; ++riga) altezza += vista.sizeHintForRow(riga);
  if (!lista.isHeaderHidden()) altezza += lista.header()->sizeHint().height();
  if (lista.header()->length() > lista.viewport()->width()) altezza += lista.horizontalScrollBar()->sizeHint().height();
  lista.setMinimumHeight(2 * lista.frameWidth() + altezza);
}

}  // namespace brivanto
