#pragma once

#include <QString>

// The page templates the program ships, drawn with our own PDF writer from
// the tables of positions the printers use (posizioni_moduli.h): a clear
// form with boxes, section titles and column headings where each value
// prints. The official forms may take their place in the data folder.
namespace brivanto::modelli {

// Writes every template into the folder (which must exist): "f24.dat"
// (three copies of the F24), "cu<model year>.dat" for every model year of
// the telematic CU (two pages), "modello.pdf" (a page of the Libro Unico).
// The first failure of the writer, empty when all were written.
QString scriviModelli(const QString& cartella);

}  // namespace brivanto::modelli
