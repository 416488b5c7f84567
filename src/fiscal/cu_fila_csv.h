#pragma once

#include <QString>
#include <initializer_list>

#include "riga_csv.h"

namespace brivanto {

// A line of a ";" separated file filled field after field, from the first:
// the fields are counted, and a line with more or fewer than its format
// gives is a fault of ours and throws.
class FilaCSV {
 public:
  explicit FilaCSV(int campi) : riga_(campi), campi_(campi) {}

  FilaCSV& operator<<(const QString& valore);
  // A field of blanks for each width.
  FilaCSV& spazi(std::initializer_list<int> larghezze);
  // The same value in `quanti` fields.
  FilaCSV& ripeti(int quanti, const QString& valore);
  QString testo(bool separatoreFinale = false) const;

 private:
  RigaCSV riga_;
  int campi_;
  int scritti_ = 0;
};

}  // namespace brivanto
