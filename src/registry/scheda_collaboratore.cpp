/*
 * Runs the card of one collaborator: opening it under a lock, checking and storing the personal
 * data, deleting the person with all dependent rows, and helping with tax code, extra pay and web
 * credentials. carica calls apri, which takes the lock or makes the card read-only, and chiudi
 * gives it back. The caller is expected to run controlla before salva, since salva does no checks
 * of its own. Database changes are made in a transaction with their log line; the web service is
 * told only after the commit, because its calls cannot be rolled back. idDip, solaLettura and the
 * tax code as loaded are the state shared along the way.
 */
#include "scheda_collaboratore.h"

#include "abilitazione_web.h"
#include "acquista_sms.h"
#include "ambiente_dati.h"
#include "atti_contratto.h"
#include "blocchi_collaboratori.h"
#include "codice_fiscale.h"
#include "colonne_tabella.h"
#include "compensi.h"
#include "date.h"
#include "funzioni_testo.h"
#include "iban.h"
#include "impostazioni.h"
#include "interazione.h"
#include "motore_ritenute.h"
#include "numero_generale.h"
#include "orologio.h"
#include "permessi.h"
#include "presenze_web.h"
#include "sessione.h"
#include "traccia.h"
#include "verifica_codice_fiscale.h"
#include "versione_programma.h"

namespace brivanto {

namespace {

const QString tabellaCollaboratori = QStringLiteral("dipendenti");

// Names can repeat, so log lines carry the id too: for id 12 the text ends in "[id: 12]". The arg
// call applies to that last piece alone, so a percent sign in a name is left as it is.
QString chi(const QString& nome, const QString& cognome, qint64 id) {
  return nome + u' ' + cognome + QStringLiteral(" [id: %1]").arg(id);
}

}  // namespace

// The threshold is looked up for the year asked for, so the sentence always quotes the figure of
// that year.
QString testoSogliaTuttiCentri(int anno) {
  return QStringLiteral("Per il superamento dei ") + numeroGenerale(impostaSoglie(anno).sogliaEsenzione) +
         QStringLiteral(" € effettua la somma di tutti i compensi percepiti in ogni centro sportivo");
}

void SchedaCollaboratore::apri(qint64 id) {
  idDip = id;
  // Reset before the attempt, so a read-only state from a card opened earlier does not carry over
  // to this one.
  solaLettura = false;
  BlocchiCollaboratori blocchi(c_.db, c_.sessione.idPostazione);
  if (blocchi.bloccaCollaboratore(id, true)) return;
  solaLettura = true;
  // Stays 0 when the row cannot be read, and postazioneBloccante is then asked with 0; the card is
  // read-only either way.
  qint64 bloccato = 0;
  QuerySlot& slot = c_.db.strSQLget;
  if (slot.esegui(QStringLiteral("select bloccato from dipendenti where id = ?"), {id}) && !slot.rs().fine())
    bloccato = slot.rs().intero(QStringLiteral("bloccato"));
  slot.rs().chiudi();
  c_.interazione.messaggio(testoSchedaSolaLettura + QStringLiteral("\r\n\r\n") + blocchi.postazioneBloccante(bloccato),
                           titoloAttenzione, Icona::informazione);
}

// The lock is released only if this card took it. A read-only card must leave the other
// workstation's lock alone, and a collaborator not yet stored has no row to unlock. Temporary acts
// are cancelled in every case.
void SchedaCollaboratore::chiudi(qint64 idContrattoCorrente) {
  annullaAttiTemporanei(c_, idContrattoCorrente);
  if (!nuovo() && !solaLettura) BlocchiCollaboratori(c_.db, c_.sessione.idPostazione).bloccaCollaboratore(idDip, false);
}

// Each entry is a full sentence about something that closing would lose; they are joined in front
// of the question. With no entries the card closes without asking.
bool SchedaCollaboratore::lascia(const QStringList& perdite) {
  if (perdite.isEmpty()) return true;
  return c_.interazione.domanda(perdite.join(u' ') + QStringLiteral(" Vuoi chiudere la scheda?"), titoloAttenzione,
                                Icona::domanda, true);
}

bool SchedaCollaboratore::consentito() { return modificheConsentite(c_, 3, solaLettura); }

// The checks run from first to last and stop at the first failure, telling the user and naming the
// field to go to; none means the data can be stored. The search for a duplicate comes last because
// it needs a query and a tax code already found long enough.
std::optional<Rifiuto> SchedaCollaboratore::controlla(const DatiAnagrafica& d) {
  if (!consentito()) return Rifiuto{};
  // The texts hold accented letters and are read as UTF-8; the field names are plain ASCII.
  const auto c = [this](const char* testo, const char* focus) {
    return rifiuto(c_, QString::fromUtf8(testo), QString::fromLatin1(focus));
  };
  if (d.sesso.trimmed().isEmpty()) return c("E' necessario indicare il sesso!", "cSesso");
  const QDate nascita = leggiDataTesto(d.dnascita);
  if (!nascita.isValid()) return c("La data di nascita indicata non è valida!", "tDnascita");
  // Together with the next check this accepts births from 2 January 1920 up to yesterday; today's
  // date is refused as well.
  if (nascita >= c_.orologio.oggi()) return c("La data di nascita non può essere successiva alla data odierna", "tDnascita");
  if (nascita <= QDate(1920, 1, 1)) return c("La data di nascita non è corretta!", "tDnascita");
  if (d.lnascita.trimmed().isEmpty())
    return rifiuto(c_, QStringLiteral("E' necessario indicare il comune o lo stato estero di nascita!"),
                   QStringLiteral("cRegNascita"), QStringLiteral("Attenzione"), Icona::errore);
  if (d.nome.trimmed().isEmpty()) return c("E' necessario indicare il nome!", "tNome");
  if (d.cognome.trimmed().isEmpty()) return c("E' necessario indicare il cognome!", "tCognome");
  if (d.idRegione <= 0) return c("Campo REGIONE obbligatorio!", "cRegioni");
  if (d.idProvincia <= 0) return c("Campo PROVINCIA obbligatorio!", "cProvince");
  if (d.idComune <= 0) return c("Campo COMUNE obbligatorio!", "cComuni");
  // A foreign residence needs this text in addition to region, province and municipality, which
  // are required in every case.
  if (d.estero && d.citta.trimmed().isEmpty()) return c("Campo STATO ESTERO obbligatorio!", "tcitta");
  // Checked as the account form and the SEPA file check it, so an IBAN the
  // bank would refuse stops here and not at the payment run.
  const QString iban = ibanNormalizzato(d.iban);
  // The IBAN may be missing, and blanks alone count as missing because the normalised text is
  // tested. It becomes compulsory only when the preferred payment begins with B, which the next
  // check looks at.
  if (!iban.isEmpty() && !ibanValido(iban))
    return c("Campo IBAN non valido: il paese, la lunghezza o le cifre di controllo non corrispondono!", "tIBAN");
  if (d.pagamPref.startsWith(u'B') && iban.isEmpty())
    return rifiuto(c_, QStringLiteral("Campo IBAN necessario per la modalità di pagamento selezionata!"),
                   QStringLiteral("tIBAN"), titoloAttenzione, Icona::errore);
  if (d.indirizzo.trimmed().isEmpty()) return c("Campo INDIRIZZO obbligatorio!", "tIndirizzo");
  if (d.cap.trimmed().isEmpty()) return c("Campo CAP obbligatorio!", "tCAP");
  // The length is taken from the text as CodiceFiscale returns it, not as typed, and the same text
  // goes into the duplicate search below.
  const QString codice = CodiceFiscale(d.codFiscale).testo();
  if (codice.size() < 16) return c("Campo CODICE FISCALE errato o mancante!", "tCodFiscale");
  if (!emailValida(d.email)) return c("Campo EMAIL non valido!", "tEmail");
  // Only a new collaborator is searched for duplicates; an existing one would find his own row.
  if (!nuovo()) return std::nullopt;
  QuerySlot& slot = c_.db.strSQLget;
  // The stored column goes through codiceFiscaleSQL and the parameter through CodiceFiscale, so
  // the two must bring a code to the same form, or equal codes would not match. Deleted
  // collaborators do not count, so a person removed earlier can be entered again.
  const bool doppio =
      slot.esegui(QStringLiteral("select id from dipendenti where ") + codiceFiscaleSQL(QStringLiteral("codFiscale")) +
                      QStringLiteral(" = ? and deleted = 0"),
                  {codice}) &&
      !slot.rs().fine();
  slot.rs().chiudi();
  if (doppio)
    return rifiuto(c_,
                   QStringLiteral("Esiste già un collaboratore con questo codice fiscale.  Verificare che non sia già "
                                  "presente nell'elenco generale (nella schermata principale lasciare in bianco la voce "
                                  "\"Contratti\")."),
                   QStringLiteral("tCodFiscale"), titoloAttenzione, Icona::errore);
  return std::nullopt;
}

std::optional<RisultatoSQL> SchedaCollaboratore::carica(qint64 id) {
  // The lock comes before the read, so the row shown is the one that other workstations can no
  // longer edit under this card.
  apri(id);
  QuerySlot slot(c_.db, QStringLiteral("schedaCollaboratore"));
  if (!slot.esegui(QStringLiteral("select * from dipendenti where id = ?"), {id}) || slot.rs().fine()) return std::nullopt;
  const RisultatoSQL rs = slot.rs();
  // Kept as the basis for avvisaServizioWEB, which compares it with the code being saved to see
  // whether the web user name has to change.
  codFiscaleAperto_ = rs.testo(QStringLiteral("codFiscale"));
  idPresenze_ = rs.intero(QStringLiteral("idPresenze"));
  return rs;
}

bool SchedaCollaboratore::salva(QList<CampoSalvato> campi, const QString& nome, const QString& cognome) {
  // Stored as the bank writes it, whatever blanks and case were typed.
  if (const QVariant iban = valoreCampo(campi, QStringLiteral("iban")); iban.isValid())
    impostaCampo(campi, QStringLiteral("iban"), ibanNormalizzato(iban.toString()));
  c_.sessione.aggiornaLista = true;
  // Read before the write, because inserisci sets idDip and the branches below would then treat a
  // new collaborator as an old one.
  const bool inserito = nuovo();
  if (!(inserito ? inserisci(campi, nome, cognome) : aggiorna(campi, nome, cognome))) return false;
  if (inserito) {
    // A new row could not be locked when the card opened; it is locked now because the card stays
    // open on it and chiudi will release it.
    BlocchiCollaboratori(c_.db, c_.sessione.idPostazione).bloccaCollaboratore(idDip, true);
  } else {
    // Comes after aggiorna has committed, so the service hears only of data that is really stored.
    avvisaServizioWEB(testoCampo(campi, QStringLiteral("codFiscale")));
    c_.interazione.messaggio(QStringLiteral("Modifiche effettuate!"), titoloProgramma, Icona::informazione);
  }
  // The web steps may have given the collaborator a web id, so it is read back from the row and
  // not assumed.
  leggiCollegamentoWeb();
  return true;
}

// The row and its log line together: a failure leaves neither.
bool SchedaCollaboratore::inserisci(QList<CampoSalvato>& campi, const QString& nome, const QString& cognome) {
  // The stamps are joined to a new list when the statement is built, so the caller's fields stay
  // as they were.
  const QList<CampoSalvato> timbri = {{QStringLiteral("idUtente"), c_.sessione.idUtenteCorrente},
                                      {QStringLiteral("versione"), versioneProgramma()},
                                      {QStringLiteral("dataINS"), adesso(c_.orologio)}};
  Transazione t(c_.db);
  if (!t.attiva() || !scrivi(c_, istruzioneInsert(c_.db.connessione(), tabellaCollaboratori, campi + timbri))) return false;
  // Asked for straight after the insert, before the log line writes a row of its own.
  const qint64 id = c_.db.ultimoID(tabellaCollaboratori);
  if (id <= 0 || !scriviLog(c_, 3, QStringLiteral("Inserito nuovo collaboratore ") + chi(nome, cognome, id),
                           QStringLiteral("+")) ||
      !t.conferma())
    return false;
  // Set only after the commit. Set any earlier, a failed insert would leave the card pointing to a
  // row that does not exist, and the next attempt would update instead of inserting.
  idDip = id;
  return true;
}

bool SchedaCollaboratore::aggiorna(QList<CampoSalvato>& campi, const QString& nome, const QString& cognome) {
  const QList<CampoSalvato> timbri = {{QStringLiteral("versione"), versioneProgramma()},
                                      {QStringLiteral("dataMOD"), adesso(c_.orologio)}};
  Transazione t(c_.db);
  // Each step runs only if the one before it succeeded, and the confirmation is last, so a change
  // is never stored without its log line.
  return t.attiva() &&
         scrivi(c_, istruzioneUpdate(c_.db.connessione(), tabellaCollaboratori, campi + timbri, QStringLiteral("id"), idDip)) &&
         scriviLog(c_, 3, QStringLiteral("Modificata anagrafica collaboratore ") + chi(nome, cognome, idDip),
                  QStringLiteral("!")) &&
         t.conferma();
}

// A changed tax code is the collaborator's new user name on the web
// attendance service; then the service gets his data again. Its failures
// are told by the web client and do not undo the save.
// The web id the save may have changed.
void SchedaCollaboratore::leggiCollegamentoWeb() {
  QuerySlot slot(c_.db, QStringLiteral("collegamentoWeb"));
  // When the row cannot be read the id already held stays in place.
  if (slot.esegui(QStringLiteral("select idPresenze from dipendenti where id = ?"), {idDip}) && !slot.rs().fine())
    idPresenze_ = slot.rs().intero(QStringLiteral("idPresenze"));
}

void SchedaCollaboratore::avvisaServizioWEB(const QString& codFiscale) {
  // Both stay 0 when the row cannot be read, and then neither the change of code nor the new
  // registration below is attempted.
  qint64 idPresenze = 0, okWeb = 0;
  QuerySlot& slot = c_.db.strSQLget;
  if (slot.esegui(QStringLiteral("select idPresenze, OkWeb from dipendenti where id = ?"), {idDip}) && !slot.rs().fine()) {
    idPresenze = slot.rs().intero(QStringLiteral("idPresenze"));
    okWeb = slot.rs().intero(QStringLiteral("OkWeb"));
  }
  slot.rs().chiudi();
  const CodiceFiscale nuovoCodice(codFiscale);
  // Both sides are compared as CodiceFiscale values and not as raw texts, and a collaborator
  // without a web id has no user name to change.
  if (idPresenze > 0 && nuovoCodice != CodiceFiscale(codFiscaleAperto_)) {
    // The answer is a status, then a bar and, after a KO, the reason. value() returns an empty
    // text for a missing part, so an answer in another form shows no message here and cannot read
    // past the list.
    const QStringList risposta = web_.cambiaCodFiscaleWEB(idPresenze, nuovoCodice.testo()).split(u'|');
    if (risposta.value(0) == QLatin1String("KO"))
      c_.interazione.messaggio(QStringLiteral("Errore nell'aggiornamento del server delle presenze online:\r\n\r\n") +
                                   risposta.value(1),
                               titoloAttenzione, Icona::errore);
    else if (risposta.value(0) == QLatin1String("OK"))
      c_.interazione.messaggio(
          QStringLiteral("Il codice fiscale del collaboratore è stato modificato pertanto verrà aggiornato anche il "
                         "profilo sulla piattaforma delle presenze.\r\n\r\nLe sue credenziali d'accesso saranno: il "
                         "suo nuovo codice fiscale come utente e '") +
              c_.impostazioni.opzPasswordWEB + QStringLiteral("' come password."),
          QStringLiteral("Presenze online"), Icona::informazione);
    // Becomes the new basis, so a second save from the same card is compared with this code and
    // not with the one first loaded.
    codFiscaleAperto_ = nuovoCodice.testo();
  }
  if (idPresenze > 0 || okWeb > 0) AbilitazioneWEB(c_.db, web_, c_.interazione).abilitaCollaboratoreWEB(idDip, true);
}

// Everything that forbids the deletion is checked before the user is asked anything: read-only
// state, role as director, role as sector manager, recent payments. Only after two confirmations
// are the rows retired in one transaction, and the web lines are withdrawn once that has
// succeeded.
bool SchedaCollaboratore::elimina(const QString& nome, const QString& cognome) {
  if (nuovo() || !consentito()) return false;
  QuerySlot& slot = c_.db.strSQLget;
  QString centro;
  bool direttore = false;
  if (slot.esegui(QStringLiteral("select ragionesociale from centriSportivi where idDirettore = ?"), {idDip}) &&
      !slot.rs().fine()) {
    // The name is copied out here because the shared slot is closed before the message is shown.
    // Only the first centre found is named.
    direttore = true;
    centro = slot.rs().testo(QStringLiteral("ragionesociale"));
  }
  slot.rs().chiudi();
  if (direttore) {
    avvisa(c_, QStringLiteral("Non è possibile eliminare questo nominativo perché risulta come Direttore per il centro "
                              "sportivo ") +
                   centro);
    return false;
  }
  const bool responsabile =
      slot.esegui(QStringLiteral("select id from qualContr where idResponsabile = ?"), {idDip}) && !slot.rs().fine();
  slot.rs().chiudi();
  if (responsabile) {
    avvisa(c_, QStringLiteral("Non è possibile eliminare questo nominativo perché risulta come Responsabile di settore "
                              "per le autorizzazioni delle presenze online."));
    return false;
  }
  // Deleting him retires his receipts: someone paid this year or last year
  // would drop out of the Certificazione Unica, the F24 and the Libro Unico
  // of that year, which the club still owes.
  const int anno = annoUltimoPagamentoRecente();
  if (anno < 0) {
    // The error text comes from strSQLget because annoUltimoPagamentoRecente ran its query there;
    // another query on that slot in between would replace it.
    avvisa(c_, QStringLiteral("Non è stato possibile leggere le ricevute del collaboratore: non è stato eliminato.\r\n\r\n") +
                   c_.db.strSQLget.ultimoErrore().text());
    return false;
  }
  // A payment in 2025 blocks deletion in 2025 and 2026. From 1 January 2027 the search starts at 1
  // January 2026 and no longer finds it, hence the year plus two in the message.
  if (anno > 0) {
    avvisa(c_, QStringLiteral("Non è possibile eliminare questo nominativo perché ha delle ricevute pagate nel %1, "
                              "che servono per la Certificazione Unica dei compensi di quell'anno. Sarà possibile "
                              "eliminarlo dal 1° gennaio %2.")
                   .arg(anno)
                   .arg(anno + 2));
    return false;
  }
  if (!chiedi(c_,
              QStringLiteral("Confermi l'eliminazione di '%1 %2' e di tutti i suoi contratti e ricevute?").arg(nome, cognome),
              QStringLiteral("Attenzione")) ||
      !chiedi(c_, QStringLiteral("Sei sicuro?"), QStringLiteral("Attenzione")))
    return false;
  c_.interazione.cursoreAttesa(true);
  const bool eliminato = eliminaTutto(QStringLiteral("Eliminato collaboratore ") + chi(nome, cognome, idDip));
  c_.interazione.cursoreAttesa(false);
  if (!eliminato) return false;
  c_.sessione.aggiornaLista = true;
  // Runs after the commit because withdrawn lines could not be restored by a rollback. It can
  // still find them, since eliminaTutto leaves the web ids of the contract lines in place.
  ritiraRigheWEB();
  c_.interazione.messaggio(QStringLiteral("Collaboratore eliminato!"), QString(), Icona::nessuna);
  return true;
}

// Children first, every table of the collaborator that this database has,
// and the log line, all or nothing. Published contract lines keep their web
// ids until they are withdrawn; the collaborator's own web and SportRick
// links go. The receipts and contracts still live take this moment; those
// retired before keep theirs, which tells a repair what went together.
bool SchedaCollaboratore::eliminaTutto(const QString& log) {
  // Taken once, so receipts, contracts and the collaborator get exactly the same moment and can be
  // recognised as one deletion.
  const QVariant quando = adesso(c_.orologio);
  struct Passo {
    const char* tabella;
    QString sql;
    QVariantList valori;
  };
  // This piece brings its own placeholder, so a statement using it needs idDip at the matching
  // position in its values.
  const QString contratti = QStringLiteral("(select id from contratti where idDip = ?)");
  // The steps for qualContr and qualRic find their parents by idDip without looking at the deleted
  // mark. That is why qualRic still works although the receipts have been marked two steps
  // earlier.
  const QList<Passo> passi = {
      {"ricevute", QStringLiteral("update ricevute set deleted = 1, dataDEL = ? where idDip = ? and deleted = 0"),
       {quando, idDip}},
      {"qualContr", QStringLiteral("update qualContr set deleted = 1 where idContratto in ") + contratti, {idDip}},
      {"qualRic",
       QStringLiteral("update qualRic set deleted = 1 where idRicevuta in (select id from ricevute where idDip = ?)"),
       {idDip}},
      {"contratti", QStringLiteral("update contratti set deleted = 1, dataDEL = ? where idDip = ? and deleted = 0"),
       {quando, idDip}},
      {"presenze", QStringLiteral("update presenze set deleted = 1 where idDip = ?"), {idDip}},
      {"bustePaga", QStringLiteral("update bustePaga set deleted = 1 where idDip = ?"), {idDip}},
      {"compensiExtra", QStringLiteral("update compensiExtra set deleted = 1 where idDip = ?"), {idDip}},
      {"dipendenti",
       QStringLiteral("update dipendenti set deleted = 1, dataDEL = ?, OkWeb = 0, idPresenze = 0, idSportRick = NULL "
                      "where id = ?"),
       {quando, idDip}},
  };
  Transazione t(c_.db);
  bool ok = t.attiva();
  // A table this database does not have is skipped and leaves ok unchanged; after a failure the
  // remaining steps do nothing, and the transaction is not confirmed.
  for (const Passo& p : passi)
    if (ok && !tabellaReale(c_.db.connessione(), QString::fromLatin1(p.tabella)).isEmpty())
      ok = c_.db.strSQL3.esegui(p.sql, p.valori);
  return ok && scriviLog(c_, 3, log, QStringLiteral("-")) && t.conferma();
}

void SchedaCollaboratore::ritiraRigheWEB() {
  QuerySlot& slot = c_.db.strSQL2;
  // The query must not filter on the deleted mark: by now eliminaTutto has marked these very
  // lines, and such a filter would find none of them.
  if (!slot.esegui(QStringLiteral("select id, idPresenze from qualContr where idPresenze > 0 and "
                                  "idContratto in (select id from contratti where idDip = ?) order by id"),
                   {idDip}))
    return;
  // The list is copied and the slot closed before the loop, since each withdrawal works on the
  // same database.
  const RisultatoSQL righe = slot.rs();
  slot.rs().chiudi();
  for (RisultatoSQL rs = righe; !rs.fine(); rs.avanti())
    ritiraRigaWEB(c_.db, web_, rs.intero(QStringLiteral("id")), rs.intero(QStringLiteral("idPresenze")));
}

// Returns the year of the latest live payment since 1 January of last year, 0 when there is none
// and -1 when the query failed. elimina relies on the difference between the last two.
int SchedaCollaboratore::annoUltimoPagamentoRecente() {
  QuerySlot& slot = c_.db.strSQLget;
  const QDate inizioAnnoScorso(c_.orologio.oggi().year() - 1, 1, 1);
  if (!slot.esegui(QStringLiteral("select max(dataPag) as ultimo from ricevute where idDip = ? and deleted = 0 and "
                                  "dataPag >= ?"),
                   {idDip, valoreData(inizioAnnoScorso)}))
    return -1;
  // max() gives one row even when no receipt matches, with an empty value; it is the invalid date,
  // not a missing row, that leads to 0 in that case.
  const QDate ultimo = slot.rs().fine() ? QDate() : leggiData(slot.rs().campo(QStringLiteral("ultimo")));
  slot.rs().chiudi();
  return ultimo.isValid() ? ultimo.year() : 0;
}

bool SchedaCollaboratore::haContratti() {
  QuerySlot& slot = c_.db.strSQLget;
  const bool ha = slot.esegui(QStringLiteral("select id from contratti where idDip = ? and deleted = 0"), {idDip}) &&
                  !slot.rs().fine();
  slot.rs().chiudi();
  return ha;
}

// An Italian place is looked up by id and then by exact name, and gives an empty text when neither
// has a code. A foreign one is looked up by id and then by part of the name; when both fail the
// user is told and the result is none, which stops codiceCalcolato.
std::optional<QString> SchedaCollaboratore::codiceLuogo(const LuogoNascita& luogo) {
  QuerySlot& slot = c_.db.strSQLget;
  // Runs one query and returns the column of its first row, trimmed, or none without a row. With
  // soloSeUnico a result of several rows counts as none too. The shared slot is closed each time,
  // ready for the next attempt.
  const auto primo = [&slot](const QString& sql, const QVariantList& valori, const QString& colonna,
                             bool soloSeUnico) -> std::optional<QString> {
    std::optional<QString> codice;
    if (slot.esegui(sql, valori) && !slot.rs().fine() && (!soloSeUnico || slot.rs().numeroRighe() == 1))
      codice = slot.rs().testo(colonna).trimmed();
    slot.rs().chiudi();
    return codice;
  };
  const QString nome = luogo.nome.trimmed();
  if (!luogo.estero) {
    const QString catastale = QStringLiteral("codice_catastale");
    QString codice = primo(QStringLiteral("select codice_catastale from cities where id = ?"), {luogo.id}, catastale,
                           false)
                         .value_or(QString());
    // A dash in the table stands for no code, just like an empty text, so both lead to the search
    // by name.
    if (codice.isEmpty() || codice == QLatin1String("-"))
      codice = primo(QStringLiteral("select codice_catastale from cities where nome = ?"), {nome}, catastale, false)
                   .value_or(QString());
    return codice;
  }
  const QString colonna = QStringLiteral("codiceTer");
  if (auto codice = primo(QStringLiteral("select codiceTer from esteri where id = ?"), {luogo.id}, colonna, false))
    return codice;
  // A partial name can fit several countries, so it counts only when it finds exactly one: with
  // both Niger and Nigeria in the table, "niger" finds two rows and is not used.
  if (auto codice = primo(QStringLiteral("select codiceTer from esteri where upper(nome) like ? escape '\\'"),
                          {modelloContiene(nome.toUpper())}, colonna, true))
    return codice;
  c_.interazione.messaggio(QStringLiteral("Comune/Paese estero non trovato. Non è possibile verificare automaticamente "
                                          "il codice fiscale."),
                           titoloAttenzione, Icona::avviso);
  return std::nullopt;
}

// Missing or invalid data gives none without a word to the user; mancaPerCodice is the method that
// says what is lacking.
std::optional<QString> SchedaCollaboratore::codiceCalcolato(const DatiAnagrafica& d, const LuogoNascita& luogo) {
  const QDate nascita = leggiDataTesto(d.dnascita);
  if (d.sesso.trimmed().isEmpty() || luogo.nome.trimmed().isEmpty() || d.nome.trimmed().isEmpty() ||
      d.cognome.trimmed().isEmpty() || !nascita.isValid())
    return std::nullopt;
  const auto codice = codiceLuogo(luogo);
  if (!codice) return std::nullopt;
  // The lambda takes its text by value, so the blanks go from a copy and the form's data keep
  // theirs; a surname in two words is passed on as one.
  const auto senzaSpazi = [](QString t) { return t.remove(u' '); };
  return calcolaCodiceFiscale(senzaSpazi(d.cognome), senzaSpazi(d.nome), d.sesso.left(1), *codice, nascita);
}

// Covers the same data codiceCalcolato needs, but tells the user about the first gap and names the
// field to go to. It is also stricter on the birth date, refusing today and later days. None means
// nothing is missing.
std::optional<Rifiuto> SchedaCollaboratore::mancaPerCodice(const DatiAnagrafica& d) {
  const auto c = [this](const char* testo, const char* focus) {
    return rifiuto(c_, QString::fromUtf8(testo), QString::fromLatin1(focus));
  };
  if (d.sesso.trimmed().isEmpty()) return c("E' necessario indicare il sesso!", "cSesso");
  if (d.lnascita.trimmed().isEmpty()) return c("E' necessario indicare il comune o lo stato estero di nascita!", "cComNascita");
  const QDate nascita = leggiDataTesto(d.dnascita);
  if (!nascita.isValid()) return c("La data di nascita indicata non è valida!", "tDnascita");
  if (nascita >= c_.orologio.oggi()) return c("La data di nascita non può essere successiva alla data odierna", "tDnascita");
  if (d.nome.trimmed().isEmpty()) return c("E' necessario indicare il nome!", "tNome");
  if (d.cognome.trimmed().isEmpty()) return c("E' necessario indicare il cognome!", "tCognome");
  return std::nullopt;
}

// Returns region, province and municipality, in that order, of the live centre with the lowest id;
// none when there is no such centre or the query fails.
std::optional<std::array<qint64, 3>> SchedaCollaboratore::luogoPrimoCentro() {
  QuerySlot slot(c_.db, QStringLiteral("luogoPrimoCentro"));
  if (!slot.esegui(QStringLiteral("select idRegione, idProvincia, idComune from centriSportivi where deleted = 0 "
                                  "order by id")) ||
      slot.rs().fine())
    return std::nullopt;
  const RisultatoSQL& rs = slot.rs();
  return std::array{rs.intero(QStringLiteral("idRegione")), rs.intero(QStringLiteral("idProvincia")),
                    rs.intero(QStringLiteral("idComune"))};
}

// A sentence a line: the box wraps each at its own width, and a break
// inside one would leave its words on short lines ("nati lo / stesso").
bool SchedaCollaboratore::offriCodice(const QString& codice, const QString& digitato) {
  const QStringList righe = {
      QStringLiteral("Il codice fiscale calcolato è: ") + codice,
      QString(),
      QStringLiteral("Il numero generato corrisponde alle regole del D.M. del 12.3.1974."),
      QStringLiteral("Non si può avere l'assoluta certezza dell'esattezza del codice perché nel raro caso in cui il "
                     "sistema genera due codici identici (caso di due persone con nome e cognome molto simili, nati "
                     "lo stesso giorno, nello stesso comune), il Ministero delle Finanze provvede alla sostituzione "
                     "di uno dei numeri con una lettera progressiva."),
      QString(),
      QStringLiteral("Vuoi utilizzare questo codice fiscale?")};
  // True only when accepting would overwrite a different code already typed. The typed text is
  // trimmed but its case is kept, so the same code in small letters counts as different. The flag
  // goes to domanda in the place where lascia passes true.
  const bool sostituisce = !digitato.trimmed().isEmpty() && digitato.trimmed() != codice;
  return c_.interazione.domanda(righe.join(QStringLiteral("\r\n")), titoloAttenzione, Icona::informazione,
                                sostituisce);
}

EsitoAzione<> SchedaCollaboratore::salvaCompensoExtra(int anno, const QString& importo, const QString& giorno,
                                                      const QString& nome, const QString& cognome) {
  if (solaLettura) return rifiuto(c_, testoSchedaSolaLettura, {}, titoloAttenzione, Icona::informazione);
  const Money valore = importoOZero(importo);
  // Nothing typed means nothing to store, so this ends without a message. An amount of 0 with a
  // date does go on, and replaces the year's figure with 0.
  if (giorno.trimmed().isEmpty() && valore == Money()) return Rifiuto{};
  const QDate data = leggiDataTesto(giorno);
  if (!data.isValid())
    return avvisa(c_, QStringLiteral("La data di aggiornamento compenso extra non è valida!"),
                  QStringLiteral("tLastUPDextra"));
  // The blank entry of the year list: a figure of no year would count
  // toward no threshold.
  if (anno <= 0) return avvisa(c_, QStringLiteral("Specificare l'anno del compenso extra!"), QStringLiteral("cAnni"));
  Transazione t(c_.db);
  // Deleting before inserting leaves one row per collaborator and year, whether or not there was
  // one before. The total is recalculated inside the same transaction, after the insert, so the
  // new figure and the total that includes it are stored together or not at all.
  const bool ok =
      t.attiva() &&
      c_.db.strSQL3.esegui(QStringLiteral("delete from compensiExtra where idDip = ? and anno = ?"), {idDip, anno}) &&
      c_.db.strSQL3.esegui(QStringLiteral("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (?, ?, ?, ?)"),
                           {idDip, anno, valore.valoreSQL(), valoreData(data)}) &&
      CompensiCollaboratore(c_.db, c_.impostazioni, c_.orologio).salvaTotaleCompensi(idDip) &&
      scriviLog(c_, 3, QStringLiteral("Modificato compenso extra del collaboratore ") + chi(nome, cognome, idDip),
               QStringLiteral("!")) &&
      t.conferma();
  if (!ok) return Rifiuto{};
  c_.sessione.aggiornaLista = true;
  return Fatto{};
}

// Goes step by step and sends only if each one succeeds: a phone number, a known credit above 0, a
// web id, then the message. It returns true only when the service has answered OK.
bool SchedaCollaboratore::inviaCredenzialiSMS(const QString& recapito, const std::function<void()>& acquista) {
  if (recapito.trimmed().isEmpty()) {
    avvisa(c_, QStringLiteral("Per poter inviare un SMS al collaboratore è necessario inserire un telefono cellulare e "
                              "memorizzare l'anagrafica."));
    return false;
  }
  // A credit that could not be read is unknown: the user hears why, and is
  // offered no purchase.
  const Esito<qint64> credito = web_.creditoResiduoSMS();
  if (!credito) {
    avvisa(c_, credito.motivo() + QStringLiteral("\r\nNon è stato possibile leggere il credito SMS: il messaggio non è "
                                                 "stato inviato."));
    return false;
  }
  if (*credito <= 0) {
    // A purchase is offered only where there is one to offer.
    const QString senzaCredito =
        QStringLiteral("Siamo spiacenti, ma non hai credito a sufficienza per inviare il messaggio tramite SMS.");
    if (!AcquistoSMS(c_).offerto())
      avvisa(c_, senzaCredito);
    else if (c_.interazione.domanda(senzaCredito + QStringLiteral("\r\nVuoi acquistarli ora?"), titoloAttenzione,
                                    Icona::errore))
      acquista();
    // False even after a purchase: the message is not sent on the strength of it, and the user has
    // to start the sending again.
    return false;
  }
  // The collaborator must exist on the web service before credentials can be sent, so he is
  // enabled first; without a positive web id the sending is not attempted.
  const qint64 idWeb = AbilitazioneWEB(c_.db, web_, c_.interazione).abilitaCollaboratoreWEB(idDip, false);
  if (idWeb <= 0 || web_.inviaSmsCredenziali(idWeb) != QLatin1String("OK")) return false;
  c_.interazione.messaggio(QStringLiteral("SMS inviato con successo!"), titoloProgramma, Icona::informazione);
  return true;
}

bool SchedaCollaboratore::inviaCredenzialiEmail(const QString& recapito) {
  if (recapito.trimmed().isEmpty()) {
    avvisa(c_, QStringLiteral("Per poter inviare una email al collaboratore è necessario inserire un indirizzo di posta "
                              "elettronica e memorizzare l'anagrafica."));
    return false;
  }
  // The same path as for the SMS, without the question of credit: web id first, then the sending,
  // and true only on an OK.
  const qint64 idWeb = AbilitazioneWEB(c_.db, web_, c_.interazione).abilitaCollaboratoreWEB(idDip, false);
  if (idWeb <= 0 || web_.inviaEmailCredenziali(idWeb) != QLatin1String("OK")) return false;
  c_.interazione.messaggio(QStringLiteral("Email inviata con successo!"), titoloProgramma, Icona::informazione);
  return true;
}

// The name is compared in capitals, so the entry is left out however the table writes it; the
// condition has no placeholder and therefore no values.
Filtro SchedaCollaboratore::regioni() { return {QStringLiteral("upper(nome) <> 'BOLZANO'"), {}}; }

Filtro SchedaCollaboratore::dellaRegione(qint64 idRegione) { return {QStringLiteral("RegionID = ?"), {idRegione}}; }

Filtro SchedaCollaboratore::conId(qint64 id) { return {QStringLiteral("id = ?"), {id}}; }

}  // namespace brivanto
