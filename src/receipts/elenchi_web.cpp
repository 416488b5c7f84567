/*
 * Fills the drop-down lists by handing elencoCombo a table, its id and text columns and a filter.
 * Centres and sites pass the ids authorised in the settings through filtroIdIn, while the plain
 * catalogues share one helper. Supervisors are the collaborators' list with a narrower filter, so
 * both end with no entry selected.
 */
#include "elenchi_web.h"

#include "contesto_programma.h"
#include "impostazioni.h"

namespace brivanto {

namespace {

Elenco catalogo(AmbienteDati& db, const char* tabella, const Filtro& filtro = {}) {
  return elencoCombo(db, 0, QLatin1String(tabella), opzioneTutti, QStringLiteral("id"), QStringLiteral("descrizione"),
                     {}, filtro);
}

}  // namespace

Elenco elencoCentriWEB(const Contesto& c, const QString& opzioneVuota) {
  return elencoCombo(c.db, 0, QStringLiteral("centrisportivi"), opzioneVuota, QStringLiteral("id"),
                     QStringLiteral("sigla"), {}, filtroIdIn(QStringLiteral("id"), c.impostazioni.centriAuth));
}

Elenco elencoSediWEB(const Contesto& c, const QString& opzioneVuota) {
  return elencoCombo(c.db, 0, QStringLiteral("sedi"), opzioneVuota, QStringLiteral("id"), QStringLiteral("sigla"), {},
                     filtroIdIn(QStringLiteral("id"), c.impostazioni.sediAuth));
}

Elenco elencoDisciplineWEB(AmbienteDati& db) { return catalogo(db, "discipline"); }

// Upper case on the column makes the match ignore case: "Rimborso Forfait" is left out as well.
Elenco elencoQualificheWEB(AmbienteDati& db) {
  return catalogo(db, "qualifiche", {QStringLiteral("upper(descrizione) not like '%FORFAIT%'"), {}});
}

Elenco elencoCdcWEB(AmbienteDati& db) { return catalogo(db, "ccosti"); }

// The filter tests membership of the id, so a supervisor of several rows is listed once.
Elenco elencoResponsabiliWEB(AmbienteDati& db, bool soloResponsabili) {
  return elencoCollaboratoriWEB(
      db, soloResponsabili ? Filtro{QStringLiteral("id in (select idResponsabile from qualContr where deleted = 0)"), {}}
                           : Filtro{});
}

Elenco elencoCollaboratoriWEB(AmbienteDati& db, const Filtro& filtro) {
  Elenco e = elencoCombo(db, 0, QStringLiteral("dipendenti"), opzioneTutti, QStringLiteral("id"),
                         QStringLiteral("cognome"), QStringLiteral("nome"), filtro);
  // Set after elencoCombo has built the list, to replace whatever entry it selected.
  e.selezionata = -1;
  return e;
}

}  // namespace brivanto
