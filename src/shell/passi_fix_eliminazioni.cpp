// The kinds of step that delete rows for good. Each names its tables from a
// fixed list, and removes a receipt or a contract with the rows that hang on
// it, so no line is left without its receipt.
#include "ambiente_dati.h"
#include "date.h"
#include "passi_fix.h"

namespace brivanto {

namespace {

// Receipts matching the condition go with their lines.
bool eliminaRicevute(LavoroFix& l, const QString& condizione, const QVariantList& valori) {
  return l.scrivi(QStringLiteral("delete from qualRic where idRicevuta in (select id from ricevute where %1)").arg(condizione),
                  valori) &&
         l.scrivi(QStringLiteral("delete from ricevute where %1").arg(condizione), valori);
}

// Contracts matching the condition go with their rows, receipts and lines.
bool eliminaContratti(LavoroFix& l, const QString& condizione, const QVariantList& valori) {
  const QString contratti = QStringLiteral("idContratto in (select id from contratti where %1)").arg(condizione);
  return eliminaRicevute(l, contratti, valori) &&
         l.scrivi(QStringLiteral("delete from qualContr where ") + contratti, valori) &&
         l.scrivi(QStringLiteral("delete from contratti where %1").arg(condizione), valori);
}

// Whole tables emptied; emptying the receipts empties their lines too.
EsitoPasso svuotaTabelle(LavoroFix& l) {
  for (const QString& t : l.tabelle("tabelle", {"compensiWEB", "ricevute", "qualRic", "LibroUnico", "LibroUnico_voci"})) {
    if (t == QLatin1String("ricevute") && !l.scrivi(QStringLiteral("delete from qualRic"))) return EsitoPasso::fallito;
    if (!l.scrivi(QStringLiteral("delete from ") + t)) return EsitoPasso::fallito;
  }
  return EsitoPasso::eseguito;
}

// The rows flagged deleted are purged; a purged receipt or contract takes
// its rows with it.
EsitoPasso eliminaRigheCancellate(LavoroFix& l) {
  const QString cancellate = QStringLiteral("deleted = 1");
  for (const QString& t :
       l.tabelle("tabelle", {"ricevute", "qualContr", "qualRic", "presenze", "contratti", "centriSportivi"})) {
    bool riuscito = true;
    if (t == QLatin1String("ricevute"))
      riuscito = eliminaRicevute(l, cancellate, {});
    else if (t == QLatin1String("contratti"))
      riuscito = eliminaContratti(l, cancellate, {});
    else
      riuscito = l.scrivi(QStringLiteral("delete from %1 where ").arg(t) + cancellate);
    if (!riuscito) return EsitoPasso::fallito;
  }
  return EsitoPasso::eseguito;
}

EsitoPasso eliminaContrattiFiniti(LavoroFix& l) {
  return esito(eliminaContratti(l, QStringLiteral("dataFineEFF <= ?"), {valoreData(l.data("finoAl"))}));
}

EsitoPasso eliminaRicevutePagateAnno(LavoroFix& l) {
  const int anno = int(l.intero("anno"));
  return esito(eliminaRicevute(l, QStringLiteral("dataPag >= ? and dataPag < ?"),
                               {valoreData(QDate(anno, 1, 1)), valoreData(QDate(anno + 1, 1, 1))}));
}

// Rows whose receipt or contract is gone, and collaborators left with
// neither contracts nor receipts.
EsitoPasso eliminaOrfani(LavoroFix& l) {
  return esito(
      eliminaRicevute(l, QStringLiteral("idContratto not in (select id from contratti)"), {}) &&
      l.scrivi(QStringLiteral("delete from qualContr where idContratto not in (select id from contratti)")) &&
      l.scrivi(QStringLiteral("delete from qualRic where idRicevuta not in (select id from ricevute)")) &&
      l.scrivi(QStringLiteral("delete from dipendenti where id not in (select idDip from contratti) and "
                              "id not in (select idDip from ricevute)")));
}

EsitoPasso eliminaRighe(LavoroFix& l) {
  const QString tabella = l.tabelle("tabella", {"SR_Compensi", "compensiWEB", "presenze"}).constFirst();
  for (qint64 id : l.elencoId("id"))
    if (!l.scrivi(QStringLiteral("delete from %1 where id = ?").arg(tabella), {id})) return EsitoPasso::fallito;
  return EsitoPasso::eseguito;
}

}  // namespace

QHash<QString, TipoPasso> passiEliminazioni() {
  return {
      {QStringLiteral("svuotaTabelle"), {svuotaTabelle}},
      {QStringLiteral("eliminaRigheCancellate"), {eliminaRigheCancellate}},
      {QStringLiteral("eliminaContrattiFiniti"), {eliminaContrattiFiniti}},
      {QStringLiteral("eliminaRicevutePagateAnno"), {eliminaRicevutePagateAnno}},
      {QStringLiteral("eliminaOrfani"), {eliminaOrfani}},
      {QStringLiteral("eliminaRighe"), {eliminaRighe}},
  };
}

}  // namespace brivanto
