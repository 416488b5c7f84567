/*
 * Gives QComboBox and QListWidget one set of functions, each finding the real type with
 * qobject_cast and returning a neutral value for any other widget. mostraElenco stores the ids
 * that datoVoce reads back; the functions that work by id first turn it into an index with
 * indiceDelDato. Nothing here blocks signals: that is left to the caller.
 */
#include "vista_elenco.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace brivanto {

namespace {

// A linear search in which the first match wins: with ids 5, 7, 7 a search for 7 gives index 1.
int indiceDelDato(const QWidget* lista, int id) {
  for (int i = 0; i < numeroVoci(lista); ++i)
    if (datoVoce(lista, i) == id) return i;
  return -1;
}

}  // namespace

void mostraElenco(QWidget* lista, const Elenco& elenco) {
  if (auto* c = qobject_cast<QComboBox*>(lista)) {
    c->clear();
    for (const VoceElenco& v : elenco.voci) c->addItem(v.testo, v.dato);
  } else if (auto* l = qobject_cast<QListWidget*>(lista)) {
    l->clear();
    for (const VoceElenco& v : elenco.voci) {
      // Giving the list as parent both appends the item and makes the list its owner.
      auto* voce = new QListWidgetItem(v.testo, l);
      voce->setData(Qt::UserRole, v.dato);
    }
  }
  // Needed for -1 as well: an empty combo makes its first entry current as soon as it is added.
  selezionaIndice(lista, elenco.selezionata);
}

int numeroVoci(const QWidget* lista) {
  if (auto* c = qobject_cast<const QComboBox*>(lista)) return c->count();
  if (auto* l = qobject_cast<const QListWidget*>(lista)) return l->count();
  return 0;
}

int datoVoce(const QWidget* lista, int indice) {
  // An index out of range gives 0 on a combo, from an invalid QVariant, but -1 on a list widget.
  // Check the index before relying on the value.
  if (auto* c = qobject_cast<const QComboBox*>(lista)) return c->itemData(indice).toInt();
  if (auto* l = qobject_cast<const QListWidget*>(lista)) {
    const QListWidgetItem* voce = l->item(indice);
    return voce ? voce->data(Qt::UserRole).toInt() : -1;
  }
  return -1;
}

QString testoVoce(const QWidget* lista, int indice) {
  if (auto* c = qobject_cast<const QComboBox*>(lista)) return c->itemText(indice);
  if (auto* l = qobject_cast<const QListWidget*>(lista)) {
    const QListWidgetItem* voce = l->item(indice);
    return voce ? voce->text() : QString();
  }
  return {};
}

void selezionaIndice(QWidget* lista, int indice) {
  if (auto* c = qobject_cast<QComboBox*>(lista)) {
    c->setCurrentIndex(indice);
  } else if (auto* l = qobject_cast<QListWidget*>(lista)) {
    // A list widget keeps its current row apart from its selection, so choosing none has to drop
    // both.
    if (indice < 0) l->clearSelection();
    l->setCurrentRow(indice);
  }
}

int indiceSelezionato(const QWidget* lista) {
  if (auto* c = qobject_cast<const QComboBox*>(lista)) return c->currentIndex();
  if (auto* l = qobject_cast<const QListWidget*>(lista)) {
    const QListWidgetItem* voce = l->currentItem();
    // The current item can be unselected; it then counts as no choice. Where several rows are
    // selected, only the current one is considered.
    return voce && voce->isSelected() ? l->row(voce) : -1;
  }
  return -1;
}

void selezionaElemento(QWidget* lista, int id) {
  const int i = indiceDelDato(lista, id);
  // Without the test an unknown id would pass -1 on and clear the selection.
  if (i >= 0) selezionaIndice(lista, i);
}

void rimuoviDaLista(QWidget* lista, int id) {
  const int i = indiceDelDato(lista, id);
  if (i < 0) return;
  // A combo frees the entry it removes, while takeItem hands the item over to the caller, who has
  // to delete it.
  if (auto* c = qobject_cast<QComboBox*>(lista)) c->removeItem(i);
  else if (auto* l = qobject_cast<QListWidget*>(lista)) delete l->takeItem(i);
}

int idSelezionato(const QWidget* lista) {
  const int i = indiceSelezionato(lista);
  // The test keeps "none" at -1 on a combo too, where datoVoce would give 0.
  return i < 0 ? -1 : datoVoce(lista, i);
}

void selezionaTesto(QLineEdit* campo) { campo->setSelection(0, int(campo->text().size())); }

}  // namespace brivanto
