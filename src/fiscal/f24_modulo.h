#pragma once

#include <QString>

#include "f24_delega.h"
#include "money.h"

namespace pdf {
class ksPDF;
}

// One copy of an F24 form drawn over the official form's page, in
// centimetres from the page's top-left corner, in Courier 12 bold.
namespace brivanto::f24 {

enum class Copia { banca1 = 1, banca2 = 2, contribuente = 3 };

// Draws the form's fields on the page in progress, whose background is the
// template page of that copy.
void disegnaCopia(pdf::ksPDF& doc, const Delega& delega, Copia copia);

// An amount as the form's boxes take it: two decimals, no thousands
// separator, a blank in place of the decimal comma and no digit before it
// below 1 ("1234 56", " 50", "-50 00").
QString testoImporto(Money importo);

}  // namespace brivanto::f24
