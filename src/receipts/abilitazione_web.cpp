/*
 * Registers sports centres, collaborators and contract lines with the online attendance service,
 * and keeps the number the service gives each one in its `idPresenze` column, where 0 stands for
 * not registered. A contract line needs the numbers of its centre, collaborator and manager, so
 * those still missing are obtained first, and a centre asks for its director in the same way. For
 * collaborators, one step sends the data and two others judge the reply, either against the stored
 * number or as a new one to store. Withdrawal goes the other way and zeroes the line's number once
 * the service has answered.
 */
#include "abilitazione_web.h"

#include <QHash>
#include <QStringList>

#include "ambiente_dati.h"
#include "date.h"
#include "interazione.h"
#include "presenze_web.h"

namespace brivanto {

// The number is the second field between bars: "OK|123" gives 123. A reply with no bar, or with
// text in that place, gives 0, which callers take as no number.
qint64 idDaRisposta(const QString& risposta) { return risposta.section(u'|', 1, 1).trimmed().toLongLong(); }

// Returns the stored number without calling the service when there is one, and 0 when the row is
// missing or no number is obtained.
qint64 AbilitazioneWEB::abilitaCentroWEB(qint64 idCentro) {
  QuerySlot& slot = db_.strSQLget2;
  if (!slot.esegui(QStringLiteral("select NomeCentro, codfiscale, idDirettore, idPresenze from centriSportivi "
                                  "where id = ?"),
                   {idCentro}) ||
      slot.rs().fine())
    return 0;
  const RisultatoSQL& rs = slot.rs();
  const qint64 registrato = rs.intero(QStringLiteral("idPresenze"));
  if (registrato != 0) return registrato;
  const QString nome = rs.testo(QStringLiteral("NomeCentro")), codice = rs.testo(QStringLiteral("codfiscale"));
  const qint64 direttore = rs.intero(QStringLiteral("idDirettore"));
  // `rs` refers to the slot's own result, so every column is read before this close.
  slot.rs().chiudi();
  // The director goes first because his online number is an argument of the centre's registration.
  const qint64 direttoreWeb = direttore > 0 ? abilitaCollaboratoreWEB(direttore, false) : 0;
  const qint64 id = idDaRisposta(web_.insCentroWEB(nome, codice, idCentro, false, 0, direttoreWeb));
  // Only a positive number is stored, so a failed attempt leaves 0 in place and the next call asks
  // the service again.
  if (id > 0)
    db_.strSQL3.esegui(QStringLiteral("update centriSportivi set idPresenze = ? where id = ?"), {id, idCentro});
  return qMax<qint64>(id, 0);
}

// Sends the person's data even when a number is already stored, since the reply is what the stored
// number is checked against. Empty means the row could not be read, and the service was not
// called.
std::optional<AbilitazioneWEB::UtenteWEB> AbilitazioneWEB::chiediUtente(qint64 idDip) {
  QuerySlot& slot = db_.strSQLget;
  if (!slot.esegui(QStringLiteral("select nome, cognome, codFiscale, email, telCell, idPresenze from dipendenti "
                                  "where id = ?"),
                   {idDip}) ||
      slot.rs().fine())
    return std::nullopt;
  const RisultatoSQL& rs = slot.rs();
  UtenteWEB u{rs.testo(QStringLiteral("nome")), rs.testo(QStringLiteral("cognome")),
              rs.testo(QStringLiteral("codFiscale")), rs.intero(QStringLiteral("idPresenze")), {}};
  u.risposta =
      web_.insUtenteWEB(u.nome, u.cognome, u.codice, rs.testo(QStringLiteral("email")), rs.testo(QStringLiteral("telCell")));
  slot.rs().chiudi();
  return u;
}

// A reply without a bar gives 0 silently; one with a different number warns the user and also
// gives 0. With 40 stored, "OK|40" returns 40, while "OK|41" shows the message. The stored number
// is left as it is.
qint64 AbilitazioneWEB::confronta(const UtenteWEB& u) {
  if (u.risposta.isEmpty() || !u.risposta.contains(u'|')) return 0;
  if (idDaRisposta(u.risposta) == u.registrato) return u.registrato;
  interazione_.messaggio(QStringLiteral("E' stata riscontrata un'incongruenza con la piattaforma online per il "
                                        "collaboratore ") +
                             u.cognome + u' ' + u.nome + QStringLiteral("\r\n con codice fiscale ") + u.codice +
                             QStringLiteral(". Contattare il supporto tecnico per una verifica."),
                         titoloAttenzione, Icona::errore);
  return 0;
}

qint64 AbilitazioneWEB::registra(qint64 idDip, const UtenteWEB& u) {
  if (u.risposta.isEmpty() || u.risposta.section(u'|', 0, 0) == QLatin1String("KO")) return 0;
  const qint64 id = idDaRisposta(u.risposta);
  if (id <= 0) return 0;
  db_.strSQL3.esegui(QStringLiteral("update dipendenti set okWeb = 1, idPresenze = ? where id = ?"), {id, idDip});
  return id;
}

// With `aggiorna` the number in the reply replaces the stored one without comparison; otherwise a
// collaborator already registered is only compared.
qint64 AbilitazioneWEB::abilitaCollaboratoreWEB(qint64 idDip, bool aggiorna) {
  const auto u = chiediUtente(idDip);
  if (!u) return 0;
  return !aggiorna && u->registrato != 0 ? confronta(*u) : registra(idDip, *u);
}

// Empty means the service gave no usable answer, so nothing is known; 0 means a missing row, a
// refusal or a mismatch.
std::optional<qint64> AbilitazioneWEB::verificaCollaboratoreWEB(qint64 idDip) {
  const auto u = chiediUtente(idDip);
  if (!u) return 0;
  if (u->risposta.isEmpty() || u->risposta == erroreRicezioneWEB) return std::nullopt;
  return u->registrato != 0 ? confronta(*u) : registra(idDip, *u);
}

qint64 AbilitazioneWEB::abilitaQualContrWEB(qint64 idQualContr) {
  QuerySlot& slot = db_.strSQL2;
  if (!slot.esegui(QStringLiteral("select centriSportivi.id as centroID, centriSportivi.idPresenze as centroWEB, "
                                  "dipendenti.id as collID, dipendenti.idPresenze as collWEB, qualifiche.descrizione as "
                                  "qualifica, discipline.descrizione as settore, ccosti.descrizione as centrocosto, "
                                  "contratti.inizio, contratti.dataFineEFF as fine, qualContr.idUMcompenso, "
                                  "qualContr.idResponsabile, qualContr.idSede, sedi.sigla as sede from qualContr "
                                  "join qualifiche on qualifiche.id = qualContr.idQualifica "
                                  "join discipline on discipline.id = qualContr.idDisciplina "
                                  "join contratti on contratti.id = qualContr.idContratto "
                                  "join dipendenti on dipendenti.id = contratti.idDip "
                                  "join centriSportivi on centriSportivi.id = contratti.idCentro "
                                  "join ccosti on ccosti.id = qualContr.idCcosti "
                                  "left join sedi on sedi.id = qualContr.idSede where qualContr.id = ?"),
                   {idQualContr}) ||
      slot.rs().fine())
    return 0;
  // A copy, not a reference as in the methods above, because its fields are read after the slot is
  // closed and across the nested registrations.
  const RisultatoSQL rs = slot.rs();
  slot.rs().chiudi();
  const qint64 centroWeb = rs.testo(QStringLiteral("centroWEB")).toLongLong();
  const qint64 idCentro = centroWeb != 0 ? centroWeb : abilitaCentroWEB(rs.intero(QStringLiteral("centroID")));
  const qint64 collWeb = rs.intero(QStringLiteral("collWEB"));
  const qint64 idColl = collWeb != 0 ? collWeb : abilitaCollaboratoreWEB(rs.intero(QStringLiteral("collID")), false);
  const qint64 responsabile = rs.intero(QStringLiteral("idResponsabile"));
  const qint64 idResp = responsabile > 0 ? abilitaCollaboratoreWEB(responsabile, false) : 0;
  // Unit codes outside this table are sent as "hh": 5 gives "lz", 3 gives "hh".
  static const QHash<qint64, QString> unita = {{2, QStringLiteral("gg")}, {5, QStringLiteral("lz")},
                                               {6, QStringLiteral("pp")}, {7, QStringLiteral("ff")}};
  const QString sede = rs.testo(QStringLiteral("sede")).trimmed();
  // A line at site "Nord" with qualification "Istruttore" is sent as "[Nord] Istruttore"; with no
  // site, or "Unica" in any case, the qualification goes alone.
  const QString qualifica = sede.isEmpty() || sede.compare(QLatin1String("UNICA"), Qt::CaseInsensitive) == 0
                                ? rs.testo(QStringLiteral("qualifica"))
                                : u'[' + sede + QStringLiteral("] ") + rs.testo(QStringLiteral("qualifica"));
  const auto giorno = [&rs](const char* colonna) {
    return leggiData(rs.campo(QLatin1String(colonna))).toString(Qt::ISODate);
  };
  const qint64 id = idDaRisposta(web_.insContrattoWEB(
      idCentro, idColl, qualifica, rs.testo(QStringLiteral("settore")), rs.testo(QStringLiteral("centrocosto")),
      giorno("inizio"), giorno("fine"), unita.value(rs.intero(QStringLiteral("idUMcompenso")), QStringLiteral("hh")),
      idResp, idQualContr));
  if (id <= 0) return 0;
  db_.strSQL3.esegui(QStringLiteral("update qualContr set idPresenze = ? where id = ?"), {id, idQualContr});
  return id;
}

// Three outcomes: empty for an empty reply, false for the reception error text, true for any other
// reply.
std::optional<bool> ritiroWEB(PresenzeWEB& web, qint64 idPresenze) {
  const QString risposta = web.eliminaContrattoWEB(idPresenze);
  if (risposta.isEmpty()) return std::nullopt;
  return risposta != erroreRicezioneWEB;
}

// A slot of its own: the withdrawal in the background marks its lines
// whenever an answer comes, between any two steps of what runs here.
bool segnaRitirata(AmbienteDati& db, qint64 idQualContr) {
  QuerySlot s(db, QStringLiteral("ritiroWEB"));
  return s.esegui(QStringLiteral("update qualContr set okWeb = 0, idPresenze = 0 where id = ?"), {idQualContr});
}

// The line is marked only after a true outcome; empty and false pass through unchanged. A false
// may therefore also come from the local update failing after the service had answered.
std::optional<bool> ritiraRigaWEB(AmbienteDati& db, PresenzeWEB& web, qint64 idQualContr, qint64 idPresenze) {
  const std::optional<bool> ritirata = ritiroWEB(web, idPresenze);
  if (!ritirata.value_or(false)) return ritirata;
  return segnaRitirata(db, idQualContr);
}

}  // namespace brivanto
