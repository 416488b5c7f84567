#include "motivo_pdf.h"

#include <system_error>

#include "cartella_dati.h"
#include "ks_pdf.h"

namespace brivanto {

QString motivoPdfNonScritto(const pdf::ksPDF& doc, const QString& percorso) {
  if (const int numero = doc.OutputError(); numero != 0)
    return percorso + QStringLiteral(": ") + descriviErroreFile(std::error_code(numero, std::generic_category()));
  return QString::fromStdString(doc.ErrDescription());
}

}  // namespace brivanto
