/*
 * Builds the message for a failed PDF by asking the writer first about its output file, then about
 * a file it had to read, and last for its own description.
 */
#include "motivo_pdf.h"

#include <QDir>
#include <QFile>
#include <system_error>

#include "cartella_dati.h"
#include "ks_pdf.h"

namespace brivanto {

QString motivoPdfNonScritto(const pdf::ksPDF& doc, const QString& percorso) {
  if (const int numero = doc.OutputError(); numero != 0)
    return percorso + QStringLiteral(": ") + descriviErroreFile(std::error_code(numero, std::generic_category()));
  if (const std::string& fonte = doc.SourceErrorPath(); !fonte.empty()) {
    // A source path with error number 0 has no system reason to describe, so the message blames
    // the file's content.
    const int numero = doc.SourceError();
    return percorso + QStringLiteral(": non è stato possibile leggere il file ") +
           QDir::toNativeSeparators(QFile::decodeName(fonte.c_str())) + QStringLiteral(" (") +
           (numero == 0 ? QStringLiteral("il suo contenuto non è valido")
                        : descriviErroreFile(std::error_code(numero, std::generic_category()))) +
           u')';
  }
  return QString::fromStdString(doc.ErrDescription());
}

}  // namespace brivanto
