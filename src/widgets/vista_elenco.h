#pragma once

#include <QString>

#include "elenchi.h"

class QLineEdit;
class QWidget;

// Lists and combos hold each entry's id as item data (Qt::UserRole), never
// parsed back from the shown text. `lista` is a QComboBox or a QListWidget;
// any other widget is left alone.
namespace brivanto {

// Clears the list, adds the entries and selects the one named.
void mostraElenco(QWidget* lista, const Elenco& elenco);
int numeroVoci(const QWidget* lista);
int datoVoce(const QWidget* lista, int indice);
QString testoVoce(const QWidget* lista, int indice);
// -1 selects none.
void selezionaIndice(QWidget* lista, int indice);
int indiceSelezionato(const QWidget* lista);

// Selects the first entry whose item data is id; keeps the selection when
// there is none.
void selezionaElemento(QWidget* lista, int id);
// Removes the first entry whose item data is id.
void rimuoviDaLista(QWidget* lista, int id);
// The item data of the selected entry; -1 when none is selected.
int idSelezionato(const QWidget* lista);
// Selects the whole text, as the edit fields do when they take the focus.
void selezionaTesto(QLineEdit* campo);

}  // namespace brivanto
