// The kinds of step that complete catalogues, recompute data and warn.
#include <optional>

#include "allinea_comuni.h"
#include "ambiente_dati.h"
#include "dettaglio_prestazioni.h"
#include "impostazioni.h"
#include "numerazione_ricevute.h"
#include "passi_fix.h"
#include "reset_manutenzione.h"
#include "riparazioni_fix.h"

namespace brivanto {

namespace {

EsitoPasso versioneDatabase(LavoroFix& l) { return esito(l.scrivi(QStringLiteral("update ver set num = ?"), {l.testo("num")})); }

// A discipline of that name comes back when it was withdrawn, else it is
// added.
EsitoPasso aggiungiDisciplina(LavoroFix& l) {
  const QString descrizione = l.testo("descrizione").trimmed().replace(u'\'', u'`');
  if (descrizione.isEmpty()) throw ParametroMancante{QStringLiteral("descrizione")};
  if (!l.scrivi(QStringLiteral("update discipline set deleted = 0 where descrizione = ?"), {descrizione}))
    return EsitoPasso::fallito;
  if (l.c.db.strSQL3.righeModificate() > 0) return EsitoPasso::eseguito;
  return esito(l.scrivi(QStringLiteral("insert into discipline (descrizione, deleted) values (?, 0)"), {descrizione}));
}

EsitoPasso descrizioneCentroCosto(LavoroFix& l) {
  return esito(l.scrivi(QStringLiteral("update ccosti set descrizione = ? where id = ?"),
                        {l.testo("descrizione").trimmed().replace(u'\'', u'`'), l.intero("id")}));
}

// The web attendance service is called once the step is stored, so no
// write lock waits on it; a row it could not withdraw is withdrawn by the
// start-up later.
EsitoPasso eliminaDisciplinaPasso(LavoroFix& l) {
  const QList<qint64> ids = l.elencoId("id");
  for (qint64 id : ids)
    if (!ritiraDisciplina(l.c.db, id)) return EsitoPasso::fallito;
  const Contesto& c = l.c;
  l.dopo << [&c, ids] {
    for (qint64 id : ids) ritiraDisciplinaWEB(c, id);
  };
  return EsitoPasso::eseguito;
}

EsitoPasso abilitaWebDisciplinaPasso(LavoroFix& l) {
  const QList<qint64> ids = l.elencoId("id");
  const Contesto& c = l.c;
  l.dopo << [&c, ids] {
    for (qint64 id : ids) abilitaWebDisciplina(c, id);
  };
  return EsitoPasso::eseguito;
}

// Receipt numbers again from the given payment year on.
EsitoPasso allineaNumerazionePasso(LavoroFix& l) {
  ArchivioImpostazioni archivio(l.c.db, l.c.impostazioni);
  return esito(allineaNumerazione(l.c.db, archivio, l.c.impostazioni, true, {0, int(l.intero("daAnno")), std::nullopt}));
}

// The receipt numbering of this start runs over the whole database, as
// on a database that never had it.
EsitoPasso rinumeraRicevute(LavoroFix& l) {
  l.c.impostazioni.opzAllNum = QStringLiteral("0");
  return EsitoPasso::eseguito;
}

EsitoPasso allineaComuniPasso(LavoroFix& l) { return esito(allineaComuniCollaboratori(l.c.db, 0).has_value()); }

EsitoPasso resetPresenzeWebPasso(LavoroFix& l) { return esito(resetPresenzeWeb(l.c.db)); }

EsitoPasso creaModelloIstruttoriPasso(LavoroFix& l) { return esito(creaModelloIstruttori(l.c) > 0); }

// The list of services of every receipt of the centre's contracts is built
// again from its lines.
EsitoPasso salvaDettaglioCentro(LavoroFix& l) {
  QuerySlot q(l.c.db, QStringLiteral("salvaDettaglioCentro"));
  if (!q.esegui(QStringLiteral("select id from ricevute where idContratto in (select id from contratti where idCentro = ?)"),
                {l.intero("idCentro")}))
    return EsitoPasso::fallito;
  for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti())
    if (!salvaDettaglioPrestazioni(l.c.db, rs.intero(QStringLiteral("id")))) return EsitoPasso::fallito;
  return EsitoPasso::eseguito;
}

// Collaborators whose withholding counts one centre only are listed at
// every start until the user says the warning may stop.
std::optional<EsitoPasso> avvisoCompensiTuttiCentri(LavoroFix& l) {
  QuerySlot q(l.c.db, QStringLiteral("avvisoCompensiTuttiCentri"));
  if (!q.esegui(QStringLiteral("select cognome, nome from dipendenti where ExtraXtuttiCS = 0 and deleted = 0 "
                               "order by cognome, nome")))
    return EsitoPasso::fallito;
  QStringList righe;
  for (RisultatoSQL& rs = q.rs(); !rs.fine(); rs.avanti())
    righe << QStringLiteral("- ") + rs.testo(QStringLiteral("cognome")).toUpper() + u' ' + rs.testo(QStringLiteral("nome"));
  if (righe.isEmpty()) return std::nullopt;
  const QString testo = QStringLiteral("Sono stati riscontrati dei collaboratori con l'impostazione di non sommare i "
                                       "compensi\r\ndi tutti i centri sportivi per determinare le ritenute da applicare:\r\n\r\n") +
                        righe.join(QStringLiteral("\r\n")) +
                        QStringLiteral("\r\n\r\nVuoi visualizzare questo avviso anche al prossimo avvio di Brivanto?");
  if (l.c.interazione.domanda(testo, QStringLiteral("Attenzione"), Icona::errore, true)) return EsitoPasso::pendente;
  return std::nullopt;
}

EsitoPasso nienteAltro(LavoroFix&) { return EsitoPasso::eseguito; }

}  // namespace

QHash<QString, TipoPasso> passiCataloghi() {
  return {
      {QStringLiteral("versioneDatabase"), {versioneDatabase}},
      {QStringLiteral("aggiungiDisciplina"), {aggiungiDisciplina}},
      {QStringLiteral("descrizioneCentroCosto"), {descrizioneCentroCosto}},
      {QStringLiteral("eliminaDisciplina"), {eliminaDisciplinaPasso}},
      {QStringLiteral("abilitaWebDisciplina"), {abilitaWebDisciplinaPasso}},
      {QStringLiteral("allineaNumerazione"), {allineaNumerazionePasso}},
      {QStringLiteral("rinumeraRicevute"), {rinumeraRicevute}},
      {QStringLiteral("allineaComuniCollaboratori"), {allineaComuniPasso}},
      {QStringLiteral("resetPresenzeWeb"), {resetPresenzeWebPasso}},
      {QStringLiteral("creaModelloIstruttori"), {creaModelloIstruttoriPasso}},
      {QStringLiteral("salvaDettaglioPrestazioni"), {salvaDettaglioCentro}},
      {QStringLiteral("avvisoCompensiTuttiCentri"), {nienteAltro, avvisoCompensiTuttiCentri}},
  };
}

}  // namespace brivanto
