#pragma once

#include <QtGlobal>

namespace brivanto {

class AmbienteDati;

// Stores on the receipt (ricevute.SportRick) the HTML list of the services
// its lines pay: one item per line with quantity and amount, named by the
// discipline, or by the qualification where the discipline is the generic
// one. Lines without quantity or amount are left out; a receipt without
// any keeps the list it had. Descriptions are escaped. False when the
// lines could not be read or the list stored (the write slot told why).
bool salvaDettaglioPrestazioni(AmbienteDati& db, qint64 idRicevuta);

}  // namespace brivanto
