/*
 * Fills the choices of the import windows: the centres that carry a SportRick id, read from the
 * database, and the seasons around a date, worked out from its year.
 */
#include "sr_centri.h"

#include "ambiente_dati.h"

namespace brivanto {

QList<CentroSR> centriSportRick(AmbienteDati& db) {
  QList<CentroSR> centri;
  QuerySlot slot(db, QStringLiteral("centriSportRick"));
  // A failed query gives the same empty list as an archive without linked centres.
  if (!slot.esegui(QStringLiteral("select id, ragioneSociale, idSportRick from centriSportivi where deleted = 0 and "
                                  "trim(idSportRick) <> '' order by ragioneSociale")))
    return centri;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
    centri << CentroSR{rs.intero(QStringLiteral("id")), rs.testo(QStringLiteral("ragioneSociale")),
                       rs.testo(QStringLiteral("idSportRick")).trimmed()};
  return centri;
}

QList<StagioneSR> stagioniSportRick(const QDate& oggi) {
  QList<StagioneSR> stagioni;
  // The month plays no part: any day of 2025 gives 2024, 2025 and 2026.
  for (int anno = oggi.year() - 1; anno <= oggi.year() + 1; ++anno)
    stagioni << StagioneSR{anno, QStringLiteral("Settembre %1 - Luglio %2").arg(anno).arg(anno + 1)};
  return stagioni;
}

}  // namespace brivanto
