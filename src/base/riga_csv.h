#pragma once

#include <QString>
#include <QStringList>

namespace brivanto {

// One line of a ";" separated export file with a fixed number of fields,
// set by their position counted from 1; fields never set stay empty. Each
// field is written through campoCSV, so a ";", a double quote or a line
// break in a name can neither shift the columns nor split the line.
class RigaCSV {
 public:
  explicit RigaCSV(int campi) : campi_(campi) {}

  // Misuse (a position outside 1..campi) throws.
  RigaCSV& metti(int posizione, const QString& valore);
  // The fields joined by ";", with a closing ";" when the format wants one.
  QString testo(bool separatoreFinale = false) const;

 private:
  QStringList campi_;
};

}  // namespace brivanto
