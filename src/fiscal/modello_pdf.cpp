#include "modello_pdf.h"

#include <QFile>

#include "file_testo.h"
#include "ks_pdf.h"

namespace brivanto {

int pagineModelloPdf(const QString& percorso) {
  if (!QFile::exists(percorso)) return 0;
  pdf::ksPDF lettore;
  std::string titolo, soggetto, autore;
  int16_t cifrato = 0, pdfa = 0;
  return qMax(0, int(lettore.GetInfo(QFile::encodeName(percorso).toStdString(), titolo, soggetto, autore, cifrato, pdfa)));
}

Esito<QStringList> sostituisciDocumenti(std::deque<FileInSostituzione>& documenti) {
  QStringList scritti;
  for (FileInSostituzione& f : documenti) {
    if (const EsitoSemplice fatto = f.sostituisci(); !fatto)
      return Esito<QStringList>::fallito(messaggioFileNonCreato(f.percorso(), fatto.motivo()));
    scritti << f.percorso();
  }
  return scritti;
}

}  // namespace brivanto
