/*
 * Three repairs of derived columns: the month number of receipts, the default cost centre and the
 * budget forecast. Each opens its own transaction and returns before confirming when a statement
 * fails. They can also run inside a wider transaction, as the version 2 move does with the last
 * two.
 */
#include "allineamenti.h"

#include <QStringList>
#include <cmath>

#include "ambiente_dati.h"
#include "colonne_tabella.h"
#include "date.h"

namespace brivanto {

std::optional<QList<qint64>> allineaNumMeseRif(AmbienteDati& db) {
  Transazione t(db);
  if (!t.attiva()) return std::nullopt;
  QStringList nomi;
  for (int mese = 1; mese <= 12; ++mese) {
    // The lowered names are collected here for the query below, so both steps recognise exactly
    // the same months.
    nomi << nomeMese(mese).toLower();
    if (!db.strSQL3.esegui(QStringLiteral("update ricevute set NumMeseRif = ? where lower(trim(meseRif)) = ? and "
                                          "(NumMeseRif is null or NumMeseRif <> ?)"),
                           {mese, nomi.last(), mese}))
      return std::nullopt;
  }
  QuerySlot slot(db, QStringLiteral("mesi sconosciuti"));
  // Null needs its own test, because "not in" is not true for a null. The month names go straight
  // into the text, so they must not contain a quote.
  if (!slot.esegui(QStringLiteral("select id from ricevute where meseRif is null or lower(trim(meseRif)) not in ('%1') "
                                  "order by id")
                       .arg(nomi.join(QStringLiteral("', '")))))
    return std::nullopt;
  QList<qint64> sconosciuti;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) sconosciuti << rs.intero(QStringLiteral("id"));
  if (!t.conferma()) return std::nullopt;
  return sconosciuti;
}

std::optional<qint64> allineaCcostiNonDefinito(AmbienteDati& db) {
  Transazione t(db);
  QuerySlot slot(db, QStringLiteral("non definito"));
  const QString cerca = QStringLiteral("select id from ccosti where descrizione = 'non definito' order by id");
  if (!t.attiva() || !slot.esegui(cerca)) return std::nullopt;
  // One insert at most: a row that is still missing after it is a failure.
  if (slot.rs().fine() &&
      (!db.strSQL3.esegui(QStringLiteral("insert into ccosti (descrizione, deleted) values ('non definito', 0)")) ||
       !slot.esegui(cerca) || slot.rs().fine()))
    return std::nullopt;
  // With several rows of that description the lowest id is used.
  const qint64 id = slot.rs().intero(QStringLiteral("id"));
  // Either table may lack the column, and is then skipped rather than treated as a failure.
  for (const char* tabella : {"contratti", "qualContr"})
    if (!colonnaReale(db.connessione(), QLatin1String(tabella), QStringLiteral("idCcosti")).isEmpty() &&
        !db.strSQL3.esegui(
            QStringLiteral("update %1 set idCcosti = ? where idCcosti = 0 or idCcosti is null").arg(QLatin1String(tabella)),
            {id}))
      return std::nullopt;
  if (!t.conferma()) return std::nullopt;
  return id;
}

bool allineaPrevBudget(AmbienteDati& db, qint64 idDip) {
  const QString suoi = idDip > 0 ? QStringLiteral(" and idDip = ?") : QString();
  const QVariantList valori = idDip > 0 ? QVariantList{idDip} : QVariantList{};
  Transazione t(db);
  QuerySlot slot(db, QStringLiteral("previsione budget"));
  // The reset to 1 has to come first, because the loop writes only averages above 1. Flat-rate
  // contracts (type 3) are reset too, but the average leaves them out, so they stay at 1.
  if (!t.attiva() ||
      !db.strSQL3.esegui(QStringLiteral("update qualContr set prevBudget = 1 where idContratto in (select id from "
                                        "contratti where 1 = 1%1)")
                             .arg(suoi),
                         valori) ||
      !slot.esegui(QStringLiteral("select q.idContratto, avg(r.qtaPrestazioni) as mediaBudget from qualRic r "
                                  "join qualContr q on r.idQualContr = q.id where r.compUnitario > 0 and r.deleted = 0 "
                                  "and q.idContratto in (select id from contratti where IDtipoContratto <> 3%1) "
                                  "group by q.idContratto")
                       .arg(suoi),
                   valori))
    return false;
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    // The average covers all receipt lines of the contract, and the result goes to each of its
    // qualification rows. In the default rounding mode halves go to the even number: 2.5 gives 2
    // and 3.5 gives 4.
    const double media = rs.campo(QStringLiteral("mediaBudget")).toDouble();
    if (media > 1 && !db.strSQL3.esegui(QStringLiteral("update qualContr set prevBudget = ? where idContratto = ?"),
                                        {qint64(std::nearbyint(media)), rs.intero(QStringLiteral("idContratto"))}))
      return false;
  }
  return t.conferma();
}

}  // namespace brivanto
