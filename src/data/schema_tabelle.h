#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace brivanto {

// A table of the database: its name, its column definitions and the
// statements of its indexes (each written "IF NOT EXISTS", in the SQL both
// engines share; "DROP INDEX IF EXISTS" for an index another replaced).
struct Tabella {
  QString nome;
  QString colonne;
  QStringList indici = {};
};

// The tables, grouped by the part of the program that owns them.
QList<Tabella> tabelleImpostazioni();
QList<Tabella> tabellePostazioni();
QList<Tabella> tabelleAnagrafiche();
QList<Tabella> tabelleRitenute();
QList<Tabella> tabelleRicevute();
QList<Tabella> tabelleLibroUnico();
QList<Tabella> tabelleReport();

}  // namespace brivanto
