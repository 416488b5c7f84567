#pragma once

#include <QString>

namespace pdf {
class ksPDF;
}

namespace brivanto {

// Why the PDF writer `doc` failed on the document to be put at `percorso`:
// a failure to create or write its file, or to read a file it draws (a
// template, an image), names the document, and that file, and says the
// reason in Italian; any other keeps the writer's own text.
QString motivoPdfNonScritto(const pdf::ksPDF& doc, const QString& percorso);

}  // namespace brivanto
