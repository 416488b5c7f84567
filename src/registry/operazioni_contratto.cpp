#include "operazioni_contratto.h"

#include "abilitazione_web.h"
#include "ambiente_dati.h"
#include "compensi.h"
#include "date.h"
#include "interazione.h"
#include "orologio.h"
#include "permessi.h"
#include "presenze_web.h"
#include "sessione.h"
#include "traccia.h"

namespace brivanto {

namespace {

const QString colonneCopiate = QStringLiteral(
    "idDip, idCentro, dataContratto, idTipoContratto, idModello, inizio, fine, dataFineEff, idUMCompenso, compenso, "
    "compNetto, codFiscale, noTratt, compLordo, modContratto, idContiC, totQualifiche");

}  // namespace

// The contract row and its live rows copied, the dates moved by `anni`
// years (the effective end becoming the end; a missing date stays
// missing), with its log line, all or nothing. A copy for a later year
// records the contract it renews.
std::optional<qint64> OperazioniContratto::copia(qint64 idContratto, bool conSede, int anni, const QString& logTesto) {
  QuerySlot& lettura = c_.db.strSQLget;
  if (!lettura.esegui(QStringLiteral("select dataContratto, inizio, fine, dataFineEff from contratti where id = ?"),
                      {idContratto}) ||
      lettura.rs().fine())
    return std::nullopt;
  const RisultatoSQL date = lettura.rs();
  lettura.rs().chiudi();
  const QDate firmato = leggiData(date.campo(QStringLiteral("dataContratto")));
  const QDate inizio = leggiData(date.campo(QStringLiteral("inizio")));
  QDate fine = leggiData(date.campo(QStringLiteral("dataFineEff")));
  if (!fine.isValid()) fine = leggiData(date.campo(QStringLiteral("fine")));
  Transazione t(c_.db);
  if (!t.attiva() ||
      !c_.db.strSQL3.esegui(QStringLiteral("insert into contratti (") + colonneCopiate +
                                QStringLiteral(", idUtente) select ") + colonneCopiate +
                                QStringLiteral(", ? from contratti where id = ?"),
                            {c_.sessione.idUtenteCorrente, idContratto}))
    return std::nullopt;
  const qint64 nuovo = c_.db.ultimoID(QStringLiteral("contratti"));
  const QString righe = conSede ? QStringLiteral("idSede, idQualifica, idDisciplina, compenso, percentuale, idCcosti, "
                                                 "prevBudget, idUMcompenso")
                                : QStringLiteral("idQualifica, idDisciplina, compenso, percentuale, idCcosti, "
                                                 "prevBudget, idUMcompenso");
  bool ok = nuovo > 0 &&
            c_.db.strSQL3.esegui(QStringLiteral("insert into qualContr (idContratto, ") + righe +
                                     QStringLiteral(") select ?, ") + righe +
                                     QStringLiteral(" from qualContr where idContratto = ? and deleted = 0 order by id"),
                                 {nuovo, idContratto});
  // Each date moves on its own: one missing no longer leaves the others
  // where they were.
  if (ok)
    ok = c_.db.strSQL3.esegui(QStringLiteral("update contratti set dataContratto = ?, inizio = ?, fine = ?, "
                                             "dataFineEff = ?, idContrattoRinnovato = ? where id = ?"),
                              {valoreData(firmato.addYears(anni)), valoreData(inizio.addYears(anni)),
                               valoreData(fine.addYears(anni)), valoreData(fine.addYears(anni)),
                               anni > 0 ? idContratto : 0, nuovo});
  ok = ok &&
       scriviLog(c_, 4, logTesto + QStringLiteral(" [id originale: %1 - id nuovo: %2] ").arg(idContratto).arg(nuovo),
                QStringLiteral("+")) &&
       t.conferma();
  if (!ok) return std::nullopt;
  c_.sessione.aggiornaLista = true;
  return nuovo;
}

std::optional<qint64> OperazioniContratto::duplica(qint64 idContratto, const QString& nome, const QString& cognome) {
  return copia(idContratto, false, 0, QStringLiteral("Contratto duplicato ") + nome + u' ' + cognome);
}

std::optional<qint64> OperazioniContratto::duplicaContratto(qint64 idContratto, const QString& nome) {
  return copia(idContratto, true, 1, QStringLiteral("Contratto duplicato di ") + nome);
}

bool OperazioniContratto::elimina(qint64 idContratto, const QString& descrizione, const QString& nome,
                                  const QString& cognome) {
  if (!modificheConsentite(c_, 4, false)) return false;
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler eliminare il contratto selezionato?"),
                              titoloAttenzione, Icona::domanda, true))
    return false;
  QuerySlot& slot = c_.db.strSQL2;
  QStringList ricevute;
  // Unread receipts would go without their warning, and an unread
  // collaborator would keep a stale total: nothing is deleted then.
  const auto illeggibile = [this, &slot] {
    slot.rs().chiudi();
    c_.interazione.messaggio(QStringLiteral("Non è stato possibile leggere i dati del contratto: il contratto non è "
                                            "stato eliminato."),
                             titoloAttenzione, Icona::errore);
    return false;
  };
  if (!slot.esegui(QStringLiteral("select dataPag, NumMeseRif, annoRif, totCompenso from ricevute where deleted = 0 and "
                                  "idContratto = ? order by dataPag, id"),
                   {idContratto}))
    return illeggibile();
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti())
      ricevute << QStringLiteral("- Ricevuta del ") + testoData(leggiData(rs.campo(QStringLiteral("dataPag")))) +
                      QStringLiteral(" relativa al mese di ") +
                      (nomeMese(int(rs.intero(QStringLiteral("NumMeseRif")))) + u' ' +
                       QString::number(rs.intero(QStringLiteral("annoRif"))))
                          .toUpper() +
                      QStringLiteral(" per un importo di ") + rs.importo(QStringLiteral("totCompenso")).formato() +
                      QStringLiteral(" €");
  slot.rs().chiudi();
  if (!ricevute.isEmpty()) {
    if (!abilitato(6, c_.impostazioni, c_.sessione)) {
      c_.interazione.messaggio(testoNonAutorizzatoModifiche, QString(), Icona::nessuna);
      return false;
    }
    if (!c_.interazione.domanda(QStringLiteral("Attenzione! Eliminando il contratto verranno cancellate anche TUTTE le "
                                               "ricevute sottoelencate: \r\n\r\n") +
                                    ricevute.join(QStringLiteral("\r\n")) +
                                    QStringLiteral("\r\n\r\nSei sicuro di voler continuare?"),
                                titoloAttenzione, Icona::errore, true) ||
        !c_.interazione.domanda(QStringLiteral("Sei sicuro di voler procedere con l'eliminazione del contratto e delle "
                                               "%1 ricevute elencate nel messaggio precedente?")
                                    .arg(ricevute.size()),
                                titoloAttenzione, Icona::errore, true))
      return false;
  }
  const QVariant quando = adesso(c_.orologio);
  if (!slot.esegui(QStringLiteral("select idDip from contratti where id = ?"), {idContratto}) || slot.rs().fine())
    return illeggibile();
  const qint64 idDip = slot.rs().intero(QStringLiteral("idDip"));
  slot.rs().chiudi();
  Transazione t(c_.db);
  QuerySlot& w = c_.db.strSQL3;
  const bool ok =
      t.attiva() &&
      scriviLog(c_, 4,
               QStringLiteral("Eliminato contratto ") + descrizione + QStringLiteral(" per ") + nome + u' ' + cognome +
                   QStringLiteral(" [id: %1]").arg(idContratto),
               QStringLiteral("-")) &&
      w.esegui(QStringLiteral("update contratti set deleted = 1, dataDEL = ? where id = ?"), {quando, idContratto}) &&
      w.esegui(QStringLiteral("update qualContr set deleted = 1 where idContratto = ?"), {idContratto}) &&
      w.esegui(QStringLiteral("update qualRic set deleted = 1 where idRicevuta in (select id from ricevute where "
                              "idContratto = ?)"),
               {idContratto}) &&
      w.esegui(QStringLiteral("update ricevute set deleted = 1, dataDEL = ? where idContratto = ? and deleted = 0"),
               {quando, idContratto}) &&
      (ricevute.isEmpty() || CompensiCollaboratore(c_.db, c_.impostazioni, c_.orologio).salvaTotaleCompensi(idDip)) &&
      t.conferma();
  if (!ok) return false;
  if (slot.esegui(QStringLiteral("select id, idPresenze from qualContr where idContratto = ? and idPresenze > 0"),
                  {idContratto})) {
    const RisultatoSQL righe = slot.rs();
    slot.rs().chiudi();
    for (RisultatoSQL rs = righe; !rs.fine(); rs.avanti())
      ritiraRigaWEB(c_.db, web_, rs.intero(QStringLiteral("id")), rs.intero(QStringLiteral("idPresenze")));
  }
  c_.sessione.aggiornaLista = true;
  c_.interazione.messaggio(QStringLiteral("Operazione effettuata. Contratti e ricevute eliminati"),
                           QStringLiteral("Eliminazione ricevuta"), Icona::informazione);
  return true;
}

}  // namespace brivanto
