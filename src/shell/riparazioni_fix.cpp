/*
 * Restores or withdraws receipts, contracts and disciplines by switching their deleted flag, and
 * corrects qualifications on running contracts. A parent row and its dependent rows change
 * together, through a helper that runs statements on one id. For a discipline the database comes
 * first and the web attendance service second, so a silent service does not hold back the local
 * withdrawal. These functions open no transaction themselves: after a failure they stop and return
 * false, and what ran before is not undone here.
 */
#include "riparazioni_fix.h"

#include "abilitazione_web.h"
#include "ambiente_dati.h"
#include "date.h"
#include "orologio.h"
#include "presenze_web.h"
#include "ricevute.h"

namespace brivanto {

namespace {

// Every statement in the list must have exactly one placeholder, which takes the id. They run in
// the given order, and the first failure keeps the following ones from running.
bool tutte(AmbienteDati& db, std::initializer_list<const char*> istruzioni, qint64 id) {
  for (const char* sql : istruzioni)
    if (!db.strSQL3.esegui(QString::fromLatin1(sql), {id})) return false;
  return true;
}

}  // namespace

bool ripristinaRicevuta(AmbienteDati& db, qint64 idRicevuta) {
  return tutte(db, {"update ricevute set deleted = 0 where id = ?", "update qualRic set deleted = 0 where idRicevuta = ?"},
               idRicevuta);
}

bool annullaRicevutaFix(AmbienteDati& db, qint64 idRicevuta) {
  // The fixed text in dataDEL takes the place of a moment. ripristinaContrattoRicevute compares
  // this column with the contract's, so a receipt withdrawn here does not come back with a
  // contract retired at an ordinary moment.
  return tutte(db,
               {"update ricevute set deleted = 1, dataDEL = 'FIX-11' where id = ?",
                "update qualRic set deleted = 1 where idRicevuta = ?"},
               idRicevuta);
}

bool ripristinaContratto(AmbienteDati& db, qint64 idContratto) {
  return tutte(db,
               {"update contratti set deleted = 0 where id = ?", "update qualContr set deleted = 0 where idContratto = ?"},
               idContratto);
}

// The receipts retired with the contract: none that another receipt
// replaced (the card's change names the old row in the new one's oldIDric),
// and only those retired at the contract's moment. A receipt deleted on the
// card keeps the moment of its deletion; a contract with no moment (retired
// with its centre by an earlier release) brings back only the receipts
// without one either.
bool ripristinaContrattoRicevute(AmbienteDati& db, qint64 idContratto) {
  QuerySlot ritirate(db, QStringLiteral("ripristinaContrattoRicevute"));
  // The coalesce calls make two missing moments equal: null on both sides becomes '' = '', which
  // holds, whereas null = null would not select the row.
  if (!ritirate.esegui(QStringLiteral("select r.id from ricevute r join contratti c on c.id = r.idContratto "
                                      "where r.idContratto = ? and r.deleted = 1 "
                                      "and not exists (select 1 from ricevute n where n.oldIDric = r.id) "
                                      "and coalesce(r.dataDEL, '') = coalesce(c.dataDEL, '')"),
                       {idContratto}))
    return false;
  // The ids are gathered and the result closed before any update, so the restoring does not write
  // to the tables while this query is still reading them.
  QList<qint64> ricevute;
  for (RisultatoSQL& rs = ritirate.rs(); !rs.fine(); rs.avanti()) ricevute << rs.intero(QStringLiteral("id"));
  ritirate.rs().chiudi();
  if (!ripristinaContratto(db, idContratto)) return false;
  for (qint64 id : ricevute)
    if (!ripristinaRicevuta(db, id)) return false;
  return true;
}

bool eliminaDisciplina(const Contesto& c, qint64 idDisciplina) {
  // The service is contacted only if the local withdrawal succeeded.
  return ritiraDisciplina(c.db, idDisciplina) && ritiraDisciplinaWEB(c, idDisciplina);
}

// The lines of the discipline that a live receipt is paid with stay with
// their receipt, which would otherwise no longer add up.
bool ritiraDisciplina(AmbienteDati& db, qint64 idDisciplina) {
  return tutte(db,
               {"update discipline set deleted = 1 where id = ?", "update qualContr set deleted = 1 where idDisciplina = ?"},
               idDisciplina) &&
         db.strSQL3.esegui(QStringLiteral("update qualRic set deleted = 1 where idDisciplina = ? and deleted = 0 and not (") +
                               condizioneRigaConImporti() + u')',
                           {idDisciplina});
}

bool ritiraDisciplinaWEB(const Contesto& c, qint64 idDisciplina) {
  AmbienteDati& db = c.db;
  QuerySlot collegate(db, QStringLiteral("eliminaDisciplina"));
  // There is no filter on deleted, because ritiraDisciplina has already set it on these very rows;
  // with one, eliminaDisciplina would find nothing to withdraw on the service.
  if (!collegate.esegui(QStringLiteral("select id, idPresenze from qualContr where idDisciplina = ? and idPresenze > 0"),
                        {idDisciplina}))
    return false;
  PresenzeWEB web(c.http, c.interazione, indirizziWEB(c));
  for (RisultatoSQL& rs = collegate.rs(); !rs.fine(); rs.avanti()) {
    // The count of failed statements is taken before the call, so that a database failure, which
    // ends with false, can be told from a service that did not answer, which ends the loop but
    // still returns true.
    const quint64 falliti = db.statementiFalliti();
    const std::optional<bool> ritirata =
        ritiraRigaWEB(db, web, rs.intero(QStringLiteral("id")), rs.intero(QStringLiteral("idPresenze")));
    if (db.statementiFalliti() != falliti) return false;
    // Without the service the rest would only wait out their time-outs.
    if (!ritirata) break;
  }
  return true;
}

bool abilitaWebDisciplina(const Contesto& c, qint64 idDisciplina) {
  QuerySlot righe(c.db, QStringLiteral("abilitaWebDisciplina"));
  if (!righe.esegui(QStringLiteral("select id from qualContr where idPresenze > 0 and okWeb = 1 and idDisciplina = ?"),
                    {idDisciplina}))
    return false;
  PresenzeWEB web(c.http, c.interazione, indirizziWEB(c));
  AbilitazioneWEB abilitazione(c.db, web, c.interazione);
  for (RisultatoSQL& rs = righe.rs(); !rs.fine(); rs.avanti()) abilitazione.abilitaQualContrWEB(rs.intero(QStringLiteral("id")));
  return true;
}

bool correggiQualificheCentri(const Contesto& c, const QList<CollaboratoriCentro>& gruppi) {
  QuerySlot contratti(c.db, QStringLiteral("correggiQualificheCentri"));
  const QVariant oggi = valoreData(c.orologio.oggi());
  for (const CollaboratoriCentro& g : gruppi) {
    for (qint64 idDip : g.idDip) {
      // A contract whose effective end is today still counts as running.
      if (!contratti.esegui(QStringLiteral("select id from contratti where idCentro = ? and idDip = ? and dataFineEFF >= ?"),
                            {g.idCentro, idDip, oggi}))
        return false;
      for (RisultatoSQL& rs = contratti.rs(); !rs.fine(); rs.avanti()) {
        const qint64 id = rs.intero(QStringLiteral("id"));
        // The receipt lines must go first: they are found through contract rows that still have
        // qualification 1. Once those rows had become 3, the subquery would find none and the
        // lines would keep the old value.
        if (!c.db.strSQL3.esegui(QStringLiteral("update qualRic set idQualifica = 3 where idQualifica = 1 and idQualContr "
                                                "in (select id from qualContr where idContratto = ? and idQualifica = 1)"),
                                 {id}) ||
            !c.db.strSQL3.esegui(
                QStringLiteral("update qualContr set idQualifica = 3 where idContratto = ? and idQualifica = 1"), {id}))
          return false;
      }
    }
  }
  return true;
}

}  // namespace brivanto
