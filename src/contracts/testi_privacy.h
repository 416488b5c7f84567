#pragma once

#include <QStringList>

// The fixed wording of the privacy notices: each function gives the lines
// of one part, as the notice writes them.
namespace brivanto {

// The 2003 notice from its title to the end of the rights of art. 7; the
// controller's sentence follows on the last line.
QStringList privacy2003();
// The GDPR notice from its title to the period the data are kept.
QStringList informativaGDPR();
// The rights of the GDPR notice: arts. 15 to 20 and 77 of the Regulation
// and art. 7 of the 2003 code.
QStringList dirittiGDPR();
// The short notice's first six lines (its introduction and items 1 to 9).
QStringList privacyBreve();

}  // namespace brivanto
