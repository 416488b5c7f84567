// The collaborator card without its window: the save's checks in order,
// insert and update with their log lines, the web notification, the
// deletion with everything of the collaborator, the birthplace code, the
// compensation from other payers and the web credentials.
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "impostazioni.h"
#include "presenze_web.h"
#include "rifiuto_prova.h"
#include "scheda_collaboratore.h"
#include "servizio_presenze_finto.h"

using namespace brivanto;

namespace {

// Four rows of the check table expect this same text, whether the length or the check digits are
// at fault, so it is written once.
const char* const ibanNonValido =
    "Campo IBAN non valido: il paese, la lunghezza o le cifre di controllo non corrispondono!";

// The clock stands at 14 December 2026, 9:00, which fixes the stored timestamps and the years the
// deletion rule looks at. Member order matters: the fake service must exist before web takes its
// address, and web before the card that is built on it.
struct Scheda : test::DatiAperti {
  Scheda() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 0))) {
    // User 1 and workstation 7 come back in the saved row, in idUtente and bloccato, so a test can
    // tell them from defaults.
    c.sessione.idUtenteCorrente = 1;
    c.sessione.idPostazione = 7;
  }
  // Gives the text of the latest entry, be it a message or a question, and an empty string while
  // there is none, so a test may ask before anything was said.
  QString ultimo() { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
  test::ServizioPresenzeFinto servizio;
  // Both addresses lead to the same fake. The second is the SMS gateway's, which the credit test
  // further down points elsewhere on its own.
  PresenzeWEB web{c.http, c.interazione, {servizio.base(), servizio.base(), "chiave", "LIC"}};
  SchedaCollaboratore scheda{c.contesto(), web};
};

// A card that passes the whole of controlla. The tests start from it and spoil one field, so a
// refusal can come from that field alone; a new mandatory field has to be filled in here too, or
// the later rows fail on it.
DatiAnagrafica completi() {
  DatiAnagrafica d;
  d.sesso = "M";
  d.dnascita = "01/01/1980";
  d.lnascita = "Roma";
  d.nome = "Mario";
  d.cognome = "Rossi";
  // One is enough for the three lists: the check refuses -1 and, for the municipality, 0 as well.
  d.idRegione = d.idProvincia = d.idComune = 1;
  d.iban = "IT60X0542811101000000123456";
  d.pagamPref = "Bonifico bancario";
  d.indirizzo = "Via Roma 1";
  d.cap = "00100";
  d.codFiscale = "RSSMRA80A01H501U";
  d.email = "mario@esempio.it";
  return d;
}

// The column and value pairs as the card hands them to salva. The tax code is a parameter because
// a change of it is what the web service must hear about.
QList<CampoSalvato> campi(const QString& codice = "RSSMRA80A01H501U") {
  return {{"nome", "Mario"}, {"cognome", "Rossi"}, {"sesso", "M"}, {"codFiscale", codice}, {"email", "mario@esempio.it"}};
}

}  // namespace

// Goes through the refusals one field at a time, then the edges that pass, and last the two
// conditions that stop the check whatever the fields hold.
TEST(SchedaCollaboratore, IControlliDelSalvataggioNelLoroOrdine) {
  Scheda f;
  // A code stored as an older release kept it, in small letters and with
  // blanks, is the same code.
  f.esegui("insert into dipendenti (codFiscale, deleted) values ('BNCGFR75H09F205X', 0), ('VRDNNA90T45L219Z', 1), "
           "(' gllpla85 c41f205y', 0)");
  // A row gives the change, the start of the message and the field that takes the focus. Of the
  // four bad IBANs, the first two are a character short (26 for Italy's 27, 21 for Germany's 22)
  // and the third has check digits 61 where 60 is right. The fourth gives remainder 1 modulo 97
  // and would pass that sum, but its check digits 99 lie outside the range 02 to 98. A birth date
  // equal to the fixture's own day is refused as well.
  const struct {
    std::function<void(DatiAnagrafica&)> cambia;
    const char* messaggio;
    const char* focus;
  } casi[] = {
      {[](DatiAnagrafica& d) { d.sesso = ""; }, "E' necessario indicare il sesso!", "cSesso"},
      {[](DatiAnagrafica& d) { d.dnascita = "31/02/1980"; }, "La data di nascita indicata non è valida!", "tDnascita"},
      {[](DatiAnagrafica& d) { d.dnascita = "14/12/2026"; }, "La data di nascita non può essere successiva alla data odierna", "tDnascita"},
      {[](DatiAnagrafica& d) { d.dnascita = "01/01/1920"; }, "La data di nascita non è corretta!", "tDnascita"},
      {[](DatiAnagrafica& d) { d.lnascita = " "; }, "E' necessario indicare il comune o lo stato estero di nascita!", "cRegNascita"},
      {[](DatiAnagrafica& d) { d.nome = ""; }, "E' necessario indicare il nome!", "tNome"},
      {[](DatiAnagrafica& d) { d.cognome = ""; }, "E' necessario indicare il cognome!", "tCognome"},
      {[](DatiAnagrafica& d) { d.idRegione = -1; }, "Campo REGIONE obbligatorio!", "cRegioni"},
      {[](DatiAnagrafica& d) { d.idProvincia = -1; }, "Campo PROVINCIA obbligatorio!", "cProvince"},
      {[](DatiAnagrafica& d) { d.idComune = 0; }, "Campo COMUNE obbligatorio!", "cComuni"},
      {[](DatiAnagrafica& d) { d.estero = true; }, "Campo STATO ESTERO obbligatorio!", "tcitta"},
      {[](DatiAnagrafica& d) { d.iban = "IT60X054281110100000012345"; }, ibanNonValido, "tIBAN"},
      {[](DatiAnagrafica& d) { d.iban = "DE8937040044053201300"; }, ibanNonValido, "tIBAN"},
      {[](DatiAnagrafica& d) { d.iban = "IT61X0542811101000000123456"; }, ibanNonValido, "tIBAN"},
      {[](DatiAnagrafica& d) { d.iban = "IT99X0542811101000000000049"; }, ibanNonValido, "tIBAN"},
      {[](DatiAnagrafica& d) { d.iban = ""; }, "Campo IBAN necessario per la modalità di pagamento selezionata!", "tIBAN"},
      {[](DatiAnagrafica& d) { d.indirizzo = ""; }, "Campo INDIRIZZO obbligatorio!", "tIndirizzo"},
      {[](DatiAnagrafica& d) { d.cap = ""; }, "Campo CAP obbligatorio!", "tCAP"},
      {[](DatiAnagrafica& d) { d.codFiscale = "RSSMRA80A01H501"; }, "Campo CODICE FISCALE errato o mancante!", "tCodFiscale"},
      {[](DatiAnagrafica& d) { d.email = "mario@"; }, "Campo EMAIL non valido!", "tEmail"},
      {[](DatiAnagrafica& d) { d.codFiscale = "BNCGFR75H09F205X"; }, "Esiste già un collaboratore con questo codice fiscale.", "tCodFiscale"},
      {[](DatiAnagrafica& d) { d.codFiscale = "GLLPLA85C41F205Y"; }, "Esiste già un collaboratore con questo codice fiscale.", "tCodFiscale"},
  };
  for (const auto& caso : casi) {
    DatiAnagrafica d = completi();
    caso.cambia(d);
    // Without this, a case that says nothing would be compared with the message of the row before,
    // and the IBAN rows share theirs.
    f.c.interazione.voci.clear();
    // The helper tells three outcomes apart: no value when the card passes, an empty string for a
    // refusal tied to no field, otherwise the name of the field.
    EXPECT_EQ(test::focusRifiuto(f.scheda.controlla(d)), std::optional<QString>(caso.focus)) << caso.messaggio;
    // The start is compared, so a message may go on with further advice.
    EXPECT_TRUE(f.ultimo().startsWith(QString::fromUtf8(caso.messaggio))) << f.ultimo().toStdString();
  }
  // What passes: 02/01/1920, a German IBAN of 22, cash without IBAN, a
  // deleted collaborator's tax code.
  DatiAnagrafica d = completi();
  // One day after the refused 01/01/1920, so the two together pin the lower limit.
  d.dnascita = "02/01/1920";
  d.iban = "DE89370400440532013000";
  EXPECT_EQ(test::focusRifiuto(f.scheda.controlla(d)), std::nullopt);
  // A blank IBAN was refused above with a bank transfer. Here the payment is in cash, so the same
  // blank must pass; the date set before stays in place.
  d.iban = "";
  d.pagamPref = "Contanti";
  // This code is in the table on a row with deleted = 1, so the search for duplicates has to leave
  // such rows out.
  d.codFiscale = "VRDNNA90T45L219Z";
  EXPECT_EQ(test::focusRifiuto(f.scheda.controlla(d)), std::nullopt);

  // Without right 3, and on a card another PC holds, nothing is checked.
  f.c.impostazioni.loginRichiesto = true;
  // The third character is the 0 that takes right 3 away. The login must be required for the
  // rights to count, hence the setting just before.
  f.c.sessione.funzioniUtente = "110111111111110";
  // The card passed a moment ago, so this refusal comes from the missing right. The focus is empty
  // because no field is to blame.
  EXPECT_EQ(test::focusRifiuto(f.scheda.controlla(d)), std::optional<QString>(""));
  EXPECT_TRUE(f.ultimo().startsWith("L'utente non è autorizzato ad effettuare modifiche."));
  // Put back first, or the missing right would answer in place of the read-only card.
  f.c.impostazioni.loginRichiesto = false;
  f.scheda.solaLettura = true;
  EXPECT_EQ(test::focusRifiuto(f.scheda.controlla(d)), std::optional<QString>(""));
  EXPECT_TRUE(f.ultimo().startsWith("La scheda anagrafica è attualmente aperta da un altro utente"));
}

// Follows one card through three saves: an insert, an update of someone who is not on the web, and
// an update with a new tax code of someone who is. Each step relies on the row and the id left by
// the one before.
TEST(SchedaCollaboratore, InserimentoEModificaConLogECodiceFiscaleSulWeb) {
  Scheda f;
  ASSERT_TRUE(f.scheda.salva(campi(), "Mario", "Rossi"));
  // The insert leaves its id in the card, and that id is what turns the next salva into an update.
  const qint64 id = f.scheda.idDip;
  ASSERT_GT(id, 0);
  // Besides the given fields the save adds the user, the time and the workstation: the new card is
  // at once marked as held by PC 7.
  EXPECT_EQ(f.righe("select nome || '|' || codFiscale || '|' || idUtente || '|' || dataINS || '|' || bloccato from "
                    "dipendenti"),
            "Mario|RSSMRA80A01H501U|1|2026-12-14 09:00:00|7");
  // The whole log is read, so a second line from the same insert would show up here.
  EXPECT_EQ(f.righe("select sezione || '|' || tipoOperazione || '|' || descrizione from logOperazioni"),
            QString("Collaboratori|+|Inserito nuovo collaboratore Mario Rossi [id: %1]").arg(id));
  EXPECT_TRUE(f.c.sessione.aggiornaLista);
  // A new collaborator is not announced to the service by being saved.
  EXPECT_TRUE(f.servizio.richieste.isEmpty());

  // Not on the web: an update does not call the service.
  ASSERT_TRUE(f.scheda.carica(id));
  // The card remembers the tax code as it was opened; after the web save further down it must hold
  // the new one.
  EXPECT_EQ(f.scheda.codFiscaleAperto(), "RSSMRA80A01H501U");
  ASSERT_TRUE(f.scheda.salva(campi(), "Mario", "Rossi"));
  EXPECT_EQ(f.ultimo(), "Modifiche effettuate!");
  EXPECT_TRUE(f.servizio.richieste.isEmpty());

  // On the web with a new tax code: the service hears of it once, then gets
  // the data again; the secretary reads the new credentials.
  f.esegui("update dipendenti set idPresenze = 55, OkWeb = 1 where id = ?", {id});
  f.c.impostazioni.opzPasswordWEB = "provvisoria";
  // Only the last letter of the code differs from the previous save, U before and X now.
  ASSERT_TRUE(f.scheda.salva(campi("RSSMRA80A01H501X"), "Mario", "Rossi"));
  QStringList pagine;
  for (const auto& r : f.servizio.richieste) pagine << r.percorso;
  // The order counts: the code is changed on the service first, then the data are sent under the
  // new one.
  EXPECT_EQ(pagine, QStringList({"/changeCF.php", "/insUtente.php"}));
  EXPECT_EQ(f.scheda.codFiscaleAperto(), "RSSMRA80A01H501X");
  const auto* credenziali = f.c.interazione.voce("'provvisoria' come password");
  // The search gives a null pointer when no entry holds the text, so the test must stop here
  // before reading the title.
  ASSERT_TRUE(credenziali);
  EXPECT_EQ(credenziali->titolo, "Presenze online") << "news, not a warning";
  // The two updates have left one '!' line apiece; the insert's line has '+' and is not counted.
  EXPECT_EQ(f.righe("select count(*) from logOperazioni where tipoOperazione = '!'"), "2");
}

// Tries both paths of salva with a write that cannot succeed: an insert by way of an unknown
// column, an update by way of a refusal set on the table.
TEST(SchedaCollaboratore, UnSalvataggioFallitoNonVieneAnnunciato) {
  Scheda f;
  // A column the table does not have: nothing written, no log, no message
  // of success.
  ASSERT_FALSE(f.scheda.salva(campi() + QList<CampoSalvato>{{"colonnaInesistente", 1}}, "Mario", "Rossi"));
  EXPECT_EQ(f.righe("select count(*) from dipendenti"), "0");
  EXPECT_EQ(f.righe("select count(*) from logOperazioni"), "0");
  // The card is still a new one. An id left here would make the next attempt update a row that
  // does not exist.
  EXPECT_LT(f.scheda.idDip, 1);
  // An update refused by the database leaves the row and the log as they were.
  f.esegui("insert into dipendenti (id, nome, cognome) values (5, 'Anna', 'Neri')");
  // Refuses updates alone and comes after the insert of the row, so what fails is the card's own
  // write.
  test::rifiutaScritture(f.c.db.connessione(), "dipendenti", "update");
  // Setting the id by hand is enough to send salva down the update path.
  f.scheda.idDip = 5;
  EXPECT_FALSE(f.scheda.salva(campi(), "Mario", "Rossi"));
  EXPECT_EQ(f.righe("select nome from dipendenti"), "Anna");
  EXPECT_EQ(f.righe("select count(*) from logOperazioni"), "0");
  // Every entry is searched, not just the last, because a success message followed by an error
  // would be wrong too.
  for (const auto& v : f.c.interazione.voci) EXPECT_NE(v.testo, "Modifiche effettuate!");
}

// Takes the same deletion through its obstacles in turn: director of a centre, head of a sector, a
// No to the second question, and then two Yes. Collaborator 2 has rows in the same tables and
// serves as the control that must stay untouched.
TEST(SchedaCollaboratore, EliminazioneConTuttoIlSuoERifiuti) {
  Scheda f;
  f.esegui("insert into dipendenti (id, nome, cognome, idPresenze, OkWeb, idSportRick) values "
           "(1, 'Mario', 'Rossi', 55, 1, 'SR9'), (2, 'Anna', 'Neri', 0, 0, NULL)");
  f.esegui("insert into contratti (id, idDip) values (10, 1), (20, 2)");
  // Two published lines, one of them never authorised for attendance.
  f.esegui("insert into qualContr (id, idContratto, idPresenze, okWeb) values (100, 10, 501, 1), (101, 10, 502, 0), "
           "(200, 20, 0, 0)");
  // These receipts have no payment date, so the rule on paid receipts does not stop the deletion.
  f.esegui("insert into ricevute (id, idDip, idContratto) values (1000, 1, 10), (2000, 2, 20)");
  f.esegui("insert into qualRic (idRicevuta) values (1000), (2000)");
  f.esegui("insert into presenze (idDip) values (1), (2)");
  f.esegui("insert into compensiExtra (idDip, anno) values (1, 2026)");
  f.esegui("insert into centriSportivi (id, ragionesociale, idDirettore, deleted) values (1, 'Polisportiva Nord', 1, 1)");
  f.scheda.idDip = 1;
  EXPECT_FALSE(f.scheda.elimina("Mario", "Rossi"));
  EXPECT_EQ(f.ultimo(), "Non è possibile eliminare questo nominativo perché risulta come Direttore per il centro sportivo "
                        "Polisportiva Nord") << "a deleted centre still counts";
  // The first obstacle has to go, or the next call would be refused for the centre again and never
  // reach the sector.
  f.esegui("update centriSportivi set idDirettore = -1");
  f.esegui("update qualContr set idResponsabile = 1 where id = 200");
  EXPECT_FALSE(f.scheda.elimina("Mario", "Rossi"));
  EXPECT_TRUE(f.ultimo().contains("Responsabile di settore"));
  f.esegui("update qualContr set idResponsabile = 0");
  // The answers are used in the order of the questions: Yes to the first, No to "Sei sicuro?". One
  // Yes must not delete anything.
  f.c.interazione.risposte = {true, false};
  EXPECT_FALSE(f.scheda.elimina("Mario", "Rossi"));
  EXPECT_EQ(f.ultimo(), "Sei sicuro?");
  // The default button is No, so pressing Enter without reading does not delete.
  EXPECT_TRUE(f.c.interazione.voci.last().noPredefinito);
  EXPECT_EQ(f.righe("select count(*) from dipendenti where deleted = 1"), "0");

  f.c.interazione.risposte = {true, true};
  ASSERT_TRUE(f.scheda.elimina("Mario", "Rossi"));
  EXPECT_EQ(f.ultimo(), "Collaboratore eliminato!");
  // Reads "1,0": the row of collaborator 1 is marked, that of collaborator 2 is not. The rows are
  // flagged and stay in the tables.
  for (const char* tabella : {"ricevute", "contratti", "presenze"})
    EXPECT_EQ(f.righe(QString("select deleted from %1 order by id").arg(tabella)), "1,0") << tabella;
  // Contract lines carry no collaborator in this data, so they are found through the contract: 100
  // and 101 belong to contract 10, while 200 stays.
  EXPECT_EQ(f.righe("select deleted from qualContr order by id"), "1,1,0");
  // Likewise through the receipt: the first row hangs on receipt 1000, the second on 2000.
  EXPECT_EQ(f.righe("select deleted from qualRic order by id"), "1,0");
  EXPECT_EQ(f.righe("select deleted from compensiExtra"), "1");
  // Joining a NULL would make the whole string NULL, so coalesce shows it as "-". The dash proves
  // that 'SR9' was emptied.
  EXPECT_EQ(f.righe("select deleted || '|' || OkWeb || '|' || idPresenze || '|' || coalesce(idSportRick, '-') || '|' || "
                    "dataDEL from dipendenti where id = 1"),
            "1|0|0|-|2026-12-14 09:00:00");
  // Every published line is withdrawn from the web and marked so.
  ASSERT_EQ(f.servizio.richieste.size(), 2);
  EXPECT_EQ(f.servizio.richieste[0].valori.queryItemValue("id"), "501");
  EXPECT_EQ(f.servizio.richieste[1].valori.queryItemValue("id"), "502");
  EXPECT_EQ(f.righe("select idPresenze || '|' || okWeb from qualContr where id in (100, 101) order by id"), "0|0,0|0");
  // A single line, although the deletion was tried four times: the three that did not go through
  // leave no trace in the log.
  EXPECT_EQ(f.righe("select descrizione from logOperazioni"), "Eliminato collaboratore Mario Rossi [id: 1]");
}

// Today is 14 December 2026: receipts paid in 2025 or 2026 are still due in
// a Certificazione Unica, those of 2024 no longer.
TEST(SchedaCollaboratore, NonSiEliminaChiHaRicevutePagateQuestAnnoOLAnnoScorso) {
  // The rows sit on the border between years: 1 January 2025 still blocks, 31 December 2024 no
  // longer does. The date in the message is the first of January two years after the payment, so
  // 2026 gives 2028 and 2025 gives 2027.
  const struct {
    const char* pagate;  // live receipts' payment dates
    const char* motivo;  // "" when the deletion goes ahead
  } casi[] = {
      {"2026-03-10", "ha delle ricevute pagate nel 2026, che servono per la Certificazione Unica dei compensi di "
                     "quell'anno. Sarà possibile eliminarlo dal 1° gennaio 2028."},
      {"2025-01-01", "ha delle ricevute pagate nel 2025, che servono per la Certificazione Unica dei compensi di "
                     "quell'anno. Sarà possibile eliminarlo dal 1° gennaio 2027."},
      {"2024-12-31", ""},
  };
  for (const auto& caso : casi) {
    // A fresh database for each case, since the same ids are inserted again and the last case
    // really deletes.
    Scheda f;
    f.esegui("insert into dipendenti (id, nome, cognome) values (1, 'Mario', 'Rossi')");
    f.esegui("insert into contratti (id, idDip) values (10, 1)");
    f.esegui("insert into ricevute (id, idDip, idContratto, dataPag) values (1000, 1, 10, ?)",
             {QString::fromLatin1(caso.pagate)});
    // A retired receipt of this year does not count.
    f.esegui("insert into ricevute (id, idDip, idContratto, dataPag, deleted) values (1001, 1, 10, '2026-06-30', 1)");
    f.scheda.idDip = 1;
    // Both answers are Yes, so a refusal can come from the receipts alone and not from an
    // unanswered question.
    f.c.interazione.risposte = {true, true};
    const bool eliminato = f.scheda.elimina("Mario", "Rossi");
    // A first character equal to the terminator means an empty reason, that is, a deletion
    // expected to succeed.
    EXPECT_EQ(eliminato, *caso.motivo == 0) << caso.pagate;
    if (eliminato) continue;
    EXPECT_EQ(f.ultimo(), QString::fromUtf8("Non è possibile eliminare questo nominativo perché ") +
                              QString::fromUtf8(caso.motivo))
        << caso.pagate;
    EXPECT_EQ(f.c.interazione.voci.size(), 1) << "refused before the questions";
    // Receipt 1001 was already retired, hence the 1; receipt 1000 and the collaborator are still
    // live.
    EXPECT_EQ(f.righe("select deleted from ricevute order by id") + "|" + f.righe("select deleted from dipendenti"),
              "0,1|0");
  }
}

// One table in the middle of the cascade refuses its update, and contracts and receipts must come
// out unmarked whichever is written first.
TEST(SchedaCollaboratore, UnaCascataFallitaNonTogliNulla) {
  Scheda f;
  f.esegui("insert into dipendenti (id, nome) values (1, 'Mario')");
  f.esegui("insert into contratti (id, idDip) values (10, 1)");
  f.esegui("insert into ricevute (id, idDip) values (1000, 1)");
  // Stops updates and not inserts, so the row that the deletion will stumble on can still be added
  // afterwards.
  test::rifiutaScritture(f.c.db.connessione(), "compensiExtra", "update");
  f.esegui("insert into compensiExtra (idDip, anno) values (1, 2026)");
  f.scheda.idDip = 1;
  f.c.interazione.risposte = {true, true};
  EXPECT_FALSE(f.scheda.elimina("Mario", "Rossi"));
  EXPECT_EQ(f.righe("select count(*) from ricevute where deleted = 1") + f.righe("select count(*) from contratti where deleted = 1"),
            "00");
  EXPECT_EQ(f.righe("select count(*) from logOperazioni"), "0");
}

// The deletion and its log line are one: a log the database refuses leaves
// the collaborator and everything of his, and nothing leaves the web.
TEST(SchedaCollaboratore, EliminazioneSenzaLaSuaRigaDiLogNonAvviene) {
  Scheda f;
  f.esegui("insert into dipendenti (id, nome, cognome) values (1, 'Mario', 'Rossi')");
  f.esegui("insert into contratti (id, idDip) values (10, 1)");
  // The line has an idPresenze, so there is something to withdraw; without it the empty request
  // list below would prove nothing.
  f.esegui("insert into qualContr (id, idContratto, idPresenze) values (100, 10, 501)");
  test::rifiutaScritture(f.c.db.connessione(), "logOperazioni", "insert");
  f.scheda.idDip = 1;
  f.c.interazione.risposte = {true, true};
  EXPECT_FALSE(f.scheda.elimina("Mario", "Rossi"));
  EXPECT_EQ(f.righe("select deleted from dipendenti") + f.righe("select deleted from contratti") +
                f.righe("select deleted from qualContr"),
            "000");
  // A call to the service cannot be rolled back with the database, so it has to wait until the
  // deletion and its log line are stored.
  EXPECT_TRUE(f.servizio.richieste.isEmpty());
  EXPECT_NE(f.ultimo(), "Collaboratore eliminato!");
}

// The place is given as abroad or not, an id and a name. The id is tried first and the name helps
// when the id leads to no code.
TEST(SchedaCollaboratore, CodiceDelLuogoDiNascita) {
  Scheda f;
  // Names of our own: the shipped catalogues are there too.
  f.esegui("insert into cities (id, nome, codice_catastale) values (90001, 'Sant''Angelo di Prova', 'I999'), "
           "(90002, 'Sant''Angelo di Prova', '-'), (90003, 'Senza codice', '')");
  f.esegui("insert into esteri (id, nome, codiceTer) values (90001, 'TERRA DI PROVA', 'Z990'), "
           "(90002, 'ISOLA DI PROVA', 'Z991'), (90003, 'ISOLA DI PROVA MINORE', 'Z992')");
  EXPECT_EQ(f.scheda.codiceLuogo({false, 90001, "Sant'Angelo di Prova"}), "I999");
  // Row 90002 holds "-", which is no code, so the trimmed name is looked up and finds I999 on row
  // 90001. The apostrophe in it would break a query put together as text.
  EXPECT_EQ(f.scheda.codiceLuogo({false, 90002, " Sant'Angelo di Prova "}), "I999") << "by name, bound";
  // A place that is found but has no code gives an empty string and no message, unlike a place not
  // found, which gives no value at all.
  EXPECT_EQ(f.scheda.codiceLuogo({false, 90003, "Senza codice"}), "");
  EXPECT_EQ(f.scheda.codiceLuogo({true, 90001, "TERRA DI PROVA"}), "Z990");
  // With no id the name decides, and small letters match the capitals of the table.
  EXPECT_EQ(f.scheda.codiceLuogo({true, -1, "terra di prova"}), "Z990");
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());
  // The text also begins "ISOLA DI PROVA MINORE". With two candidates no code is picked, since a
  // wrong one would make a right tax code look wrong.
  EXPECT_EQ(f.scheda.codiceLuogo({true, -1, "isola di prova"}), std::nullopt) << "two states match";
  EXPECT_EQ(f.ultimo(), "Comune/Paese estero non trovato. Non è possibile verificare automaticamente il codice fiscale.");
}

// The computed code is offered a sentence a line, which the box wraps at
// its own width: no break in mid-sentence.
TEST(SchedaCollaboratore, IlCodiceCalcolatoSiOffreAFrasiIntere) {
  Scheda f;
  // The answer is No, and offriCodice returns it as its own result.
  f.c.interazione.risposte = {false};
  EXPECT_FALSE(f.scheda.offriCodice("RSSMRA80A01H501U"));
  EXPECT_EQ(f.ultimo().split("\r\n"),
            QStringList({"Il codice fiscale calcolato è: RSSMRA80A01H501U", "",
                         "Il numero generato corrisponde alle regole del D.M. del 12.3.1974.",
                         "Non si può avere l'assoluta certezza dell'esattezza del codice perché nel raro caso in cui "
                         "il sistema genera due codici identici (caso di due persone con nome e cognome molto simili, "
                         "nati lo stesso giorno, nello stesso comune), il Ministero delle Finanze provvede alla "
                         "sostituzione di uno dei numeri con una lettera progressiva.",
                         "", "Vuoi utilizzare questo codice fiscale?"}));
  // Enter takes the code into a blank field or over the same one; over a
  // code typed otherwise (a homonym's, which no rule computes) it keeps it.
  for (const auto& [digitato, noPredefinito] :
       {std::pair{"", false}, {"RSSMRA80A01H501U", false}, {"RSSMRA80A01H5L1U", true}}) {
    f.c.interazione.voci.clear();
    // The result is left aside: what counts here is which button the question proposes.
    f.scheda.offriCodice("RSSMRA80A01H501U", digitato);
    EXPECT_EQ(f.c.interazione.voci.value(0).noPredefinito, noPredefinito) << digitato;
  }
}

// First three calls that must store nothing, then two for the same year that must share one row,
// then a text that is no number and a read-only card.
TEST(SchedaCollaboratore, CompensoExtraUnaRigaPerAnno) {
  Scheda f;
  f.esegui("insert into dipendenti (id, nome) values (1, 'Mario')");
  f.scheda.idDip = 1;
  // A nil amount without a date fails quietly: the result is false, but the user is told nothing.
  EXPECT_FALSE(f.scheda.salvaCompensoExtra(2024, "0,00", "", "Mario", "Rossi"));
  EXPECT_TRUE(f.c.interazione.voci.isEmpty()) << "nothing to save";
  const EsitoAzione<> data = f.scheda.salvaCompensoExtra(2024, "100", "31/13/2024", "Mario", "Rossi");
  EXPECT_FALSE(data);
  EXPECT_EQ(data.focus(), "tLastUPDextra");
  EXPECT_EQ(f.ultimo(), "La data di aggiornamento compenso extra non è valida!");
  // The blank entry of the year list stores nothing.
  const EsitoAzione<> anno = f.scheda.salvaCompensoExtra(0, "100", "20/06/2024", "Mario", "Rossi");
  EXPECT_FALSE(anno);
  EXPECT_EQ(anno.focus(), "cAnni");
  EXPECT_EQ(f.ultimo(), "Specificare l'anno del compenso extra!");
  // Two zeros put together: neither the amounts nor the log have a row after the refusals.
  EXPECT_EQ(f.righe("select count(*) from compensiExtra") + f.righe("select count(*) from logOperazioni"), "00");
  // The first round creates the row of 2024 with 1000, the second overwrites it with 1500.
  for (int volta = 0; volta < 2; ++volta)
    ASSERT_TRUE(f.scheda.salvaCompensoExtra(2024, volta ? "1.500,00" : "1000", "20/06/2024", "Mario", "Rossi"));
  // Amounts are stored in ten-thousandths, so 1.500,00 becomes 15000000, and the date typed as
  // 20/06/2024 is turned into 2024-06-20.
  EXPECT_EQ(f.righe("select anno || '|' || compenso || '|' || lastUPD from compensiExtra"),
            "2024|" + QString::number(Money::daEuro(1500).decimillesimi()) + "|2024-06-20");
  // Both saves use the same wording, the one that created the row included.
  EXPECT_EQ(f.righe("select count(*) from logOperazioni where descrizione like 'Modificato compenso extra%'"), "2");
  // Unlike the "0,00" with no date above, this one has a valid date and is stored, with the amount
  // read as zero.
  ASSERT_TRUE(f.scheda.salvaCompensoExtra(2026, "abc", "01/02/2026", "Mario", "Rossi"));
  EXPECT_EQ(f.righe("select compenso from compensiExtra where anno = 2026"), "0") << "not a number is zero";
  f.scheda.solaLettura = true;
  EXPECT_FALSE(f.scheda.salvaCompensoExtra(2024, "1", "01/01/2024", "Mario", "Rossi"));
  EXPECT_TRUE(f.ultimo().startsWith("La scheda anagrafica è attualmente aperta"));
}

// Blank addresses are refused first, then both ways of sending succeed, and last the credit runs
// out, with and without a way to buy more.
TEST(SchedaCollaboratore, CredenzialiWeb) {
  Scheda f;
  f.esegui("insert into dipendenti (id, nome, cognome, codFiscale, idPresenze, OkWeb) values "
           "(1, 'Mario', 'Rossi', 'RSSMRA80A01H501U', 0, 0)");
  f.scheda.idDip = 1;
  EXPECT_FALSE(f.scheda.inviaCredenzialiSMS(" ", [] {}));
  EXPECT_TRUE(f.ultimo().startsWith("Per poter inviare un SMS"));
  EXPECT_FALSE(f.scheda.inviaCredenzialiEmail(""));
  EXPECT_TRUE(f.ultimo().startsWith("Per poter inviare una email"));
  ASSERT_TRUE(f.scheda.inviaCredenzialiEmail("mario@esempio.it"));
  EXPECT_EQ(f.ultimo(), "Email inviata con successo!");
  ASSERT_TRUE(f.scheda.inviaCredenzialiSMS("333", [] {}));
  EXPECT_EQ(f.ultimo(), "SMS inviato con successo!");
  f.servizio.creditoSMS = 0;
  bool acquisto = false;
  f.c.interazione.risposte = {true};
  // The Yes runs the purchase callback, yet the result stays false because the message itself has
  // not been sent.
  EXPECT_FALSE(f.scheda.inviaCredenzialiSMS("333", [&] { acquisto = true; }));
  EXPECT_TRUE(acquisto);
  // Nowhere to pay: the card says there is no credit and offers nothing.
  f.c.impostazioni.opzPayPalAccount = "";
  f.c.interazione.voci.clear();
  acquisto = false;
  EXPECT_FALSE(f.scheda.inviaCredenzialiSMS("333", [&] { acquisto = true; }));
  EXPECT_FALSE(acquisto);
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  // The entry must be a plain message: a question would mean a purchase was still being offered.
  EXPECT_FALSE(f.c.interazione.voci[0].domanda);
  EXPECT_EQ(f.ultimo(), "Siamo spiacenti, ma non hai credito a sufficienza per inviare il messaggio tramite SMS.");
}

// A gateway that refuses, answers in a compression not asked for, answers
// "404 Not Found" with the body "404", a portal's page, or the error code
// "-1" with 200 OK: the credit is unknown, not nil, 404 nor -1. The card
// says why, offers no purchase and sends nothing.
TEST(SchedaCollaboratore, UnCreditoCheNonSiLeggeNonENulla) {
  Scheda f;
  f.esegui("insert into dipendenti (id, nome, cognome, idPresenze, OkWeb) values (1, 'Mario', 'Rossi', 50, 1)");
  // Besides the address that does not answer, four fakes spoil the reading of the credit, one in
  // each way.
  test::ServizioPresenzeFinto compresso, nonTrovato, portale, codiceErrore;
  compresso.guasto = test::ServizioPresenzeFinto::Guasto::compressa;
  nonTrovato.file["sendSMS/creditoResiduoSMS.php"] = "404";
  nonTrovato.statoFile["sendSMS/creditoResiduoSMS.php"] = 404;
  portale.file["sendSMS/creditoResiduoSMS.php"] = "<html><body>Accedi alla rete Wi-Fi</body></html>";
  codiceErrore.file["sendSMS/creditoResiduoSMS.php"] = "-1";
  const struct {
    QString indirizzo;
    const char* motivo;
  } casi[] = {
      {test::indirizzoSpento(), "Richiesta al gateway SMS non riuscita: "},
      {compresso.base(), "Richiesta al gateway SMS non riuscita: "},
      {nonTrovato.base(), "Il gateway SMS ha risposto con l'errore HTTP 404."},
      {portale.base(), "Il gateway SMS non ha indicato il credito: ha risposto \"<html><body>Accedi"},
      {codiceErrore.base(), "Il gateway SMS non ha indicato il credito: ha risposto \"-1\"."},
  };
  for (const auto& [indirizzo, motivo] : casi) {
    // The failing address takes the gateway's place alone, while the attendance service keeps
    // working. The card is built anew on this web object because f.scheda is tied to the fixture's
    // own.
    PresenzeWEB web{f.c.http, f.c.interazione, {f.servizio.base(), indirizzo, "chiave", "LIC"}};
    SchedaCollaboratore scheda{f.c.contesto(), web};
    scheda.idDip = 1;
    f.c.interazione.voci.clear();
    // A Yes stands ready, so if the card did offer a purchase the callback would run and the flag
    // would give it away.
    f.c.interazione.risposte = {true};
    bool acquisto = false;
    EXPECT_FALSE(scheda.inviaCredenzialiSMS("333", [&] { acquisto = true; }));
    EXPECT_FALSE(acquisto);
    ASSERT_EQ(f.c.interazione.voci.size(), 1);
    // The message has two parts: the reason, which differs from case to case, and a closing
    // sentence common to them.
    EXPECT_TRUE(f.ultimo().startsWith(motivo)) << f.ultimo().toStdString();
    EXPECT_TRUE(f.ultimo().endsWith("\r\nNon è stato possibile leggere il credito SMS: il messaggio non è stato "
                                    "inviato."));
    // The attendance service was reachable, so an empty list means the card stopped at the credit
    // and did not go on to it.
    EXPECT_TRUE(f.servizio.richieste.isEmpty());
  }
}
