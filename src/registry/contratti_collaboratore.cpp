/*
 * Checks, stores and lists the contracts of one collaborator, each made of a head and its
 * qualification rows. Rows read from the database are marked 'N'; on an existing contract
 * memorizza writes only rows with another mark, and gets the removed ones as a list of ids. Head,
 * rows and log entry share one transaction, while messages and calls to the web attendance service
 * wait until it has ended. A row paid by a live receipt cannot be removed, which is tested by
 * rimovibile and again inside the write. A flat-rate contract ignores the form's rows and keeps
 * one fixed row of its own.
 */
#include "contratti_collaboratore.h"

#include <QLocale>

#include "abilitazione_web.h"
#include "ambiente_dati.h"
#include "date.h"
#include "elenchi.h"
#include "impostazioni.h"
#include "interazione.h"
#include "orologio.h"
#include "permessi.h"
#include "presenze_web.h"
#include "ricevute.h"
#include "ricerche.h"
#include "sessione.h"
#include "traccia.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

// Shown in a list cell that repeats the value of the line above.
const QString ditto = QStringLiteral(" \" ");

// Two decimals with the Italian comma: 12.5 becomes "12,50".
QString percento(double p) { return QLocale(QLocale::Italian).toString(p, 'f', 2); }
}  // namespace

QString dataBreve(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

// Compares the effective end with the previous end when there is one, otherwise with the agreed
// end. An effective end of 31 May against an agreed 30 June gives "-"; if the previous end was 30
// April, the same date gives "+". Equal or missing dates give no sign.
QString segnoFine(const QDate& effettiva, const QDate& fine, const QDate& precedente) {
  const QDate confronto = precedente.isValid() ? precedente : fine;
  if (!effettiva.isValid() || !confronto.isValid()) return {};
  if (effettiva < confronto) return QStringLiteral("-");
  if (effettiva > confronto) return QStringLiteral("+");
  return {};
}

// The end day itself already counts as expired. With today on 1 March, an end from 2 to 31 March
// is inScadenza and 1 April is normale. A missing end is normale.
StatoRiga statoPerFine(const QDate& fineEffettiva, const QDate& oggi) {
  if (!fineEffettiva.isValid()) return StatoRiga::normale;
  if (fineEffettiva <= oggi) return StatoRiga::scaduto;
  return fineEffettiva <= oggi.addDays(30) ? StatoRiga::inScadenza : StatoRiga::normale;
}

// The operation mark is part of the key, so a row's key changes when its mark does.
QString chiaveRiga(const RigaQualifica& r) {
  return QStringLiteral("%1-%2-%3-%4-%5-%6-%7")
      .arg(r.idSede)
      .arg(r.idQualifica)
      .arg(r.idDisciplina)
      .arg(r.idCcosti)
      .arg(r.id)
      .arg(r.idUM)
      .arg(r.operazione);
}

// Flat rate wins over the model, and a chosen model wins over the setting: model 7 gives
// "007PERSON". Without a model the code depends on opzSiglaModello and on whether the type is 1.
QString ContrattiCollaboratore::codiceModello(qint64 idTipo, qint64 idModello) const {
  if (idTipo == tipoForfettario) return QStringLiteral("FORFAIT");
  if (idModello > 0) return QStringLiteral("%1PERSON").arg(idModello, 3, 10, QLatin1Char('0'));
  const bool sportivo = idTipo == 1;
  switch (c_.impostazioni.opzSiglaModello) {
    case 1: return sportivo ? QStringLiteral("B_PTEV") : QStringLiteral("A_PTEV");
    case 2: return sportivo ? QStringLiteral("B20100805_HK") : QStringLiteral("A20100805_HK");
    default: return sportivo ? QStringLiteral("B200904") : QStringLiteral("A200904");
  }
}

// Returns nothing when the row may enter the list. `modificata` is the position in `righe` of the
// row being edited, which must not be taken for its own duplicate. The row is passed by reference
// because a missing cost centre is filled in here.
std::optional<Rifiuto> ContrattiCollaboratore::controllaRiga(RigaQualifica& r, const QList<RigaQualifica>& righe,
                                                             int modificata) {
  // An idSede of 0 with a name passes; scriviRiga stores it as 1.
  if (r.sede.isEmpty() || r.idSede < 0)
    return rifiuto(c_, QStringLiteral("E' necessario specificare una sede!"), QStringLiteral("cSedi"), {}, Icona::errore);
  if (r.idQualifica <= 0)
    return rifiuto(c_, QStringLiteral("E' necessario specificare una qualifica!"), QStringLiteral("cQualifiche"), {},
                   Icona::errore);
  if (r.idDisciplina <= 0)
    return rifiuto(c_, QStringLiteral("E' necessario specificare un settore/disciplina!"), QStringLiteral("cDiscipline0"),
                   {}, Icona::errore);
  // The cost centre is optional and falls back to 1. This has to happen before the search for
  // duplicates, which compares idCcosti: a row left blank then matches one already stored with 1.
  if (r.idCcosti <= 0) {
    r.idCcosti = 1;
    r.centroCosto = QStringLiteral("non definito");
  }
  if (r.compenso == Money() && r.percentuale == 0)
    return rifiuto(c_, QStringLiteral("E' necessario indicare almeno un valore tra compenso e percentuale!"),
                   QStringLiteral("tCompenso"), QStringLiteral("Attenzione"), Icona::errore);
  // Both 0 and 100 are accepted; 0 gets this far only when there is an amount.
  if (r.percentuale > 100 || r.percentuale < 0)
    return rifiuto(c_, QStringLiteral("La percentuale indicata non è valida!"), QStringLiteral("tPercentuale"),
                   QStringLiteral("Attenzione"), Icona::errore);
  // Two rows are duplicates when seat, qualification, discipline and cost centre agree, whatever
  // their pay. The user may accept a duplicate, and is asked once for each matching row. A no
  // returns an empty refusal, since the question has already said why.
  for (int i = 0; i < righe.size(); ++i) {
    const RigaQualifica& a = righe[i];
    if (i == modificata || a.idSede != r.idSede || a.idQualifica != r.idQualifica || a.idDisciplina != r.idDisciplina ||
        a.idCcosti != r.idCcosti)
      continue;
    if (!c_.interazione.domanda(QStringLiteral("E' stata già inserita nel contratto una qualifica con le medesime "
                                               "caratteristiche: sede, qualifica, settore e cdc!\r\n\r\nSei sicuro di "
                                               "voler creare un doppione?"),
                                titoloAttenzione, Icona::errore, true))
      return Rifiuto{};
  }
  return std::nullopt;
}

// A row without an id was never stored, so no receipt can point to it.
bool ContrattiCollaboratore::rimovibile(qint64 idRiga) {
  if (idRiga <= 0) return true;
  const std::optional<bool> pagata = rigaPagata(idRiga);
  // True only when the optional holds false. An empty one, from a failed read, is not equal to
  // false, so a row whose receipts could not be read stays.
  if (pagata == false) return true;
  avvisaRigaPagata(pagata.has_value(), false);
  return false;
}

// Whether a live receipt pays something on the row; nothing when its lines
// could not be read.
std::optional<bool> ContrattiCollaboratore::rigaPagata(qint64 idRiga) {
  QuerySlot& slot = c_.db.strSQLget;
  std::optional<bool> pagata;
  if (slot.esegui(QStringLiteral("select count(*) as totRicevute from qualRic where qualRic.idQualContr = ? and ") +
                      condizioneRigaConImporti(),
                  {idRiga}))
    pagata = !slot.rs().fine() && slot.rs().intero(QStringLiteral("totRicevute")) > 0;
  slot.rs().chiudi();
  return pagata;
}

// Told after the store's write too, where it says that nothing was stored.
void ContrattiCollaboratore::avvisaRigaPagata(bool letta, bool memorizzando) {
  // `letta` tells a failed read from a paid row. In the first case the text already says that
  // nothing was changed, so `memorizzando` matters only for the second.
  if (!letta) {
    c_.interazione.messaggio(QStringLiteral("Non è stato possibile leggere le ricevute emesse per la qualifica: nulla è "
                                            "stato modificato."),
                             titoloAttenzione, Icona::errore);
    return;
  }
  const QString nonMemorizzato = QStringLiteral("\r\n\r\nIl contratto non è stato memorizzato.");
  c_.interazione.messaggio(QStringLiteral("Esistono delle ricevute emesse con degli importi per la qualifica "
                                          "selezionata, pertanto è necessario eliminare prima tutte le ricevute "
                                          "create.") +
                               (memorizzando ? nonMemorizzato : QString()),
                           titoloAttenzione, Icona::errore);
}

// Gives the live rows in order of id with their descriptions looked up, ready for the form. A
// failed query gives an empty list.
QList<RigaQualifica> ContrattiCollaboratore::recuperaQualificheContratto(qint64 idContratto) {
  QList<RigaQualifica> righe;
  QuerySlot& slot = c_.db.strSQL2;
  if (!slot.esegui(QStringLiteral("select id, idSede, idQualifica, idDisciplina, idCcosti, idUMcompenso, compenso, "
                                  "percentuale, prevBudget, stampaQual from qualContr where idContratto = ? and "
                                  "deleted = 0 order by id"),
                   {idContratto}))
    return righe;
  Ricerche r(c_.db, c_.impostazioni);
  for (RisultatoSQL& rs = slot.rs(); !rs.fine(); rs.avanti()) {
    RigaQualifica q;
    q.id = rs.intero(QStringLiteral("id"));
    // Zero or less is read as seat 1, the same default scriviRiga applies when writing; prevBudget
    // is treated likewise.
    q.idSede = rs.intero(QStringLiteral("idSede")) > 0 ? rs.intero(QStringLiteral("idSede")) : 1;
    q.idQualifica = rs.intero(QStringLiteral("idQualifica"));
    q.idDisciplina = rs.intero(QStringLiteral("idDisciplina"));
    q.idCcosti = rs.intero(QStringLiteral("idCcosti"));
    q.idUM = rs.intero(QStringLiteral("idUMcompenso"));
    // 'N' means as stored: memorizza skips such a row on an existing contract but inserts it when
    // the contract is new.
    q.operazione = u'N';
    q.compenso = rs.importo(QStringLiteral("compenso"));
    q.percentuale = rs.campo(QStringLiteral("percentuale")).toDouble();
    q.prevBudget = rs.intero(QStringLiteral("prevBudget")) > 0 ? int(rs.intero(QStringLiteral("prevBudget"))) : 1;
    q.stampa = rs.intero(QStringLiteral("stampaQual")) != 0;
    q.sede = r.siglaSede(q.idSede);
    q.qualifica = r.descrizioneQualifica(q.idQualifica);
    q.disciplina = r.descrizioneDisciplina(q.idDisciplina, 0, true, false);
    q.centroCosto = r.descrizioneCDC(q.idCcosti, true);
    righe << q;
  }
  slot.rs().chiudi();
  return righe;
}

// Passes false where consentito passes solaLettura, so this answer does not depend on that flag.
bool ContrattiCollaboratore::dirittoContratti() { return modificheConsentite(c_, 4, false); }

bool ContrattiCollaboratore::consentito() { return modificheConsentite(c_, 4, solaLettura); }

// Accepts a contract whose dates run signature, start, end, with equal days allowed: one signed,
// started and ended on the same day passes. The three dates are proved valid before they are
// compared. Only a flat-rate contract may come without rows.
std::optional<Rifiuto> ContrattiCollaboratore::controllaContratto(const TestataContratto& t) {
  if (!consentito()) return Rifiuto{};
  const QDate firmato = leggiDataTesto(t.dataContratto), inizio = leggiDataTesto(t.inizio),
              fine = leggiDataTesto(t.fine);
  if (!firmato.isValid()) return rifiuto(c_, QStringLiteral("La data del contratto non è valida!!"), QStringLiteral("tDataContratto"));
  if (!inizio.isValid()) return rifiuto(c_, QStringLiteral("La data di inizio contratto non è valida!!"), QStringLiteral("tInizio"));
  if (!fine.isValid()) return rifiuto(c_, QStringLiteral("La data di fine contratto non è valida!!"), QStringLiteral("tFine"));
  if (fine < inizio)
    return rifiuto(c_, QStringLiteral("La data inizio non può essere successiva alla data di fine!"), QStringLiteral("tInizio"));
  if (inizio < firmato)
    return rifiuto(c_, QStringLiteral("La data inizio non può essere precedente alla data del contratto!"),
                   QStringLiteral("tInizio"));
  if (t.idTipo <= 0) return rifiuto(c_, QStringLiteral("Specificare il tipo di contratto!"), QStringLiteral("cTipiContratto"));
  if (t.idTipo != tipoForfettario && t.righe == 0)
    return rifiuto(c_, QStringLiteral("Specificare almeno una qualifica!"), QStringLiteral("cQualifiche"),
                   titoloAttenzione, Icona::errore);
  return std::nullopt;
}

QString ContrattiCollaboratore::descrizioneContratto(const TestataContratto& t, qint64 id) const {
  Ricerche r(c_.db, c_.impostazioni);
  return descrizioneTipoContratto(t.idTipo) + u' ' + r.descrizioneModello(t.idModello) + QStringLiteral(" per ") +
         nome + u' ' + cognome + QStringLiteral(" [id: %1]").arg(id);
}

// The effective end follows the agreed one unless an act moved it.
ContrattoMemorizzato ContrattiCollaboratore::memorizza(qint64 idContratto, const TestataContratto& t,
                                                       QList<CampoSalvato> campi,
                                                       const QList<RigaQualifica>& righe,
                                                       const QList<qint64>& rimosse) {
  // An effective end is kept only when it is filled in and dataFineProl or dataCessazione is too.
  // With fine on 30 June and dataFineEFF on 31 May, dataCessazione set keeps 31 May; with both of
  // those columns empty the stored end becomes 30 June.
  if (!valoreCampo(campi, QStringLiteral("dataFineEFF")).isValid() ||
      valoreCampo(campi, QStringLiteral("dataFineEFF")).isNull() ||
      (valoreCampo(campi, QStringLiteral("dataFineProl")).isNull() &&
       valoreCampo(campi, QStringLiteral("dataCessazione")).isNull()))
    impostaCampo(campi, QStringLiteral("dataFineEFF"), valoreCampo(campi, QStringLiteral("fine")));
  const bool nuovo = idContratto <= 0;
  QList<qint64> daRitirare;
  qint64 trattenuta = 0;
  // Starts as false, not empty, because an empty value means that the receipts could not be read.
  std::optional<bool> pagata = false;
  bool ok = false;
  {
    // The transaction lives in this inner block, so that it has ended before the messages and the
    // web calls below. `ok` carries the first failure forward: later writes are skipped and
    // conferma is not reached.
    Transazione tr(c_.db);
    ok = tr.attiva();
    if (ok && nuovo) {
      const auto id = inserisciContratto(t, campi, int(righe.size()));
      ok = id.has_value();
      // The rows and the log below need the new id. `rimosse` is not looked at for a new contract,
      // which has no stored rows to lose.
      idContratto = id.value_or(0);
    } else if (ok) {
      ok = aggiornaContratto(idContratto, t, campi, int(righe.size()));
      // Read again inside the write: another PC may have paid on the row
      // since it left the list.
      for (qint64 id : rimosse) {
        if (!ok || id <= 0) continue;
        pagata = rigaPagata(id);
        // Removes the row only when the receipts were read and none pays on it. The next line then
        // notes the row that stopped the save; a failure of rimuoviRiga itself is not noted there,
        // so it ends in the plain failed result.
        ok = pagata == false && rimuoviRiga(id, idContratto, daRitirare);
        if (pagata != false) trattenuta = id;
      }
    }
    // A new contract inserts the rows whatever their mark, so rows read from another contract are
    // stored as its own. On an existing one 'I' inserts, 'N' is skipped and any other mark
    // updates.
    if (t.idTipo != tipoForfettario)
      for (const RigaQualifica& r : righe)
        if (ok && (nuovo || r.operazione != u'N')) ok = scriviRiga(r, idContratto, nuovo || r.operazione == u'I');
    // One chain, with conferma last: if the flat-rate row, the reset of scadContratti or the log
    // entry fails, the save is not confirmed. The log is thus part of the save here.
    ok = ok && (t.idTipo != tipoForfettario || rigaForfettaria(idContratto)) &&
         c_.db.strSQL3.esegui(QStringLiteral("update scadContratti set temporaneo = 0, comando = '' where idContratto = ?"),
                              {idContratto}) &&
         scriviLog(c_, 4, (nuovo ? QStringLiteral("Inserito nuovo contratto ") : QStringLiteral("Modificato contratto ")) +
                          descrizioneContratto(t, idContratto),
                  nuovo ? QStringLiteral("+") : QStringLiteral("!")) &&
         tr.conferma();
  }
  // Told once the write is undone, so no lock waits behind the message.
  if (trattenuta > 0) {
    avvisaRigaPagata(pagata.has_value(), true);
    // The caller gets the id of the row that is paid, or 0 when the receipts could not be read and
    // no row can be blamed.
    return {false, idContratto, pagata.has_value() ? trattenuta : 0};
  }
  if (!ok) return {};
  c_.sessione.aggiornaLista = true;
  // Rows of a new contract are inserted without an idPresenze, so the service has nothing to learn
  // about them yet.
  if (!nuovo) avvisaServizioWEB(idContratto, daRitirare);
  return {true, idContratto};
}

bool ContrattiCollaboratore::aggiornaContratto(qint64 id, const TestataContratto& t, const QList<CampoSalvato>& campi,
                                               int righe) {
  QList<CampoSalvato> aggiunte = {{QStringLiteral("totQualifiche"), righe},
                                  {QStringLiteral("dataMOD"), adesso(c_.orologio)}};
  // Written only when valid, so a save that brings no previous end leaves the stored one alone.
  if (t.dataPrecFINE.isValid()) aggiunte << CampoSalvato{QStringLiteral("dataPrecFINE"), valoreData(t.dataPrecFINE)};
  return scrivi(c_, istruzioneUpdate(c_.db.connessione(), QStringLiteral("contratti"), campi + aggiunte,
                                     QStringLiteral("id"), id));
}

// The collaborator, model code, user, program version and insertion time are added here and not by
// aggiornaContratto, so a later save does not renew them by itself. Returns the new id, or nothing
// if the insert fails or no id comes back, which makes memorizza give up the whole save.
std::optional<qint64> ContrattiCollaboratore::inserisciContratto(const TestataContratto& t,
                                                                 const QList<CampoSalvato>& campi, int righe) {
  const QList<CampoSalvato> aggiunte = {{QStringLiteral("idDip"), idDip},
                                        {QStringLiteral("modContratto"), codiceModello(t.idTipo, t.idModello)},
                                        {QStringLiteral("totQualifiche"), righe},
                                        {QStringLiteral("idUtente"), c_.sessione.idUtenteCorrente},
                                        {QStringLiteral("versione"), versioneProgramma()},
                                        {QStringLiteral("dataINS"), adesso(c_.orologio)}};
  if (!scrivi(c_, istruzioneInsert(c_.db.connessione(), QStringLiteral("contratti"), aggiunte + campi)))
    return std::nullopt;
  const qint64 id = c_.db.ultimoID(QStringLiteral("contratti"));
  return id > 0 ? std::optional(id) : std::nullopt;
}

// A removed row, which no live receipt pays on, leaves with its receipt
// lines (of nothing, or of retired receipts) and attendance; its web
// publication is withdrawn once the save is done.
bool ContrattiCollaboratore::rimuoviRiga(qint64 idRiga, qint64 idContratto, QList<qint64>& daRitirare) {
  QuerySlot& scrittura = c_.db.strSQL3;
  if (!scrittura.esegui(QStringLiteral("update qualContr set deleted = 1 where id = ? and idContratto = ?"),
                        {idRiga, idContratto}) ||
      !scrittura.esegui(QStringLiteral("update qualRic set deleted = 1 where idQualContr = ?"), {idRiga}) ||
      !scrittura.esegui(QStringLiteral("update presenze set deleted = 1 where idQualContr = ?"), {idRiga}))
    return false;
  // Collected only after the three updates have succeeded. The service is told by
  // avvisaServizioWEB after the commit, so a save that is undone withdraws nothing.
  daRitirare << idRiga;
  return scriviLog(c_, 4,
                  QStringLiteral("Eliminata qualifica [id: %1] per contratto di %2 %3 [id: %4]")
                      .arg(idRiga)
                      .arg(nome, cognome)
                      .arg(idContratto),
                  QStringLiteral("-"));
}

// A changed row keeps the receipt lines already issued on it as they were.
bool ContrattiCollaboratore::scriviRiga(const RigaQualifica& r, qint64 idContratto, bool inserisci) {
  // These ten values are bound by position in both statements, so their order must match both
  // column lists; the insert adds idContratto, the update adds the row id and idContratto.
  const QVariantList valori = {r.idSede > 0 ? r.idSede : 1, r.idQualifica, r.idDisciplina, r.idCcosti, r.idUM,
                               r.compenso.valoreSQL(), r.percentuale, r.prevBudget > 0 ? r.prevBudget : 1,
                               r.stampa ? 1 : 0, versioneProgramma()};
  if (inserisci)
    return c_.db.strSQL3.esegui(QStringLiteral("insert into qualContr (idSede, idQualifica, idDisciplina, idCcosti, "
                                               "idUMcompenso, compenso, percentuale, prevBudget, stampaQual, versione, "
                                               "idContratto) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                valori + QVariantList{idContratto});
  return c_.db.strSQL3.esegui(QStringLiteral("update qualContr set idSede = ?, idQualifica = ?, idDisciplina = ?, "
                                             "idCcosti = ?, idUMcompenso = ?, compenso = ?, percentuale = ?, "
                                             "prevBudget = ?, stampaQual = ?, versione = ? where id = ? and "
                                             "idContratto = ?"),
                              valori + QVariantList{r.id, idContratto});
}

// The one row of a flat-rate contract, kept under its id: receipt lines
// point to it.
bool ContrattiCollaboratore::rigaForfettaria(qint64 idContratto) {
  // Live rows sort before deleted ones, then by id. With row 12 deleted and rows 15 and 18 live,
  // 15 is kept; if 12 were the only row it would be brought back.
  QuerySlot& slot = c_.db.strSQLget;
  qint64 fissa = 0;
  if (slot.esegui(QStringLiteral("select id from qualContr where idContratto = ? order by deleted, id"), {idContratto}) &&
      !slot.rs().fine())
    fissa = slot.rs().intero(QStringLiteral("id"));
  slot.rs().chiudi();
  const QVariantList valori = {versioneProgramma(), idContratto};
  if (fissa == 0)
    return c_.db.strSQL3.esegui(QStringLiteral("insert into qualContr (idSede, idQualifica, idUMcompenso, compenso, "
                                               "percentuale, idCcosti, prevBudget, stampaQual, deleted, versione, "
                                               "idContratto) values (1, 6, 4, 0, 0, 1, 1, 1, 0, ?, ?)"),
                                valori);
  // Puts the kept row back to the fixed values, whatever it held before, then flags the contract's
  // other rows as deleted. This is what clears the ordinary rows when a contract is changed to
  // flat rate. The values are bound as version, contract, row id.
  return c_.db.strSQL3.esegui(QStringLiteral("update qualContr set idSede = 1, idQualifica = 6, idUMcompenso = 4, "
                                             "compenso = 0, percentuale = 0, idCcosti = 1, prevBudget = 1, "
                                             "stampaQual = 1, deleted = 0, versione = ? where idContratto = ? and "
                                             "id = ?"),
                              valori + QVariantList{fissa}) &&
         c_.db.strSQL3.esegui(QStringLiteral("update qualContr set deleted = 1 where idContratto = ? and id <> ?"),
                              {idContratto, fissa});
}

// After the save: removed rows leave the web attendance service, published
// rows learn the contract's dates. The replies change nothing here; a row
// not withdrawn is tried again at the next start.
void ContrattiCollaboratore::avvisaServizioWEB(qint64 idContratto, const QList<qint64>& daRitirare) {
  QuerySlot& slot = c_.db.strSQL2;
  for (qint64 id : daRitirare) {
    // The removed row can still be read, because removal only set its flag. An idPresenze of 0
    // means there is nothing to withdraw.
    qint64 web = 0;
    if (slot.esegui(QStringLiteral("select idPresenze from qualContr where id = ?"), {id}) && !slot.rs().fine())
      web = slot.rs().intero(QStringLiteral("idPresenze"));
    slot.rs().chiudi();
    if (web > 0) ritiraRigaWEB(c_.db, web_, id, web);
  }
  // Read back after the commit, so the service gets the dates as stored, including the effective
  // end worked out by memorizza.
  if (!slot.esegui(QStringLiteral("select qualContr.idPresenze, qualContr.idUMcompenso, contratti.inizio, "
                                  "contratti.dataFineEFF from qualContr join contratti on contratti.id = "
                                  "qualContr.idContratto where qualContr.idContratto = ? and qualContr.deleted = 0 and "
                                  "qualContr.idPresenze > 0"),
                   {idContratto}))
    return;
  // The result is copied and the slot closed before the loop, so the slot is not held open during
  // the calls to the service.
  const RisultatoSQL righe = slot.rs();
  slot.rs().chiudi();
  for (RisultatoSQL rs = righe; !rs.fine(); rs.avanti())
    web_.setDateContrattoWEB(rs.intero(QStringLiteral("idPresenze")),
                             leggiData(rs.campo(QStringLiteral("inizio"))).toString(Qt::ISODate),
                             leggiData(rs.campo(QStringLiteral("dataFineEFF"))).toString(Qt::ISODate),
                             codiceUMWeb(rs.intero(QStringLiteral("idUMcompenso"))));
}

bool ContrattiCollaboratore::haRicevute(qint64 idContratto) {
  QuerySlot& slot = c_.db.strSQLget;
  const bool ha =
      slot.esegui(QStringLiteral("select id from ricevute where idContratto = ? and deleted = 0"), {idContratto}) &&
      !slot.rs().fine();
  slot.rs().chiudi();
  return ha;
}

// Gives one line per live row, not per contract. The joins are inner ones, so a contract without
// live rows, or a row whose unit or cost centre is not in its table, does not appear.
QList<RigaElencoContratti> ContrattiCollaboratore::visContrattiDIP() {
  QString sql = QStringLiteral(
      "select contratti.id as idContratto, contratti.idCentro, contratti.IDtipoContratto, contratti.IDmodello, "
      "contratti.inizio, contratti.fine, contratti.dataFineEFF, contratti.dataPrecFINE, contratti.compLordo, "
      "centriSportivi.sigla as centro, qualContr.id as idRiga, qualContr.idSede, qualContr.idQualifica, "
      "qualContr.idDisciplina, qualContr.idUMcompenso, qualContr.compenso, qualContr.percentuale, "
      "qualContr.prevBudget, qualContr.stampaQual, ccosti.descrizione as cdc from contratti "
      "join centriSportivi on centriSportivi.id = contratti.idCentro "
      "join qualContr on qualContr.idContratto = contratti.id "
      "join UMcompensi on UMcompensi.id = qualContr.idUMcompenso "
      "join ccosti on ccosti.id = qualContr.idCcosti "
      "where contratti.idDip = ? and contratti.deleted = 0 and qualContr.deleted = 0");
  QVariantList valori = {idDip};
  // An empty condition sets no limit. Each filter's values are appended along with its text,
  // because the placeholders are filled by position, after idDip.
  for (const Filtro& f : {filtroIdIn(QStringLiteral("contratti.idCentro"), c_.impostazioni.centriAuth),
                          filtroIdIn(QStringLiteral("qualContr.idSede"), c_.impostazioni.sediAuth)})
    if (!f.sql.isEmpty()) {
      sql += QStringLiteral(" and ") + f.sql;
      valori += f.valori;
    }
  QuerySlot& slot = c_.db.strSQL;
  QList<RigaElencoContratti> righe;
  // Ordering by contract within the same end date keeps a contract's rows together, which the
  // ditto marks below rely on.
  if (!slot.esegui(sql + QStringLiteral(" order by contratti.dataFineEFF desc, contratti.id, qualContr.idSede"), valori))
    return righe;
  const RisultatoSQL tutte = slot.rs();
  slot.rs().chiudi();
  Ricerche r(c_.db, c_.impostazioni);
  const bool gestione = abilitatoGestione(c_.impostazioni, c_.sessione);
  const QDate oggi = c_.orologio.oggi();
  QString centroPrima;
  // No stored contract has this id, so the first line is written in full.
  qint64 contrattoPrima = -1;
  for (RisultatoSQL rs = tutte; !rs.fine(); rs.avanti()) {
    const qint64 idContratto = rs.intero(QStringLiteral("idContratto")), idSede = rs.intero(QStringLiteral("idSede"));
    const qint64 idTipo = rs.intero(QStringLiteral("IDtipoContratto")), idModello = rs.intero(QStringLiteral("IDmodello"));
    QString centro = rs.testo(QStringLiteral("centro"));
    if (idSede != 1) centro += QStringLiteral(" (") + r.campoSede(idSede, QStringLiteral("sigla")) + u')';
    const bool primo = idContratto != contrattoPrima;
    const QDate inizio = leggiData(rs.campo(QStringLiteral("inizio")));
    const QDate fineEff = leggiData(rs.campo(QStringLiteral("dataFineEFF")));
    // Without the management right the pay stays "xxx". Otherwise it is built up in steps: "*"
    // unless compLordo is 1, the amount with its unit if above zero, the percentage if above zero,
    // and "x " in front when stampaQual is 0. A percentage alone of 12.5 with compLordo 0 reads
    // "*+12,50%".
    QString compenso = QStringLiteral("xxx");
    if (gestione) {
      compenso = rs.intero(QStringLiteral("compLordo")) == 1 ? QString() : QStringLiteral("*");
      const Money importo = rs.importo(QStringLiteral("compenso"));
      if (importo > Money())
        compenso += importo.formato() + QStringLiteral(" / ") + siglaUM(rs.intero(QStringLiteral("idUMcompenso")), false);
      if (const double p = rs.campo(QStringLiteral("percentuale")).toDouble(); p > 0)
        compenso += u'+' + percento(p) + u'%';
      if (rs.intero(QStringLiteral("stampaQual")) == 0) compenso = QStringLiteral("x ") + compenso;
    }
    RigaElencoContratti riga;
    riga.chiave = QStringLiteral("%1-%2-%3-%4-%5-%6-%7")
                      .arg(idDip)
                      .arg(rs.intero(QStringLiteral("idCentro")))
                      .arg(idContratto)
                      .arg(rs.intero(QStringLiteral("idQualifica")))
                      .arg(idTipo)
                      .arg(idModello)
                      .arg(rs.intero(QStringLiteral("idRiga")));
    // The centre is compared with the line above even across contracts, so a new contract at the
    // same centre and seat shows a ditto there. The contract and date cells are repeated for each
    // new contract.
    riga.celle = {centro != centroPrima ? centro : ditto,
                  primo ? QStringLiteral("#%1 ").arg(idContratto) +
                              (idModello != 0 ? r.descrizioneModello(idModello) : descrizioneTipoContratto(idTipo))
                        : ditto,
                  r.descrizioneQualifica(rs.intero(QStringLiteral("idQualifica"))),
                  r.descrizioneDisciplina(rs.intero(QStringLiteral("idDisciplina")), 0, true, c_.impostazioni.opzIdCONI != 0),
                  rs.testo(QStringLiteral("cdc")),
                  primo ? dataBreve(inizio) : ditto,
                  primo ? segnoFine(fineEff, leggiData(rs.campo(QStringLiteral("fine"))),
                                    leggiData(rs.campo(QStringLiteral("dataPrecFINE")))) +
                              dataBreve(fineEff)
                        : ditto,
                  compenso,
                  QString::number(rs.intero(QStringLiteral("prevBudget")) > 0 ? rs.intero(QStringLiteral("prevBudget")) : 1)};
    riga.stato = statoPerFine(fineEff, oggi);
    // Overrides the state set from the end: a contract that starts next week and ends in twenty
    // days is futuro, not inScadenza.
    if (inizio.isValid() && inizio > oggi) riga.stato = StatoRiga::futuro;
    righe << riga;
    // Remembers the real text, not the ditto shown; otherwise the third of three equal lines would
    // print the centre again.
    centroPrima = centro;
    contrattoPrima = idContratto;
  }
  return righe;
}

Filtro ContrattiCollaboratore::autorizzati(const QString& idAutorizzati) {
  return filtroIdIn(QStringLiteral("id"), idAutorizzati);
}

// The id travels as a bound value next to the condition, so whoever adds the text to a query must
// add the value in the same position.
Filtro ContrattiCollaboratore::contiDelCentro(qint64 idCentro) { return {QStringLiteral("idCentro = ?"), {idCentro}}; }

}  // namespace brivanto
