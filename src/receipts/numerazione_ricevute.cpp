/*
 * Finds the next receipt number and rebuilds the numbering of a whole scope. The scope becomes a
 * where clause with its values, which rinumera uses twice, once to clear the numbers and once to
 * read the receipts in their new order. allineaNumerazione decides whether that runs at all.
 */
#include "numerazione_ricevute.h"

#include <QDate>

#include "ambiente_dati.h"
#include "date.h"
#include "impostazioni.h"

namespace brivanto {

namespace {

// The scope as a condition on ricevute and its values.
std::pair<QString, QVariantList> condizione(const AmbitoNumerazione& a) {
  // soloAnno, when set, replaces dalAnno as the lower bound and adds an upper one that is itself
  // excluded. Values are appended in the order of their placeholders.
  QString sql = QStringLiteral(" where dataPag >= ?");
  QVariantList valori{limitiAnno(a.soloAnno.value_or(a.dalAnno)).first()};
  if (a.soloAnno) {
    sql += QStringLiteral(" and dataPag < ?");
    valori << limitiAnno(*a.soloAnno).last();
  }
  if (a.idDip > 0) {
    sql += QStringLiteral(" and idDip = ?");
    valori << a.idDip;
  }
  return {sql, valori};
}

}  // namespace

std::optional<int> prossimoNumero(QuerySlot& lettura, qint64 idDip, int anno) {
  // In the terms of the unique index of the numbers, which holds the
  // highest one: nothing else is read.
  if (!lettura.esegui(QStringLiteral("select max(numRic) as ultimo from ricevute where idDip = ? and "
                                     "substr(dataPag, 1, 4) = ? and deleted = 0 and numRic > 0"),
                      {idDip, QString::number(anno)}))
    return std::nullopt;
  const int ultimo = lettura.rs().fine() ? 0 : int(lettura.rs().intero(QStringLiteral("ultimo")));
  lettura.rs().chiudi();
  return ultimo + 1;
}

bool rinumera(AmbienteDati& db, const AmbitoNumerazione& ambito) {
  const auto [dove, valori] = condizione(ambito);
  QuerySlot lettura(db, QStringLiteral("numerazione"));
  Transazione t(db);
  if (!t.attiva() ||
      // The number a receipt had before its first realignment is kept
      // through every later one.
      !db.strSQL3.esegui(QStringLiteral("update ricevute set PrecNumRic = CASE WHEN coalesce(PrecNumRic, 0) = 0 "
                                        "THEN numRic ELSE PrecNumRic END, numRic = 0") +
                             dove,
                         valori) ||
      !lettura.esegui(QStringLiteral("select id, idDip, substr(dataPag, 1, 4) as anno from ricevute") + dove +
                          QStringLiteral(" and deleted = 0 order by idDip, anno, dataPag, id"),
                      valori))
    return false;
  // The whole scope stands at 0 by now, so a new number cannot clash under the unique index with
  // an old one not yet replaced. The count restarts when collaborator or year changes: two
  // receipts of one year and one of the next get 1, 2, 1.
  qint64 dip = -1;
  QString anno;
  int numero = 0;
  for (RisultatoSQL& rs = lettura.rs(); !rs.fine(); rs.avanti()) {
    const bool stesso = rs.intero(QStringLiteral("idDip")) == dip && rs.testo(QStringLiteral("anno")) == anno;
    numero = stesso ? numero + 1 : 1;
    dip = rs.intero(QStringLiteral("idDip"));
    anno = rs.testo(QStringLiteral("anno"));
    if (!db.strSQL3.esegui(QStringLiteral("update ricevute set numRic = ? where id = ?"),
                           {numero, rs.intero(QStringLiteral("id"))}))
      return false;
  }
  return t.conferma();
}

bool allineaNumerazione(AmbienteDati& db, ArchivioImpostazioni& archivio, const Impostazioni& impostazioni,
                        bool forzato, const AmbitoNumerazione& ambito) {
  if (forzato) return rinumera(db, ambito);
  if (impostazioni.opzAllNum != QLatin1String("0")) return true;
  // The outer transaction ties the setting to the renumbering, so the flag is not stored without
  // it. Unforced, only dalAnno of the scope counts.
  Transazione t(db);
  return t.attiva() && rinumera(db, {0, ambito.dalAnno, std::nullopt}) &&
         archivio.salva(QStringLiteral("OPZ_ALLNUM"), QStringLiteral("1")) && t.conferma();
}

}  // namespace brivanto
