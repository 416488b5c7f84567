#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// The program's file dialogs: Qt's own, in Italian whatever the system's
// locale. The translations give its words; its dates and sizes, which Qt
// writes in the system's language, are written as Italian ones.
namespace brivanto {

void preparaFinestraFile(QFileDialog& finestra);

// A folder the user chose; "" when he cancelled.
QString scegliCartella(QWidget* genitore, const QString& titolo, const QString& iniziale);

// An existing file the user chose, among those of `filtro` ("File CSV
// (*.csv);;Tutti i file (*.*)"); "" when he cancelled.
QString scegliFile(QWidget* genitore, const QString& titolo, const QString& iniziale, const QString& filtro);

}  // namespace brivanto
