#include "abilitazione_web.h"

#include <QHash>
#include <QStringList>

#include "ambiente_dati.h"
#include "date.h"
#include "interazione.h"
#include "presenze_web.h"

namespace brivanto {

qint64 idDaRisposta(const QString& risposta) { return risposta.section(u'|', 1, 1).trimmed().toLongLong(); }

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
  slot.rs().chiudi();
  const qint64 direttoreWeb = direttore > 0 ? abilitaCollaboratoreWEB(direttore, false) : 0;
  const qint64 id = idDaRisposta(web_.insCentroWEB(nome, codice, idCentro, false, 0, direttoreWeb));
  if (id > 0)
    db_.strSQL3.esegui(QStringLiteral("update centriSportivi set idPresenze = ? where id = ?"), {id, idCentro});
  return qMax<qint64>(id, 0);
}

qint64 AbilitazioneWEB::abilitaCollaboratoreWEB(qint64 idDip, bool aggiorna) {
  QuerySlot& slot = db_.strSQLget;
  if (!slot.esegui(QStringLiteral("select nome, cognome, codFiscale, email, telCell, idPresenze from dipendenti "
                                  "where id = ?"),
                   {idDip}) ||
      slot.rs().fine())
    return 0;
  const RisultatoSQL& rs = slot.rs();
  const QString nome = rs.testo(QStringLiteral("nome")), cognome = rs.testo(QStringLiteral("cognome")),
                codice = rs.testo(QStringLiteral("codFiscale"));
  const qint64 registrato = rs.intero(QStringLiteral("idPresenze"));
  const QString risposta =
      web_.insUtenteWEB(nome, cognome, codice, rs.testo(QStringLiteral("email")), rs.testo(QStringLiteral("telCell")));
  slot.rs().chiudi();
  if (!aggiorna && registrato != 0) {
    if (risposta.isEmpty() || !risposta.contains(u'|')) return 0;
    if (idDaRisposta(risposta) == registrato) return registrato;
    interazione_.messaggio(QStringLiteral("E' stata riscontrata un'incongruenza con la piattaforma online per il "
                                          "collaboratore ") +
                               cognome + u' ' + nome + QStringLiteral("\r\n con codice fiscale ") + codice +
                               QStringLiteral(". Contattare il supporto tecnico per una verifica."),
                           titoloAttenzione, Icona::errore);
    return 0;
  }
  if (risposta.isEmpty() || risposta.section(u'|', 0, 0) == QLatin1String("KO")) return 0;
  const qint64 id = idDaRisposta(risposta);
  if (id <= 0) return 0;
  db_.strSQL3.esegui(QStringLiteral("update dipendenti set okWeb = 1, idPresenze = ? where id = ?"), {id, idDip});
  return id;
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
  const RisultatoSQL rs = slot.rs();
  slot.rs().chiudi();
  const qint64 centroWeb = rs.testo(QStringLiteral("centroWEB")).toLongLong();
  const qint64 idCentro = centroWeb != 0 ? centroWeb : abilitaCentroWEB(rs.intero(QStringLiteral("centroID")));
  const qint64 collWeb = rs.intero(QStringLiteral("collWEB"));
  const qint64 idColl = collWeb != 0 ? collWeb : abilitaCollaboratoreWEB(rs.intero(QStringLiteral("collID")), false);
  const qint64 responsabile = rs.intero(QStringLiteral("idResponsabile"));
  const qint64 idResp = responsabile > 0 ? abilitaCollaboratoreWEB(responsabile, false) : 0;
  static const QHash<qint64, QString> unita = {{2, QStringLiteral("gg")}, {5, QStringLiteral("lz")},
                                               {6, QStringLiteral("pp")}, {7, QStringLiteral("ff")}};
  const QString sede = rs.testo(QStringLiteral("sede")).trimmed();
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

std::optional<bool> ritiraRigaWEB(AmbienteDati& db, PresenzeWEB& web, qint64 idQualContr, qint64 idPresenze) {
  const QString risposta = web.eliminaContrattoWEB(idPresenze);
  if (risposta.isEmpty()) return std::nullopt;
  if (risposta == QLatin1String("KO|0|Errore di ricezione")) return false;
  return db.strSQL3.esegui(QStringLiteral("update qualContr set okWeb = 0, idPresenze = 0 where id = ?"), {idQualContr});
}

}  // namespace brivanto
