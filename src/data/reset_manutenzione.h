#pragma once

namespace brivanto {

class AmbienteDati;

// The maintenance resets that empty one integration's data so it can be set
// up again. Each runs in one write transaction: all of it or nothing (the
// write slot tells the user of a failed statement). A table this database
// does not have is skipped. False when nothing was changed.

// The web attendance link: the web ids and flags of centres, collaborators
// and contract lines, the downloaded attendance and compensations.
bool resetPresenzeWeb(AmbienteDati& db);

// The Libro Unico pages and the receipts' page link; the INAIL profiles too
// when asked.
bool resetLibroUnico(AmbienteDati& db, bool ancheProfiliINAIL);

// The data imported from SportRick: centres, collaborators, contracts,
// receipts, attendance, payslips, the operation log and SportRick's own
// tables; sites, cost centres, qualifications, disciplines, users and
// settings stay.
bool resetSportRick(AmbienteDati& db);

}  // namespace brivanto
