#include "giornale_aggiornamento.h"

#include <QDir>
#include <QFileInfo>

namespace brivanto {

QString giornaleAggiornamento(const QString& cartellaProgramma) {
  return QDir(QDir(cartellaProgramma).filePath(cartellaBackupAggiornamenti)).filePath(nomeGiornale);
}

bool aggiornamentoInterrotto(const QString& cartellaProgramma) {
  // Whatever stands under the name: even one that cannot be read as a file
  // is a run that did not end.
  return QFileInfo(giornaleAggiornamento(cartellaProgramma)).exists();
}

}  // namespace brivanto
