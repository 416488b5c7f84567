/*
 * Appends fields left to right through one counter shared by all the append methods, which testo
 * compares with the declared number before it gives out the line.
 */
#include "cu_fila_csv.h"

#include <stdexcept>

#include "cu_campi_fissi.h"

namespace brivanto {

FilaCSV& FilaCSV::operator<<(const QString& valore) {
  // Incremented before use, so the first value goes to field 1.
  riga_.metti(++scritti_, valore);
  return *this;
}

FilaCSV& FilaCSV::spazi(std::initializer_list<int> larghezze) {
  for (int l : larghezze) *this << brivanto::spazi(l);
  return *this;
}

FilaCSV& FilaCSV::ripeti(int quanti, const QString& valore) {
  for (int i = 0; i < quanti; ++i) *this << valore;
  return *this;
}

QString FilaCSV::testo(bool separatoreFinale) const {
  if (scritti_ != campi_)
    throw std::logic_error("riga di " + std::to_string(scritti_) + " campi invece di " + std::to_string(campi_));
  return riga_.testo(separatoreFinale);
}

}  // namespace brivanto
