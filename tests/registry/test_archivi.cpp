/*
 * Exercises the registries of centres, bank accounts, venues, cost centres, qualifications and
 * disciplines, and the import of SQL scripts, against a real database and a fake attendance
 * service. A test queues the user's answers in c.interazione.risposte, calls a registry, then
 * checks the outcome, the recorded messages and the rows read back with SQL. Answers must be
 * queued before the call that asks. Each test gets its own fixture, so data and messages do not
 * pass from one to another, but within a test the rows, the current ids and the unread messages
 * carry over from step to step.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "centri_costo.h"
#include "dialetto.h"
#include "centri_sportivi.h"
#include "conti_correnti.h"
#include "contesto_di_prova.h"
#include "discipline.h"
#include "importa_anagrafiche.h"
#include "presenze_web.h"
#include "qualifiche.h"
#include "rifiuto_prova.h"
#include "schema.h"
#include "sedi.h"
#include "servizio_presenze_finto.h"

using namespace brivanto;

namespace {

// A data folder with the program's tables, its fixed rows and a web
// attendance service of our own.
struct Archivi : ::testing::Test {
  Archivi() {
    // EXPECT and not ASSERT: a fatal assertion returns from the function, which GoogleTest does
    // not allow in a constructor.
    EXPECT_TRUE(c.db.apri(cartella.configurazione()));
    const EsitoSemplice schema = preparaSchema(c.db, "3.00.000");
    EXPECT_TRUE(schema) << schema.motivo().toStdString();
    c.sessione.idUtenteCorrente = 1;
    c.sessione.cartellaProgramma = cartella.path();
  }
  // Fixture rows bring their own ids: the engine's next id follows them.
  void esegui(const QString& sql, const QVariantList& valori = {}) {
    EXPECT_TRUE(c.db.strSQL3.esegui(sql, valori)) << sql.toStdString();
    const QString tabella = AmbienteDati::tabellaInserita(sql);
    const QString allinea = dialetto::allineaContatore(c.db.motore(), tabella);
    // Two reasons to skip this: the statement named no table it inserts into, or the engine needs
    // no realignment.
    if (!tabella.isEmpty() && !allinea.isEmpty()) c.db.strSQL.esegui(allinea);
  }
  // Rows come back joined by commas, as in "1,0", so queries of several columns join them in SQL
  // with ||.
  QString elenco(const QString& sql) { return test::elenco(c.db.connessione(), sql); }
  // Reading empties the record: each call returns only what was said since the previous one, and a
  // bare call serves to discard earlier messages.
  QStringList messaggi() {
    QStringList m;
    for (const auto& v : c.interazione.voci) m << v.testo;
    c.interazione.voci.clear();
    return m;
  }
  // Members are built in this order and the later ones use the earlier: the folder gives c its
  // path, while web needs c and the address of a service already started.
  test::CartellaDiProva cartella;
  test::ContestoDiProva c{cartella.path(), 1, "PC", QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
  Contesto contesto = c.contesto();
  test::ServizioPresenzeFinto servizio;
  PresenzeWEB web{c.http, c.interazione, {servizio.base(), servizio.base(), "chiave", "LIC"}};
};

// A centre that passes every check, used as the base from which tests spoil single fields. The
// representative's tax code may be empty, and -1 as director means none.
QList<CampoSalvato> centroCompleto() {
  return {{"NomeCentro", "Polisportiva Nord"}, {"Sigla", "NORD"},           {"ragionesociale", "Polisportiva Nord ASD"},
          {"codfiscale", "91234567890"},        {"IDregione", 9},            {"IDprovincia", 48},
          {"IDcomune", 1},                      {"email", "info@nord.it"},   {"Rappr_nome", "Anna"},
          {"Rappr_cognome", "Neri"},            {"cfRappresentante", ""},    {"Rappr_nome2", ""},
          {"Rappr_cognome2", ""},               {"formaGiuridica", "ASD"},   {"idDirettore", -1},
          {"idPresenze", "0"}};
}

}  // namespace

TEST_F(Archivi, CentroIControlliNelLoroOrdine) {
  CentriSportivi centri(contesto, web);
  const struct {
    const char* colonna;
    QVariant valore;
    const char* messaggio;
  } passi[] = {
      {"NomeCentro", "", "E' necessario specificare il nome del Centro"},
      {"Sigla", " ", "E' necessario specificare una sigla abbreviata"},
      {"ragionesociale", "", "E' necessario specificare la ragione sociale completa"},
      {"codfiscale", "", "Campo CODICE FISCALE obbligatorio!"},
      {"IDregione", -1, "Campo REGIONE obbligatorio!"},
      {"IDprovincia", -1, "Campo PROVINCIA obbligatorio!"},
      {"IDcomune", -1, "Campo COMUNE obbligatorio!"},
      {"email", "non-una-email", "Campo EMAIL non valido!"},
      {"Rappr_nome", "", "Indicare il rappresentante legale!"},
      {"cfRappresentante", "NRENNA80A41H50", "Il campo del codice fiscale del legale rappresentante è incompleto!"},
      {"formaGiuridica", "", "Indicare la forma giuridica"},
  };
  // Every field wrong at once: the checks are met in their order.
  QList<CampoSalvato> campi = centroCompleto();
  // All eleven fields are spoiled before the first save, so each refusal shows which check comes
  // first among those still failing.
  for (const auto& p : passi) impostaCampo(campi, p.colonna, p.valore);
  for (const auto& p : passi) {
    // No answer is queued: the checks must stop the save before any confirmation, hence the single
    // message below.
    const EsitoAzione<> e = centri.salva(campi);
    EXPECT_FALSE(bool(e));
    EXPECT_EQ(e.focus(), p.colonna);
    const QStringList m = messaggi();
    ASSERT_EQ(m.size(), 1) << p.colonna;
    EXPECT_TRUE(m[0].startsWith(QString::fromUtf8(p.messaggio))) << m[0].toStdString();
    // Repairing just the field reported lets the next round reach the next check. The last repair
    // is followed by no save, so the table must still be empty at the end.
    impostaCampo(campi, p.colonna, valoreCampo(centroCompleto(), p.colonna));
  }
  EXPECT_EQ(elenco("select count(*) from centriSportivi"), "0");
}

TEST_F(Archivi, CentroInserimentoModificaEDiritti) {
  CentriSportivi centri(contesto, web);
  // The answers are given out in place of the user's; here the only one declines the insertion.
  c.interazione.risposte = {false};
  EXPECT_FALSE(centri.salva(centroCompleto())) << "the confirmation declined";
  c.interazione.risposte = {true};
  ASSERT_TRUE(centri.salva(centroCompleto()));
  EXPECT_EQ(messaggi().last(), "Inserimento effettuato!");
  // Names are stored as first name, blank, surname: with both parts of the second representative
  // empty, the blank alone remains.
  EXPECT_EQ(elenco("select rappLegale || '|' || rappLegale2 || '|' || idDirettore from centriSportivi"),
            "Anna Neri| |-1");
  // A single log entry also shows that the declined attempt above logged nothing.
  EXPECT_EQ(elenco("select descrizione from logOperazioni"), "Inserito nuovo centro sportivo Polisportiva Nord");
  // The same tax code among the live centres: refused; a deleted one does not count.
  c.interazione.risposte = {true};
  EXPECT_FALSE(centri.salva(centroCompleto()));
  EXPECT_TRUE(messaggi().last().startsWith("Esiste già un centro sportivo con quel codice fiscale."));
  esegui("update centriSportivi set deleted = 1");
  c.interazione.risposte = {true};
  EXPECT_TRUE(centri.salva(centroCompleto()));
  // A modification is registered on the web service; a director without a
  // tax code is refused there and dropped.
  esegui("insert into dipendenti (id, cognome, nome, codFiscale) values (5, 'Senza', 'Codice', '')");
  // A current id turns the next save from an insertion into a modification of that centre.
  centri.idCentroCorrente = c.db.ultimoID("centriSportivi");
  const qint64 id = centri.idCentroCorrente;
  QList<CampoSalvato> campi = centroCompleto();
  impostaCampo(campi, "idDirettore", 5);
  // Drops the messages so far, leaving only those of the modification.
  messaggi();
  ASSERT_TRUE(centri.salva(campi));
  // The save succeeds even though the director was refused: the flag tells the caller, and the
  // stored row goes back to -1.
  EXPECT_TRUE(centri.direttoreTolto);
  EXPECT_EQ(messaggi().last(), "Modifica effettuata!");
  EXPECT_EQ(elenco(QString("select idDirettore || ' ' || idPresenze from centriSportivi where id = %1").arg(id)), "-1 0");
  EXPECT_EQ(servizio.richieste.last().percorso, "/insCentro.php");
  EXPECT_EQ(servizio.richieste.last().valori.queryItemValue("operazione"), "M");
  // Without right 1, nothing.
  c.impostazioni.loginRichiesto = true;
  // Sixteen zeros leave the user without any function; the login requirement is switched on
  // together with it so that rights count.
  c.sessione.funzioniUtente = QString(16, u'0');
  c.sessione.nomeUtente = "mario";
  EXPECT_FALSE(centri.salva(centroCompleto()));
  EXPECT_TRUE(messaggi().last().startsWith("L'utente [mario] non è autorizzato ad effettuare modifiche."));
}

// Deleting a centre takes its contracts, their rows, receipts and lines and
// its attendance; another centre's rows stay as they are, even its receipt
// lines of qualification rows deleted earlier.
TEST_F(Archivi, CentroEliminatoConISuoiSoli) {
  // Two parallel chains from centre to contract, qualification row, receipt, line and attendance:
  // ids 1, 10, 100, 1000 for the first centre and 2, 20, 200, 2000 for the second. Row 201 is
  // already deleted but still has a line on receipt 2000.
  esegui("insert into centriSportivi (id, NomeCentro) values (1, 'Uno'), (2, 'Due')");
  esegui("insert into contratti (id, idCentro) values (10, 1), (20, 2)");
  esegui("insert into qualContr (id, idContratto, deleted) values (100, 10, 0), (200, 20, 0), (201, 20, 1)");
  esegui("insert into ricevute (id, idContratto) values (1000, 10), (2000, 20)");
  esegui("insert into qualRic (idRicevuta, idQualContr) values (1000, 100), (2000, 200), (2000, 201)");
  esegui("insert into presenze (idCentro, idQualContr) values (1, 100), (2, 200)");
  CentriSportivi centri(contesto, web);
  centri.idCentroCorrente = 1;
  // Deleting asks twice, and a no to the second question is enough to give up.
  c.interazione.risposte = {true, false};
  EXPECT_FALSE(centri.elimina("Uno")) << "the second question declined";
  c.interazione.risposte = {true, true};
  ASSERT_TRUE(centri.elimina("Uno"));
  // Deletion only sets the deleted flag, so rows can still be counted: in each list the first
  // value is centre 1's.
  EXPECT_EQ(elenco("select deleted from centriSportivi order by id"), "1,0");
  EXPECT_EQ(elenco("select deleted from contratti order by id"), "1,0");
  EXPECT_EQ(elenco("select deleted from qualContr order by id"), "1,0,1");
  EXPECT_EQ(elenco("select deleted from ricevute order by id"), "1,0");
  // The third value is the line of row 201: it must stay 0, because the line belongs to centre 2
  // even though its qualification row is deleted.
  EXPECT_EQ(elenco("select deleted from qualRic order by id"), "1,0,0");
  EXPECT_EQ(elenco("select deleted from presenze order by id"), "1,0");
  EXPECT_EQ(messaggi().last(), "Centro sportivo eliminato!");
  EXPECT_EQ(elenco("select descrizione from logOperazioni"),
            "Eliminato Centro Sportivo Uno [id: 1] e relativi contratti e ricevute");
}

TEST_F(Archivi, ContiControlliSepaEUnSoloPredefinito) {
  esegui("insert into centriSportivi (id, NomeCentro) values (1, 'Uno'), (2, 'Due')");
  // Two defaults that must be treated differently later: a deleted account of centre 1 and a live
  // one of centre 2.
  esegui("insert into contiCorrenti (idCentro, Sigla, contoDEF, deleted) values (1, 'VEC', 1, 1), (2, 'ALT', 1, 0)");
  // The registry is bound to centre 1, so saves and lists below concern its accounts.
  ContiCorrenti conti(contesto, 1);
  const auto conto = [](const char* abi, const char* iban, const char* cuc, const char* mittente, const char* causale,
                        int predefinito = 0) {
    return QList<CampoSalvato>{{"Sigla", "BPM"},    {"Banca", "Banca Popolare"}, {"ABIbanca", abi},
                               {"iban", iban},      {"codCUC", cuc},            {"mittente", mittente},
                               {"causale", causale}, {"contoDEF", predefinito}};
  };
  // Italian IBANs have 27 characters; the five digits after the check letter are the bank's ABI,
  // 05428 here as in the ABIbanca field.
  const QString iban = "IT60X0542811101000000123456";
  const struct {
    QList<CampoSalvato> campi;
    const char* focus;
    const char* messaggio;
  } rifiuti[] = {
      {conto("0542", "", "", "", ""), "ABIbanca", "Il codice ABI della banca non è corretto!"},
      {conto("05428", "IT60X05428", "", "", ""), "iban", "Il codice IBAN del conto non è corretto!"},
      {conto("05428", qPrintable(iban), "1234567", "", ""), "codCUC", "Il codice CUC non è corretto!"},
      {conto("05428", qPrintable(iban), "12345678", "", ""), "mittente", "Il nome azienda non è stato indicato!"},
      {conto("05428", qPrintable(iban), "12345678", "Club", ""), "causale", "La causale bancaria non è stata indicata!"},
  };
  // Each row mends the field the previous one failed on and fails on the next, so the table also
  // fixes the order of the checks: ABI, IBAN, CUC, sender, reason.
  for (const auto& r : rifiuti) {
    const EsitoAzione<> e = conti.salva(r.campi);
    EXPECT_EQ(e.focus(), r.focus);
    EXPECT_EQ(messaggi(), QStringList({QString::fromUtf8(r.messaggio)}));
  }
  // Only a bank's name: no SEPA check.
  EXPECT_TRUE(conti.salva(conto("", "", "", "", "")));
  EXPECT_TRUE(conti.salva(conto("05428", qPrintable(iban), "12345678", "Club", "SALA", 1)));
  // The new default clears the flag of the centre's other accounts, even of the deleted VEC, while
  // ALT of centre 2 keeps its own.
  EXPECT_EQ(elenco("select Sigla || contoDEF from contiCorrenti order by id"), "VEC0,ALT1,BPM0,BPM1");
  const QList<ContoElencato> elencati = conti.popolaConti();
  // The deleted VEC and the other centre's ALT are left out; the asterisk marks the default
  // account.
  ASSERT_EQ(elencati.size(), 2);
  EXPECT_EQ(elencati[1].colonne[0], "* BPM");
  EXPECT_EQ(significatoCausale("SALA"), "Stipendi");
}

TEST_F(Archivi, SediUnicaDuplicatiEUso) {
  Sedi sedi(contesto);
  const auto sede = [](const char* sigla) {
    return QList<CampoSalvato>{{"sigla", sigla}, {"IDregione", -1}, {"IDprovincia", -1}, {"IDcomune", -1}};
  };
  // "Unica" is a reserved name with a message of its own, found despite the blanks and the lower
  // case.
  EXPECT_EQ(sedi.salva(sede(" unica ")).focus(), "sigla");
  EXPECT_EQ(messaggi(), QStringList({"La sede indicata è già presente in elenco"}));
  EXPECT_FALSE(sedi.salva(sede("  ")));
  EXPECT_EQ(messaggi(), QStringList({"Specificare una sede!"}));
  ASSERT_TRUE(sedi.salva(sede("Palestra")));
  EXPECT_FALSE(sedi.salva(sede(" PALESTRA ")));
  EXPECT_EQ(messaggi(), QStringList({"La sede indicata è già presente nell'elenco!"}));
  // "%" and "_" are letters like the others.
  EXPECT_TRUE(sedi.salva(sede("P%")));
  EXPECT_TRUE(sedi.salva(sede("P_")));
  const qint64 palestra = elenco("select id from sedi where sigla = 'Palestra'").toLongLong();
  // With idSede set the save modifies that row, and the duplicate check must leave the row itself
  // out.
  sedi.idSede = palestra;
  EXPECT_TRUE(sedi.salva(sede("palestra"))) << "its own sigla";
  EXPECT_EQ(elenco(QString("select IDregione || ',' || IDcomune from sedi where id = %1").arg(palestra)), "-1,-1");
  EXPECT_FALSE(sedi.modificabile(" Unica"));
  // In use by a live row of a live contract: kept.
  esegui("insert into contratti (id) values (1)");
  esegui("insert into qualContr (idContratto, idSede) values (1, ?)", {palestra});
  EXPECT_FALSE(sedi.elimina(palestra));
  EXPECT_EQ(messaggi(), QStringList({"Non è possibile eliminare una Sede utilizzata nei contratti registrati!"}));
  // The qualification row stays live, but its contract is now deleted, so the venue no longer
  // counts as used.
  esegui("update contratti set deleted = 1");
  c.interazione.risposte = {true};
  EXPECT_TRUE(sedi.elimina(palestra));
  // The delete question has No as its default answer.
  EXPECT_TRUE(c.interazione.voci.last().noPredefinito);
}

TEST_F(Archivi, CentriDiCostoConOreEFisso) {
  CentriCosto ccosti(contesto, true);
  // The new id is 2 because the fixed row "non definito" already holds 1.
  ASSERT_EQ(test::valoreEsito(ccosti.salva(" Corsi adulti ", {"", "23", ""})), std::optional<qint64>(2));
  // The description is trimmed, the second figure goes to Sabato and the empty third becomes 0 in
  // Domenica: 23 and 0 read as "230".
  EXPECT_EQ(elenco("select '[' || descrizione || ']' || Sabato || Domenica from ccosti where id = 2"),
            "[Corsi adulti]230");
  EXPECT_FALSE(ccosti.salva("CORSI ADULTI"));
  EXPECT_EQ(messaggi(), QStringList({"Il centro di costo indicato è già presente nell'elenco!"}));
  // "%" and "_" are letters like the others.
  EXPECT_TRUE(ccosti.salva("Corsi%"));
  // 24 hours are refused where 23 passed above, and the focus names the field at fault.
  const EsitoAzione<qint64> giovani = ccosti.salva("Giovani", {"8", "24", ""});
  EXPECT_FALSE(giovani);
  EXPECT_EQ(giovani.focus(), "Sabato");
  EXPECT_EQ(messaggi(), QStringList({"Verificare il numero di ore indicate per il sabato!"}));
  EXPECT_TRUE(ccosti.salva("Corsi_"));
  // "non definito" is neither edited nor deleted.
  EXPECT_FALSE(ccosti.modifica(1));
  EXPECT_EQ(messaggi(), QStringList({"Non è possibile modificare questo centro di costo"}));
  EXPECT_FALSE(ccosti.elimina(1));
  EXPECT_EQ(elenco("select deleted from ccosti where id = 1"), "0");
  c.interazione.risposte = {true};
  // After the confirmation, modifica makes row 2 the current one, so the save returns 2 again
  // instead of a new id.
  ASSERT_TRUE(ccosti.modifica(2));
  EXPECT_EQ(test::valoreEsito(ccosti.salva("Corsi adulti", {"4", "", ""})), std::optional<qint64>(2)) << "its own name";
  // Back to 0 once saved, otherwise the next save would overwrite the same row.
  EXPECT_EQ(ccosti.idCcostiCorrente, 0);
}

TEST_F(Archivi, QualificheDuplicatiPerTipoERitornoAllInserimento) {
  // The fixed rows go first, so that ids 1 to 3 are free for known ones and the rows saved by the
  // test start after 3.
  esegui("delete from qualifiche");
  esegui("insert into qualifiche (id, idTipoContratto, descrizione, standard) values (1, 1, 'Istruttore', 1), "
         "(2, 1, 'FORFAIT', 0), (3, 2, 'Riservato', 0)");
  Qualifiche qualifiche(contesto);
  // -1 stands for no type chosen.
  EXPECT_EQ(qualifiche.salva(-1, "Coach").focus(), "tipo");
  EXPECT_EQ(messaggi(), QStringList({"Specificare una tipologia di contratto!"}));
  ASSERT_TRUE(qualifiche.salva(1, "Coach"));
  EXPECT_FALSE(qualifiche.salva(1, " coach "));
  EXPECT_EQ(messaggi(), QStringList({"La qualifica indicata è già presente nell'elenco!"}));
  EXPECT_TRUE(qualifiche.salva(2, "Coach")) << "the same name in another type";
  const Elenco e = qualifiche.elenco();
  QStringList testi;
  for (const VoceElenco& v : e.voci) testi << v.testo;
  // None of the three fixture rows is listed, although two of them have standard 0. The type 2
  // entry comes first, so voci[1] below is the type 1 Coach.
  EXPECT_EQ(testi, QStringList({"[Amministrativi] Coach", "[Sportivi] Coach"}));
  // A modification, then the next save inserts.
  c.interazione.risposte = {true};
  const auto voce = qualifiche.modifica(e.voci[1].dato);
  ASSERT_TRUE(voce);
  EXPECT_EQ(voce->descrizione, "Coach");
  ASSERT_TRUE(qualifiche.salva(voce->idTipoContratto, "Allenatore"));
  ASSERT_TRUE(qualifiche.salva(1, "Preparatore"));
  // In id order: the first Coach renamed in place, the Coach of type 2 untouched, and Preparatore
  // as a new row. Had the edit mode lasted, Preparatore would have replaced Allenatore.
  EXPECT_EQ(elenco("select descrizione from qualifiche where standard = 0 and id > 3 order by id"),
            "Allenatore,Coach,Preparatore");
}

TEST_F(Archivi, DisciplineRicercaCollegamentoEGenerica) {
  esegui("insert into disciplineCONI (id, codice, sport, disciplina) values (1, 'AA001', 'ACQUATICI', 'Nuoto'), "
         "(2, 'AT002', 'ATLETICA', 'Corsa'), (12, 'CA010', 'CALCIO', 'Calcio a 5')");
  Discipline discipline(contesto);
  EXPECT_FALSE(discipline.cercaCONI("nu")) << "two characters search nothing";
  const auto trovate = discipline.cercaCONI("nuo");
  ASSERT_TRUE(trovate);
  // One match, Nuoto, plus the entry for no link, which is added to every result: the sizes below
  // all count it.
  ASSERT_EQ(trovate->size(), 2);
  EXPECT_EQ((*trovate)[0].testo(), "1 - AA001 - ACQUATICI - Nuoto");
  EXPECT_EQ((*trovate)[1].id, 0) << "the entry for no link comes last";
  // Read as a number, 012 is id 12; no code contains those characters, so the match can come only
  // from the id.
  EXPECT_EQ(discipline.cercaCONI("012")->size(), 2) << "a number is also an id";
  // Three characters are enough to search, but % is taken literally and finds nothing, leaving the
  // entry for no link.
  EXPECT_EQ(discipline.cercaCONI("%%%")->size(), 1);
  // An empty text escapes the minimum length and lists all three rows.
  EXPECT_EQ(discipline.cercaCONI("")->size(), 4);
  // Without a link the user confirms.
  c.interazione.risposte = {false};
  EXPECT_FALSE(discipline.salva("Nuoto libero", 0, {}));
  ASSERT_TRUE(discipline.salva("Nuoto libero", 1, (*trovate)[0].testo()));
  // After a save idDisciplinaCorrente holds the row just stored, whereas idDisciplina, set further
  // down, chooses the row to edit.
  const qint64 nuoto = discipline.idDisciplinaCorrente;
  ASSERT_TRUE(discipline.salva("Calcetto", 12, "12 - CA010 - CALCIO - Calcio a 5"));
  EXPECT_FALSE(discipline.salva(" NUOTO LIBERO", 1, "x"));
  // Clears the duplicate's message, so that the later comparison sees only the two refusals about
  // row 1.
  messaggi();
  // Editing the first one leaves it as the current one (not the newest).
  discipline.idDisciplina = nuoto;
  ASSERT_TRUE(discipline.salva("Nuoto", 1, (*trovate)[0].testo()));
  EXPECT_EQ(discipline.idDisciplinaCorrente, nuoto);
  EXPECT_FALSE(discipline.modificabile(1));
  EXPECT_FALSE(discipline.elimina({1, "generica", 0, {}}));
  EXPECT_EQ(messaggi(), QStringList({"Non è possibile modificare la voce GENERICA!",
                                     "Non è possibile eliminare la voce GENERICA!"}));
  c.interazione.risposte = {true};
  EXPECT_TRUE(discipline.elimina({nuoto, "Nuoto", 1, "1 - AA001 - ACQUATICI - Nuoto"}));
  // The question puts both the name and the linked text in capitals, so the Nuoto inside the link
  // changes too.
  EXPECT_EQ(c.interazione.voci.last().testo, "Sei sicuro di voler eliminare la voce NUOTO 1 - AA001 - ACQUATICI - NUOTO?");
}

TEST_F(Archivi, ImportazioneTuttoONiente) {
  // Writes a script in the test's folder and returns its path. The file is closed when f goes out
  // of scope, so the content is complete before the import opens it.
  const auto script = [this](const char* nome, const QByteArray& testo) {
    QFile f(cartella.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
    return f.fileName();
  };
  // Each line is a statement of its own, with or without a semicolon; the blank line and the
  // comment are skipped, which gives 3. The extension is accepted in capitals too.
  const QString buono = script("buono.SQL",
                               "insert into dipendenti (cognome, nome) values ('Rossi', 'Mario');\n\n"
                               "-- un commento\n"
                               "insert into dipendenti (cognome, nome) values ('Neri', 'Anna')\n"
                               "insert into disciplineCONI (codice, sport, disciplina) values ('X1', 'NUOTO', 'Nuoto')\n");
  EXPECT_EQ(importaAnagrafiche(contesto, buono), std::optional<int>(3));
  EXPECT_EQ(messaggi(), QStringList({"Importazione eseguita!"}));
  EXPECT_TRUE(c.sessione.aggiornaLista);
  const QString guasto = script("guasto.sql",
                                "insert into dipendenti (cognome, nome) values ('Bianchi', 'Luca')\n"
                                "insert into nessuna values (1)\n");
  EXPECT_FALSE(importaAnagrafiche(contesto, guasto));
  const QStringList m = messaggi();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith("Importazione annullata: la riga 2 non è stata eseguita")) << m[0].toStdString();
  // Rossi and Neri from the good script; Bianchi, inserted before the failing line, must be gone.
  EXPECT_EQ(elenco("select count(*) from dipendenti"), "2") << "the first line rolled back with the script";
  EXPECT_FALSE(importaAnagrafiche(contesto, script("dati.csv", "Rossi;Mario\n")));
  EXPECT_TRUE(messaggi()[0].startsWith("Il file indicato non è uno script SQL"));
  EXPECT_FALSE(importaAnagrafiche(contesto, cartella.filePath("sparito.sql")));
  EXPECT_EQ(messaggi(), QStringList({"File non trovato! Verificare che non sia stato eliminato."}));
}
