/*
 * Builds one export line: each value is passed through campoCSV as it is stored, and the fields
 * are joined only when the text is asked for.
 */
#include "riga_csv.h"

#include <stdexcept>

#include "funzioni_testo.h"

namespace brivanto {

RigaCSV& RigaCSV::metti(int posizione, const QString& valore) {
  if (posizione < 1 || posizione > campi_.size())
    throw std::out_of_range("campo CSV fuori dalla riga: " + std::to_string(posizione));
  campi_[posizione - 1] = campoCSV(valore);
  return *this;
}

QString RigaCSV::testo(bool separatoreFinale) const {
  QString t = campi_.join(u';');
  if (separatoreFinale) t += u';';
  return t;
}

}  // namespace brivanto
