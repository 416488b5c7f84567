#include "filtri_periodo.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace brivanto {

void mostraPeriodo(QComboBox* tipi, QComboBox* anni, QComboBox* mesi, qint64 idTipo, int anno, int mese) {
  const QSignalBlocker bloccoTipi(tipi), bloccoAnni(anni), bloccoMesi(mesi);
  tipi->setCurrentIndex(tipi->findData(int(idTipo)));
  anni->setCurrentIndex(anni->findData(anno));
  mesi->setCurrentIndex(mese - 1);
}

}  // namespace brivanto
