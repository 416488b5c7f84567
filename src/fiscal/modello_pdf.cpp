/*
 * Counts pages through the PDF reader's GetInfo; a missing file or a negative result gives 0, the
 * other outputs are discarded.
 */
#include "modello_pdf.h"

#include <QFile>

#include "ks_pdf.h"

namespace brivanto {

int pagineModelloPdf(const QString& percorso) {
  if (!QFile::exists(percorso)) return 0;
  pdf::ksPDF lettore;
  std::string titolo, soggetto, autore;
  int16_t cifrato = 0, pdfa = 0;
  return qMax(0, int(lettore.GetInfo(QFile::encodeName(percorso).toStdString(), titolo, soggetto, autore, cifrato, pdfa)));
}

}  // namespace brivanto
