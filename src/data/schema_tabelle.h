#pragma once

#include <QList>
#include <QString>

namespace brivanto {

// A table of the database: its name and its column definitions.
struct Tabella {
  QString nome;
  QString colonne;
};

// The tables, grouped by the part of the program that owns them.
QList<Tabella> tabelleImpostazioni();
QList<Tabella> tabellePostazioni();
QList<Tabella> tabelleAnagrafiche();
QList<Tabella> tabelleRitenute();

}  // namespace brivanto
