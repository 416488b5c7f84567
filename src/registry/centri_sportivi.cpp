/*
 * Loads, checks, saves and deletes sports centres, and passes a modified centre on to the web
 * attendance service. carica sets idCentroCorrente and idPresenze, on which salva relies: an id
 * above 0 leads to salvaModifica, any other to salvaNuovo. salva first cleans and completes its
 * own copy of the fields, and the checks and both writes work on that copy. The local row is
 * written before the centre is sent, so a service that does not answer cannot hold up the saved
 * data. A completed save or deletion puts idCentroCorrente back to 0, and carica must run before
 * another stored centre is edited.
 */
#include "centri_sportivi.h"

#include "abilitazione_web.h"
#include "ambiente_dati.h"
#include "date.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "orologio.h"
#include "permessi.h"
#include "presenze_web.h"
#include "sessione.h"
#include "traccia.h"
#include "verifica_codice_fiscale.h"

namespace brivanto {

namespace {

const QString tabellaCentri = QStringLiteral("centriSportivi");

// The blank is added in any case, so a second representative left empty gives a single blank and
// not an empty text.
QString rappresentante(const QList<CampoSalvato>& campi, const QString& nome, const QString& cognome) {
  return testoCampo(campi, nome) + u' ' + testoCampo(campi, cognome);
}

// The centre's and its representatives' tax codes as the program keeps
// every tax code: without blanks, in capitals.
void normalizzaCodiciFiscali(QList<CampoSalvato>& campi) {
  for (const char* colonna : {"codfiscale", "cfRappresentante", "cfRappresentante2"}) {
    const QString nome = QString::fromLatin1(colonna);
    // A column without a value in campi is passed over, so that normalising does not add to the
    // save a code the form did not supply.
    if (valoreCampo(campi, nome).isValid()) impostaCampo(campi, nome, CodiceFiscale(testoCampo(campi, nome)).testo());
  }
}

// What the user reads after a modification of a centre registered on the
// web attendance service that the service did not take: saved here, not
// there, and why. `risposta` is empty when the service did not answer.
QString modificaNonInviata(const QString& risposta) {
  // The reason is everything from the third field of the reply on: "0|x|Nome errato" gives "Nome
  // errato". A reply with fewer fields has no reason, and the whole reply is shown instead.
  const QString motivo = risposta.section(u'|', 2).trimmed();
  const QString perche =
      risposta.isEmpty()
          ? QStringLiteral("il server non ha risposto (è occupato o non raggiungibile)")
          : QStringLiteral("il servizio ha risposto \"%1\"").arg(motivo.isEmpty() ? risposta.trimmed() : motivo);
  return QStringLiteral("Modifica effettuata!\r\n\r\nLe modifiche sono state salvate in Brivanto, ma non sono state "
                        "inviate al servizio delle presenze online: %1.\r\nVerranno inviate quando il centro sarà "
                        "salvato di nuovo: riprovare più tardi.")
      .arg(perche);
}

}  // namespace

QString CentriSportivi::avvisoDirettore() {
  return QStringLiteral("Specificando un direttore, le presenze online non potranno essere scaricate su Brivanto fino "
                        "a quando il direttore non effettuerà l'autorizzazione dei pagamenti dalla piattaforma "
                        "online.");
}

// The checks of a save, in their order: the first that fails is told and
// gives the column whose field takes the focus.
std::optional<Rifiuto> CentriSportivi::controlla(const QList<CampoSalvato>& campi) const {
  // One row of the table of checks: the column to focus, whether the check failed, and what the
  // user is told.
  struct Controllo {
    const char* colonna;
    bool fallito;
    const char* messaggio;
    bool attenzione;  // error icon and title, or a plain message
  };
  const auto vuoto = [&campi](const char* colonna) { return testoCampo(campi, QLatin1String(colonna)).isEmpty(); };
  // An id of 0 or -1 counts as nothing chosen, and so does a value that is no number, which
  // toLongLong turns into 0.
  const auto nessuno = [&campi](const char* colonna) {
    return valoreCampo(campi, QLatin1String(colonna)).toLongLong() <= 0;
  };
  // This code is optional: an empty one passes, while one of 1 to 15 characters is refused as
  // incomplete.
  const QString cfRappresentante = testoCampo(campi, QStringLiteral("cfRappresentante"));
  // Every condition is worked out while the table is built, so none may depend on an earlier row
  // having passed. The order of the rows is the order in which the user meets the messages. A
  // missing surname is caught by the Rappr_nome row, and the focus goes to the name.
  const Controllo controlli[] = {
      {"NomeCentro", vuoto("NomeCentro"), "E' necessario specificare il nome del Centro", true},
      {"Sigla", vuoto("Sigla"),
       "E' necessario specificare una sigla abbreviata che verrà utilizzata all'interno di Brivanto per identificare "
       "velocemente il Centro Sportivo",
       true},
      {"ragionesociale", vuoto("ragionesociale"), "E' necessario specificare la ragione sociale completa", true},
      {"codfiscale", vuoto("codfiscale"), "Campo CODICE FISCALE obbligatorio!", false},
      {"IDregione", nessuno("IDregione"), "Campo REGIONE obbligatorio!", false},
      {"IDprovincia", nessuno("IDprovincia"), "Campo PROVINCIA obbligatorio!", false},
      {"IDcomune", nessuno("IDcomune"), "Campo COMUNE obbligatorio!", false},
      {"email", !emailValida(testoCampo(campi, QStringLiteral("email"))), "Campo EMAIL non valido!", false},
      {"Rappr_nome", vuoto("Rappr_nome") || vuoto("Rappr_cognome"), "Indicare il rappresentante legale!", true},
      {"cfRappresentante", !cfRappresentante.isEmpty() && cfRappresentante.size() < 16,
       "Il campo del codice fiscale del legale rappresentante è incompleto!", true},
      {"formaGiuridica", vuoto("formaGiuridica"), "Indicare la forma giuridica", true},
  };
  for (const Controllo& k : controlli) {
    if (!k.fallito) continue;
    const QString messaggio = QString::fromUtf8(k.messaggio);
    const QString colonna = QString::fromLatin1(k.colonna);
    return k.attenzione ? avvisa(c_, messaggio, colonna) : dici(c_, messaggio, colonna);
  }
  return std::nullopt;
}

// The id becomes current even when no row is found, and idPresenze is then 0. salva reads that 0
// as a centre not yet on the web service.
std::optional<RisultatoSQL> CentriSportivi::carica(qint64 id) {
  idCentroCorrente = id;
  const auto riga = leggiRiga(c_, tabellaCentri, id);
  idPresenze = riga ? riga->intero(QStringLiteral("idPresenze")) : 0;
  return riga;
}

// campi is taken by value because the steps below remove, rewrite and add columns; the caller's
// list stays as it was.
EsitoAzione<> CentriSportivi::salva(QList<CampoSalvato> campi) {
  // Reset before the first possible refusal, so the caller does not read the outcome of an earlier
  // save.
  direttoreTolto = false;
  if (!abilitato(1, c_.impostazioni, c_.sessione))
    return dici(c_, QStringLiteral("L'utente [") + c_.sessione.nomeUtente +
                        QStringLiteral("] non è autorizzato ad effettuare modifiche. Contattare l'amministratore del "
                                       "Centro Sportivo per essere abilitato."));
  aggiornaLista = true;
  // Stays 0 unless salvaNuovo stores a row, so after a modification or a refusal there is no new
  // id to pick up.
  idInserito = 0;
  // The centre's web id is this class's own, as loaded and as the service
  // answers: a field of that name, stale or blank, is never written.
  campi.removeIf([](const CampoSalvato& k) { return k.colonna.compare(u"idPresenze", Qt::CaseInsensitive) == 0; });
  // Must come before controlla, which measures the length of a code, and before salvaNuovo, which
  // looks for the same code among the stored centres.
  normalizzaCodiciFiscali(campi);
  if (auto rifiutato = controlla(campi)) return *std::move(rifiutato);
  // A director must be known to the web attendance service.
  const qint64 direttore = valoreCampo(campi, QStringLiteral("idDirettore")).toLongLong();
  c_.interazione.cursoreAttesa(true);
  AbilitazioneWEB abilitazione(c_.db, web_, c_.interazione);
  // The result is 0 both when no director is chosen and when the chosen one could not be enabled;
  // direttoreTolto keeps the two cases apart.
  const qint64 direttoreWeb = direttore > 0 ? abilitazione.abilitaCollaboratoreWEB(direttore, false) : 0;
  c_.interazione.cursoreAttesa(false);
  // The save goes on without the director and is not refused. A chosen director 12 who gets 0 here
  // is stored as -1 with direttoreTolto true; with none chosen the column is also -1, but the flag
  // stays false.
  if (direttoreWeb == 0) {
    direttoreTolto = direttore > 0;
    impostaCampo(campi, QStringLiteral("idDirettore"), -1);
  }
  // Built from the single name fields after the checks, so the joined columns agree with what is
  // being saved.
  impostaCampo(campi, QStringLiteral("rappLegale"), rappresentante(campi, "Rappr_nome", "Rappr_cognome"));
  impostaCampo(campi, QStringLiteral("rappLegale2"), rappresentante(campi, "Rappr_nome2", "Rappr_cognome2"));
  EsitoAzione<> e = idCentroCorrente > 0 ? salvaModifica(campi) : salvaNuovo(campi);
  if (!e) return e;
  // salvaNuovo reports its id in idInserito and leaves idCentroCorrente alone, so this test still
  // tells a modification from an insertion.
  if (idCentroCorrente > 0) {
    // The web attendance service learns the new name and director; what it
    // did not take is told with the saving, once.
    const QString risposta =
        web_.insCentroWEB(testoCampo(campi, QStringLiteral("NomeCentro")), testoCampo(campi, QStringLiteral("codfiscale")),
                          idCentroCorrente, true, idPresenze, direttoreWeb, false);
    const qint64 idWeb = idDaRisposta(risposta);
    // Only an id above 0 is stored, so a failed answer does not wipe the one the row already has.
    // The member idPresenze keeps the value from before the call, which the choice of message
    // below depends on.
    if (idWeb > 0)
      c_.db.strSQL3.esegui(QStringLiteral("update centriSportivi set idPresenze = ? where id = ?"),
                           {idWeb, idCentroCorrente});
    // A centre not yet on the service is registered when the service first
    // needs it: not reaching it now is nothing to tell.
    const bool inviata = idWeb > 0 || idPresenze <= 0;
    // With idPresenze 40 and no id in the answer the user gets the warning and the reason. With
    // idPresenze 0 the same answer gives the plain confirmation.
    c_.interazione.messaggio(inviata ? QStringLiteral("Modifica effettuata!") : modificaNonInviata(risposta),
                             QStringLiteral("Modifica Centro"), inviata ? Icona::informazione : Icona::avviso);
  } else {
    c_.interazione.messaggio(QStringLiteral("Inserimento effettuato!"), QStringLiteral("Inserimento Centro"),
                             Icona::informazione);
  }
  // Cleared last, because the update of the web id and the choice of message above still need it.
  // A refused save returns earlier and keeps the centre current.
  idCentroCorrente = 0;
  return e;
}

// An empty refusal means that the write failed, and salva then returns before calling the service.
// The log line follows the update and its result does not change the outcome.
EsitoAzione<> CentriSportivi::salvaModifica(QList<CampoSalvato>& campi) {
  if (!scrivi(c_, istruzioneUpdate(c_.db.connessione(), tabellaCentri, campi, QStringLiteral("id"), idCentroCorrente)))
    return Rifiuto{};
  scriviLog(c_, 1,
           QStringLiteral("Modificata anagrafica centro sportivo ") + testoCampo(campi, QStringLiteral("NomeCentro")) +
               QStringLiteral(" [id: %1] ").arg(idCentroCorrente),
           QStringLiteral("!"));
  return Fatto{};
}

EsitoAzione<> CentriSportivi::salvaNuovo(QList<CampoSalvato>& campi) {
  const QString codice = testoCampo(campi, QStringLiteral("codfiscale"));
  QuerySlot& slot = c_.db.strSQL2;
  // Deleted centres are left out, so their tax code can be used again. The column goes through
  // codiceFiscaleSQL and is not compared bare, because salva has already normalised the code it is
  // matched with.
  const bool doppio = slot.esegui(QStringLiteral("select id from centriSportivi where deleted = 0 and ") +
                                      codiceFiscaleSQL(QStringLiteral("codfiscale")) + QStringLiteral(" = ?"),
                                  {codice}) &&
                      !slot.rs().fine();
  slot.rs().chiudi();
  if (doppio)
    return avvisa(c_,
                  QStringLiteral("Esiste già un centro sportivo con quel codice fiscale. Aggiungere una nuova sede dal "
                                 "menu Archivi per gestire un altro impianto con lo stesso codice fiscale!"),
                  QStringLiteral("codfiscale"));
  // Asked after the search for duplicates, so the user does not confirm a centre that would then
  // be refused.
  if (!c_.interazione.domanda(QStringLiteral("Confermi l'inserimento di questo Centro?"), QStringLiteral("Conferma"),
                              Icona::domanda))
    return Rifiuto{};
  if (!scrivi(c_, istruzioneInsert(c_.db.connessione(), tabellaCentri, campi))) return Rifiuto{};
  // Read straight after the insert and before scriviLog, so that no other write comes between the
  // new row and its id.
  idInserito = c_.db.ultimoID(tabellaCentri);
  scriviLog(c_, 1, QStringLiteral("Inserito nuovo centro sportivo ") + testoCampo(campi, QStringLiteral("NomeCentro")),
           QStringLiteral("+"));
  return Fatto{};
}

// Works on idCentroCorrente, so carica must have run; nomeCentro serves only for the log line.
EsitoAzione<> CentriSportivi::elimina(const QString& nomeCentro) {
  if (!abilitato(1, c_.impostazioni, c_.sessione)) return dici(c_, testoNonAutorizzatoModifiche);
  if (idCentroCorrente <= 0) return Rifiuto{};
  // The second question appears only after a yes to the first, and a no to either leaves
  // everything as it is.
  if (!chiedi(c_,
              QStringLiteral("Attraverso questa operazione verranno eliminate anche TUTTE le ricevute \n\re i "
                             "contratti relativi a questo centro sportivo. Si è sicuri di volerlo eliminare?"),
              titoloAttenzione) ||
      !chiedi(c_, QStringLiteral("Confermi l'eliminazione definitiva?"), titoloAttenzione))
    return Rifiuto{};
  c_.interazione.cursoreAttesa(true);
  // This centre's rows only, children first, all or nothing. The receipts
  // and contracts still live take this moment; those retired before keep
  // theirs, which tells a repair what went together.
  const QString quando = adesso(c_.orologio);
  // Each of these selects holds one mark for the centre's id, so a statement that embeds one must
  // list its values in the order of the marks: first quando, where it is used, then the id. They
  // do not look at deleted, so rows still live under a contract retired earlier are reached too.
  const QString contratti = QStringLiteral("(select id from contratti where idCentro = ?)");
  const QString righe = QStringLiteral("(select id from qualContr where idContratto in ") + contratti + u')';
  // The rows below are found through contratti and qualContr, and the centre itself comes last.
  // None is physically removed: each statement only sets deleted, with dataDEL for receipts and
  // contracts.
  const QList<std::pair<QString, QVariantList>> istruzioni = {
      {QStringLiteral("update ricevute set deleted = 1, dataDEL = ? where deleted = 0 and idContratto in ") + contratti,
       {quando, idCentroCorrente}},
      {QStringLiteral("update qualContr set deleted = 1 where idContratto in ") + contratti, {idCentroCorrente}},
      {QStringLiteral("update qualRic set deleted = 1 where idQualContr in ") + righe, {idCentroCorrente}},
      {QStringLiteral("update presenze set deleted = 1 where idCentro = ?"), {idCentroCorrente}},
      {QStringLiteral("update contratti set deleted = 1, dataDEL = ? where idCentro = ? and deleted = 0"),
       {quando, idCentroCorrente}},
      {QStringLiteral("update centriSportivi set deleted = 1 where id = ?"), {idCentroCorrente}},
  };
  bool ok = false;
  {
    // The inner block ends the transaction object before the log line and the message, while ok
    // lives on outside to carry the outcome.
    Transazione t(c_.db);
    ok = t.attiva();
    // After the first failure ok stays false, so the remaining statements are skipped and conferma
    // is not called.
    for (const auto& [sql, valori] : istruzioni)
      ok = ok && c_.db.strSQL3.esegui(sql, valori);
    ok = ok && t.conferma();
  }
  c_.interazione.cursoreAttesa(false);
  // On failure the centre stays current and aggiornaLista is not raised, so the user can try
  // again.
  if (!ok) return Rifiuto{};
  // Written once the transaction has been confirmed, so the log names only deletions that took
  // place. It needs the id, which is cleared just after.
  scriviLog(c_, 1,
           QStringLiteral("Eliminato Centro Sportivo ") + nomeCentro +
               QStringLiteral(" [id: %1] e relativi contratti e ricevute").arg(idCentroCorrente),
           QStringLiteral("-"));
  idCentroCorrente = 0;
  aggiornaLista = true;
  c_.interazione.messaggio(QStringLiteral("Centro sportivo eliminato!"), titoloProgramma, Icona::informazione);
  return Fatto{};
}

}  // namespace brivanto
