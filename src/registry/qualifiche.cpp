/*
 * Maintains the qualifications entered by users: lists them for display, opens one for editing,
 * inserts or updates it, and hands deletion to the shared eliminaVoce. The public idQualifica ties
 * the calls together: modifica sets it once the row has been read, salva uses it to choose between
 * update and insert, then puts it back to 0. Listing, opening and deleting are all restricted to
 * rows with standard = 0.
 */
#include "qualifiche.h"

#include "ambiente_dati.h"
#include "interazione.h"

namespace brivanto {

namespace {

// The comparison ignores case but not accents or locale rules. Since std::sort is not stable,
// texts that differ only in case may come out in either order.
void ordina(Elenco& e) {
  std::sort(e.voci.begin(), e.voci.end(), [](const VoceElenco& a, const VoceElenco& b) {
    return QString::compare(a.testo, b.testo, Qt::CaseInsensitive) < 0;
  });
}

}  // namespace

Elenco Qualifiche::tipi() {
  Elenco e = elencoCombo(c_.db, 0, QStringLiteral("tipiContratto"), QString(), QStringLiteral("id"),
                         QStringLiteral("descrizione"), {}, {QStringLiteral("id <> 3"), {}});
  ordina(e);
  // No type is preselected, so the user has to choose one: salva refuses any id that is not
  // positive.
  e.selezionata = -1;
  return e;
}

Elenco Qualifiche::elenco() {
  Elenco e;
  QuerySlot& slot = c_.db.strSQL;
  e.ok = slot.esegui(QStringLiteral(
      "select qualifiche.id, qualifiche.descrizione, tipiContratto.descrizione as tipoContratto from qualifiche, "
      "tipiContratto where qualifiche.idTipoContratto = tipiContratto.id and qualifiche.standard = 0 and "
      "upper(qualifiche.descrizione) <> 'FORFAIT' and upper(qualifiche.descrizione) <> 'RISERVATO' and "
      "qualifiche.deleted = 0"));
  // Testing e.ok first means a failed query gives an empty list with ok false, without reading the
  // result.
  for (RisultatoSQL& rs = slot.rs(); e.ok && !rs.fine(); rs.avanti()) {
    const QString tipo = rs.testo(QStringLiteral("tipoContratto"));
    // The caption starts at the type's bracket: "Contratto [Sportivi]" with "Istruttore" becomes
    // "[Sportivi] Istruttore". Without a bracket indexOf gives -1, which qMax turns into 0, so the
    // whole type name stays.
    e.voci << VoceElenco{tipo.mid(qMax<qsizetype>(tipo.indexOf(u'['), 0)) + u' ' + rs.testo(QStringLiteral("descrizione")),
                         int(rs.intero(QStringLiteral("id")))};
  }
  slot.rs().chiudi();
  ordina(e);
  return e;
}

std::optional<Qualifiche::Voce> Qualifiche::modifica(qint64 id) {
  if (!chiedi(c_, QStringLiteral("Sei sicuro di voler modificare la qualifica selezionata?"), QStringLiteral("Attenzione")))
    return std::nullopt;
  QuerySlot& slot = c_.db.strSQL2;
  if (!slot.esegui(QStringLiteral("select idTipoContratto, descrizione from qualifiche where id = ? and standard = 0"),
                   {id}) ||
      slot.rs().fine())
    return std::nullopt;
  Voce v{slot.rs().intero(QStringLiteral("idTipoContratto")), slot.rs().testo(QStringLiteral("descrizione")).trimmed()};
  slot.rs().chiudi();
  // Set only after the row was read: a No, or a row that is not there, leaves the editing state as
  // it was.
  idQualifica = id;
  return v;
}

EsitoAzione<> Qualifiche::salva(qint64 idTipo, const QString& testo) {
  const QString descrizione = testo.trimmed();
  if (idTipo <= 0)
    return avvisa(c_, QStringLiteral("Specificare una tipologia di contratto!"), QStringLiteral("tipo"));
  if (descrizione.isEmpty())
    return avvisa(c_, QStringLiteral("Specificare una qualifica!"), QStringLiteral("descrizione"));
  // The search is limited to the chosen type, so the same description may exist under another one.
  // The id being edited goes along with it, 0 for a new entry.
  if (nomeGiaPresente(c_, QStringLiteral("qualifiche"), QStringLiteral("descrizione"), descrizione, idQualifica,
                      QStringLiteral("idTipoContratto = ?"), {idTipo}))
    return avvisa(c_, QStringLiteral("La qualifica indicata è già presente nell'elenco!"), QStringLiteral("descrizione"));
  const bool ok =
      idQualifica > 0
          ? c_.db.strSQL3.esegui(QStringLiteral("update qualifiche set idTipoContratto = ?, descrizione = ? where id = ?"),
                                 {idTipo, descrizione, idQualifica})
          : c_.db.strSQL3.esegui(QStringLiteral("insert into qualifiche (idTipoContratto, descrizione, descrCompleta, "
                                                "standard, deleted) values (?, ?, '', 0, 0)"),
                                 {idTipo, descrizione});
  // A failed write returns before the reset below, so a second attempt still updates the same row.
  if (!ok) return Rifiuto{};
  // Back to insert mode: the next save adds a new qualification.
  idQualifica = 0;
  return Fatto{};
}

bool Qualifiche::elimina(qint64 id) {
  return eliminaVoce(c_, {QStringLiteral("qualifiche"), QStringLiteral("idQualifica"), id,
                          QStringLiteral("Non è possibile eliminare una Qualifica utilizzata nei contratti registrati!"),
                          QStringLiteral("Sei sicuro di voler eliminare la qualifica selezionata?"),
                          QStringLiteral("standard = 0")});
}

}  // namespace brivanto
