#pragma once

#include <QString>

namespace pdf {
class ksPDF;
}

namespace brivanto {

// Why the PDF writer `doc` failed on the document to be put at `percorso`:
// a failure to create or write its file names the document and says the
// reason in Italian; any other (a template, an image) keeps the writer's own
// text, which names that file.
QString motivoPdfNonScritto(const pdf::ksPDF& doc, const QString& percorso);

}  // namespace brivanto
