#pragma once

#include <QString>

namespace brivanto {

// The number of pages of a PDF template, 0 when it cannot be read as a PDF
// file.
int pagineModelloPdf(const QString& percorso);

}  // namespace brivanto
