// The kinds of step that take staged data over or restructure contracts.
#include <QJsonArray>

#include "ambiente_dati.h"
#include "passi_fix.h"
#include "prese_in_carico.h"

namespace brivanto {

namespace {

// Whether a staging table holds rows; none when it could not be read.
std::optional<bool> haRighe(AmbienteDati& db, const QString& tabella) {
  QuerySlot q(db, QStringLiteral("haRighe"));
  // The name goes into the SQL text because a table name cannot be a bound value. count(*) gives
  // one row even on an empty table, so the result is read without testing for its end.
  if (!q.esegui(QStringLiteral("select count(*) as n from %1").arg(tabella))) return std::nullopt;
  return q.rs().intero(QStringLiteral("n")) > 0;
}

// A takeover waits while its staging table is empty.
std::function<EsitoPasso(LavoroFix&)> daTabella(const char* tabella, std::optional<int> (*presa)(const Contesto&)) {
  // The lambda keeps the bare pointer, not a copy of the name, so the text must outlive the
  // returned function, as the literals in passiPreseInCarico() do.
  return [tabella, presa](LavoroFix& l) {
    const std::optional<bool> righe = haRighe(l.c.db, QLatin1String(tabella));
    // No value means the count failed; a value of false means the table was read and is empty.
    if (!righe) return EsitoPasso::fallito;
    if (!*righe) return EsitoPasso::pendente;
    // Only the presence of a result counts: a takeover that returns 0 is done, one that returns
    // nothing has failed.
    return esito(presa(l.c).has_value());
  };
}

EsitoPasso importaCompensiPasso(LavoroFix& l) {
  const QString tabella = l.testo("tabella"), centro = l.testo("centro");
  const std::optional<EsitoCompensi> e = importaCompensi(l.c, tabella, centro);
  if (!e) return EsitoPasso::fallito;
  // Rejected rows do not fail the step, they only change the notice: with 12 created and 3
  // rejected it points to logImport and shows the warning icon; with 0 rejected that sentence is
  // left out and the icon is the information one.
  l.avvisa(QStringLiteral("Importazione dei compensi di %1 (%2): %3 ricevute create, %4 righe non importate.%5")
               .arg(centro, tabella)
               .arg(e->importate)
               .arg(e->scartate)
               .arg(e->scartate > 0 ? QStringLiteral(" Il motivo di ciascuna è nella colonna logImport della tabella.")
                                    : QString()),
           QStringLiteral("Brivanto FIX"), e->scartate > 0 ? Icona::avviso : Icona::informazione);
  return EsitoPasso::eseguito;
}

EsitoPasso duplicaContrattiCentroPasso(LavoroFix& l) {
  return esito(duplicaContrattiCentro(l.c, {l.intero("daCentro"), l.intero("aCentro"), l.data("inizio"), l.data("fine")}));
}

// Asked first; No leaves it for the next start.
std::optional<EsitoPasso> confermaDuplicazione(LavoroFix& l) {
  // A Yes gives no outcome of its own, which leaves the work to duplicaQualificheSediPasso, paired
  // with this question in the table below.
  if (l.c.interazione.domanda(QStringLiteral("Verrà ora eseguita la duplicazione delle qualifiche per ogni sede inserita. "
                                             "L'operazione durerà qualche minuto. Sei sicuro di voler procedere?"),
                              titoloAttenzione, Icona::domanda, true))
    return std::nullopt;
  return EsitoPasso::pendente;
}

EsitoPasso duplicaQualificheSediPasso(LavoroFix& l) {
  // Read straight from the JSON because it may be left out: toInteger() then gives 0.
  const qint64 escluso = l.parametri.value(QStringLiteral("escludiDip")).toInteger();
  const QList<qint64> sedi = l.elencoId("sedi");
  if (!duplicaQualificheSedi(l.c, escluso, sedi)) return EsitoPasso::fallito;
  l.avvisa(QStringLiteral("Duplicazione eseguita!"), QStringLiteral("Elaborazione dati"), Icona::informazione);
  return EsitoPasso::eseguito;
}

// A discipline added with that name, then spread over the sites.
EsitoPasso aggiungiDisciplinaSediPasso(LavoroFix& l) {
  // Apostrophes become backticks as in the other steps that store a description, so "Difesa
  // d'arte" is kept as "Difesa d`arte".
  const QString descrizione = l.testo("descrizione").trimmed().replace(u'\'', u'`');
  const QList<qint64> sedi = l.elencoId("sedi");
  // Adds a new row each time; unlike aggiungiDisciplina, it does not bring back a withdrawn
  // discipline of the same name.
  if (!l.scrivi(QStringLiteral("insert into discipline (descrizione, deleted) values (?, 0)"), {descrizione}))
    return EsitoPasso::fallito;
  // The new id must be read right after the insert, before another one into discipline can change
  // it.
  return esito(aggiungiDisciplinaSedi(l.c, l.c.db.ultimoID(QStringLiteral("discipline")), sedi));
}

EsitoPasso trasferisciContrattiCentroPasso(LavoroFix& l) {
  const QJsonObject o = l.parametri.value(QStringLiteral("centro")).toObject();
  // A second LavoroFix over the nested "centro" object, so its fields are read with the same
  // testo() as top-level parameters.
  const LavoroFix centro{l.c, l.finestra, o, {}};
  // Without a sigla the first ten characters of the name serve: "Centro Sportivo Nord" gives
  // "Centro Spo". The other values read directly from the object fall back to an empty text or 0.
  const NuovoCentro n{centro.testo("nomeCentro"),
                      o.value(QStringLiteral("sigla")).toString(centro.testo("nomeCentro").left(10)),
                      centro.testo("ragioneSociale"),
                      o.value(QStringLiteral("piva")).toString(),
                      o.value(QStringLiteral("codFiscale")).toString(),
                      o.value(QStringLiteral("idRegione")).toInteger(),
                      o.value(QStringLiteral("idProvincia")).toInteger(),
                      o.value(QStringLiteral("idComune")).toInteger()};
  return esito(trasferisciContrattiCentro(l.c, n, l.data("dal")).has_value());
}

}  // namespace

QHash<QString, TipoPasso> passiPreseInCarico() {
  return {
      {QStringLiteral("importaCollaboratoriPV"), {daTabella("collPV", importaCollaboratoriPV)}},
      {QStringLiteral("importaIban"), {daTabella("ibkqz", importaIban)}},
      {QStringLiteral("importaCompensi"), {importaCompensiPasso}},
      {QStringLiteral("duplicaContrattiCentro"), {duplicaContrattiCentroPasso}},
      {QStringLiteral("duplicaQualificheSedi"), {duplicaQualificheSediPasso, confermaDuplicazione}},
      {QStringLiteral("aggiungiDisciplinaSedi"), {aggiungiDisciplinaSediPasso}},
      {QStringLiteral("trasferisciContrattiCentro"), {trasferisciContrattiCentroPasso}},
  };
}

}  // namespace brivanto
