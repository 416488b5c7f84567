#pragma once

class QTableView;
class QTreeView;

namespace brivanto {

// Each column of a list as wide as its heading and its rows, at any font
// size; a column that stretches keeps filling the list.
void colonneAlContenuto(QTreeView& vista);

// Each visible column of a table widened where its heading or its rows need
// more room than it has, at any font size; none is narrowed.
void allargaColonne(QTableView& tabella);

// The table's rows as tall as a field of its font, and the table never
// lower than its heading and `righe` rows whole.
void altezzaPerRighe(QTableView& tabella, int righe);

// The list never lower than its heading and every row it holds, so it
// never scrolls within itself: the form around it does where it must.
void altezzaPerOgniRiga(QTreeView& lista);

}  // namespace brivanto
