// The per-installation fix steps: a set of steps stored as data, run once
// each, in order, with the counter stored after each.
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "dialetto.h"
#include "finestra_registrata.h"
#include "fix_personalizzati.h"
#include "riparazioni_fix.h"
#include "ricevute.h"
#include "servizio_presenze_finto.h"
#include "momenti_prova.h"
#include "operazioni_contratto.h"
#include "pagamento_sepa.h"
#include "presenze_web.h"

using namespace brivanto;

namespace {

using test::lunediMattina;

// An installation whose set "NORD" is about to run.
struct Installazione : test::DatiAperti {
  // Contract 1 with its receipts 1 and 2 is live and runs to June 2027; contract 2 with its
  // receipt 3 is already withdrawn and ended in 2014. The tests lean on these fixed ids and on
  // that split, so a change here shifts expected values throughout the tests below.
  Installazione() : DatiAperti(lunediMattina) {
    // Must match the setFix that passo() writes, or the rows in passiFix belong to a set that is
    // not selected.
    c.impostazioni.opzSetFix = QStringLiteral("NORD");
    esegui("insert into centriSportivi (id, NomeCentro, ragionesociale) values (1, 'Nord', 'Polisportiva Nord ASD')");
    esegui("insert into dipendenti (id, cognome, nome, codFiscale) values (1, 'ROSSI', 'Anna', 'RSSNNA80A41H501X'), "
           "(2, 'BIANCHI', 'Luca', '')");
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, deleted) values "
           "(1, 1, 1, 1, '2016-01-01', '2027-06-30', '2027-06-30', 0), (2, 2, 1, 1, '2013-01-01', '2014-06-30', "
           "'2014-06-30', 1)");
    esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, deleted) values "
           "(1, 1, 1, 1, 1, 0), (2, 2, 1, 1, 1, 1)");
    // Year, month and payment date are picked for the steps: January 2016 crosses into another
    // year when moved back, March 2016 does not, and 2014 falls inside the range of the yearly
    // purge.
    esegui("insert into ricevute (id, idContratto, idDip, annoRif, meseRif, NumMeseRif, dataPag, totCompenso, deleted) "
           "values (1, 1, 1, 2016, 'Gennaio', 1, '2016-02-10', 100000, 0), (2, 1, 1, 2016, 'Marzo', 3, '2016-04-10', "
           "100000, 0), (3, 2, 2, 2014, 'Maggio', 5, '2014-06-10', 100000, 1)");
    // The one line of a receipt at the start belongs to the withdrawn receipt 3, so restoring or
    // purging that receipt must reach down to this table too.
    esegui("insert into qualRic (id, idRicevuta, idQualContr, idQualifica, deleted) values (1, 3, 2, 1, 1)");
    // Rows added later follow those written with their ids.
    for (const char* tabella : {"dipendenti", "contratti", "qualContr", "ricevute", "qualRic"})
      if (const QString sql = dialetto::allineaContatore(c.db.motore(), tabella); !sql.isEmpty()) esegui(sql);
  }
  // Stores a step without running it. The parameters are JSON text, read as UTF-8, and stay empty
  // for a step that takes none. The number gives the step its place in the set and is the value
  // the counter takes once it is done.
  void passo(int numero, const char* tipo, const char* parametri = "") {
    esegui("insert into passiFix (setFix, numero, tipo, parametri) values ('NORD', ?, ?, ?)",
           {numero, QString::fromLatin1(tipo), QString::fromUtf8(parametri)});
  }
  // True does not mean that the whole set ran: a question answered with no also ends in true, with
  // the counter left before that step. False is for a step that cannot be carried out. Tests
  // therefore check the counter as well.
  bool avvia() { return fixPersonalizzati(c.contesto(), finestra); }
  // Read from the database and not from memory, so it shows what the next start would find. It
  // comes back as text, hence the comparisons with "0" or "3".
  QString contatore() { return righe("select valore from setup where chiave = 'OPZ_LASTFIX'"); }
  // Title and text are joined as "title: text", in the order shown, so one comparison covers both.
  QStringList messaggi() const {
    QStringList t;
    for (const auto& v : c.interazione.voci) t << v.titolo + QStringLiteral(": ") + v.testo;
    return t;
  }
  test::FinestraRegistrata finestra;
};

// The receipts `id` paid by the SEPA file `file`, in place: its record
// and the receipts' marks.
void pagateCon(Installazione& f, const QString& file, const QString& id) {
  // The ids are joined into the SQL text because a bound value stands for a single id, while
  // callers pass lists such as "1, 2". The file name is bound as usual.
  f.esegui("insert into fileSEPA (idMessaggio, stato) values (?, 3)", {file});
  // Both receipt columns start with the same id, as nothing has been replaced yet; a later
  // replacement on the card is what can set them apart.
  f.esegui("insert into bonificiFileSEPA (idMessaggio, idRicevuta, idRicevutaPagata, importo, importoRicevuta) select ?, "
           "id, id, netto, netto from ricevute where id in (" + id + ")",
           {file});
  f.esegui("update ricevute set idBonificoSEPA = ? where id in (" + id + ")", {file});
}

// Receipt 1 of the installation (January 2016) as the card stores it again.
NuovaRicevuta gennaioSullaScheda() {
  // Contract, collaborator, month and payment date are those of receipt 1, so the result is a
  // replacement of that receipt and not one for another month.
  NuovaRicevuta r;
  r.idContratto = 1;
  r.idDip = 1;
  r.dataPag = QDate(2016, 2, 10);
  r.annoRif = 2016;
  r.numMeseRif = 1;
  r.pagamento = "B";
  r.totCompenso = r.netto = Money::daEuro(12);
  r.frmSource = "C";
  return r;
}

}  // namespace

TEST(FixPersonalizzati, UnSetGiraUnaVoltaInOrdine) {
  Installazione f;
  // Moves each receipt of 2016 back by one month: January 2016 becomes December 2015, with the
  // year changed too, and March 2016 becomes February 2016.
  f.passo(1, "scalaMesiIndietro", R"({"anno": 2016})");
  // Contract 2 is withdrawn together with its qualification row, its receipt 3 and that receipt's
  // line; the step has to bring back all four levels. The message goes to the user, the "log" text
  // to logOperazioni.
  f.passo(2, "ripristinaContrattoRicevute",
          R"({"id": 2, "messaggio": "Il contratto e le ricevute di BIANCHI Luca sono stati recuperati correttamente!",
              "titolo": "Brivanto", "log": "Recuperato contratto (ID: 2) e relative ricevute di BIANCHI Luca"})");
  f.passo(3, "assegnaQualifica", R"({"idQualContr": 1, "idQualifica": 3})");
  ASSERT_TRUE(f.avvia()) << f.messaggi().join(u'\n').toStdString();
  // Name, number and year of the month are compared together, since the step has to keep the three
  // in agreement. Receipt 3, of 2014, is left out.
  EXPECT_EQ(f.righe("select id || ':' || meseRif || ':' || NumMeseRif || ':' || annoRif from ricevute where id < 3 "
                    "order by id"),
            "1:Dicembre:12:2015,2:Febbraio:2:2016");
  // One value per table: contract, qualification row, receipt and receipt line. A 1 in any place
  // names the level that was not restored.
  EXPECT_EQ(f.righe("select deleted from contratti where id = 2 union all select deleted from qualContr where id = 2 "
                    "union all select deleted from ricevute where id = 3 union all select deleted from qualRic"),
            "0,0,0,0");
  EXPECT_EQ(f.righe("select idQualifica from qualContr where id = 1"), "3");
  EXPECT_EQ(f.righe("select descrizione from logOperazioni"), "Recuperato contratto (ID: 2) e relative ricevute di BIANCHI Luca");
  EXPECT_EQ(f.messaggi(), QStringList{"Brivanto: Il contratto e le ricevute di BIANCHI Luca sono stati recuperati correttamente!"});
  EXPECT_EQ(f.contatore(), "3");

  // Without this the message of the first run would still be in the list and the check for silence
  // below would fail.
  f.c.interazione.voci.clear();
  ASSERT_TRUE(f.avvia());
  // Running the step again would take February to January and give 1 here.
  EXPECT_EQ(f.righe("select NumMeseRif from ricevute where id = 2"), "2") << "the months move once";
  EXPECT_TRUE(f.messaggi().isEmpty());
  EXPECT_EQ(f.contatore(), "3");
}

TEST(FixPersonalizzati, EpurazioneAnnullataRiprendeDoveSiEFermata) {
  Installazione f;
  f.passo(1, "scalaMesiIndietro", R"({"anno": 2016})");
  // The range is written from the later year back to the earlier one. Receipt 3, of 2014, falls
  // inside it; receipt 1 stays outside, as step 1 has moved it to December 2015.
  f.passo(2, "epurazioneAnnuale", R"({"daAnno": 2014, "aAnno": 2007})");
  f.passo(3, "versioneDatabase", R"({"num": "2.09.090"})");
  // Answers are prepared before the start, as the questions come up while the set runs. This one
  // declines the purge.
  f.c.interazione.risposte = {false};
  // Declining is a choice of the user and not a failure, so the start goes on.
  EXPECT_TRUE(f.avvia());
  EXPECT_TRUE(f.c.interazione.chiestaConNo("Verrà eseguita la cancellazione di tutte le ricevute"))
      << "Enter deletes nothing";
  EXPECT_EQ(f.contatore(), "1") << "the step before the purge stays done";
  EXPECT_EQ(f.righe("select count(*) from ricevute"), "3");
  EXPECT_NE(f.righe("select num from ver"), "2.09.090") << "the set stops at the cancelled purge";

  // The second start resumes at step 2 because the counter stands at 1; only the purge question
  // needs an answer.
  f.c.interazione.risposte = {true};
  EXPECT_TRUE(f.avvia());
  EXPECT_EQ(f.righe("select id || ':' || NumMeseRif from ricevute order by id"), "1:12,2:2")
      << "the months are not moved a second time; 2014 is gone";
  // The purge takes the withdrawn contract that ended in 2014 along with the receipt, and the next
  // check covers the receipt's line.
  EXPECT_EQ(f.righe("select count(*) from contratti where id = 2"), "0");
  EXPECT_EQ(f.righe("select count(*) from qualRic"), "0");
  EXPECT_EQ(f.righe("select num from ver"), "2.09.090");
  EXPECT_EQ(f.contatore(), "3");
  EXPECT_EQ(f.messaggi().last(), "Aggiornamento Database: Eliminazione completata!");
}

TEST(FixPersonalizzati, SenzaSetSoloLeAzioniDiOgniAvvio) {
  Installazione f;
  // Step 1 still sits in passiFix for "NORD", so what keeps it from running is the empty setting
  // and not a lack of rows.
  f.c.impostazioni.opzSetFix.clear();
  f.passo(1, "versioneDatabase", R"({"num": "9.99.999"})");
  f.esegui("insert into collPV (cognome, nome) values ('VERDI', 'Ugo')");
  f.esegui("insert into ibkqz (cf, ibn) values ('X', 'Y')");
  EXPECT_TRUE(f.avvia());
  // Both tables are emptied at a start even with no set chosen. Counts cannot be negative, so a
  // sum of 0 proves both empty.
  EXPECT_EQ(f.righe("select (select count(*) from collPV) + (select count(*) from ibkqz)"), "0");
  EXPECT_EQ(f.contatore(), "0") << "the row is written with its unchanged value";
  EXPECT_NE(f.righe("select num from ver"), "9.99.999");
}

TEST(FixPersonalizzati, UnPassoNonValidoFermaIlSetSenzaContarlo) {
  // Each case is a step that must be refused, with a piece of the message that tells why. The
  // three differ: a type that does not exist, a parameter of the wrong kind ("tre" where a number
  // is wanted), and a column the step does not accept. The last two give the same message as a
  // parameter left out.
  struct Caso {
    const char* tipo;
    const char* parametri;
    const char* messaggio;
  };
  // Zeroing every tax rate at every start is no kind of step.
  for (const Caso& k : {Caso{"azzeraAliquote", "", "tipo sconosciuto"},
                        Caso{"ripristinaRicevuta", R"({"id": "tre"})", "manca il parametro \"id\""},
                        Caso{"impostaColonna", R"({"tabella": "setup", "colonna": "valore", "id": 1, "valore": "x"})",
                             "manca il parametro \"colonna\""}}) {
    // A new installation for each case, so the counter and the staged row start afresh and one
    // refusal cannot hide the next.
    Installazione f;
    f.passo(1, k.tipo, k.parametri);
    // A valid step behind the faulty one: if the set went on past the error, the version number
    // would show it.
    f.passo(2, "versioneDatabase", R"({"num": "2.09.090"})");
    f.esegui("insert into collPV (cognome) values ('VERDI')");
    // Unlike a declined question, a step that cannot be carried out makes the start fail.
    EXPECT_FALSE(f.avvia()) << k.tipo;
    EXPECT_TRUE(f.messaggi().join(u' ').contains(QString::fromUtf8(k.messaggio))) << f.messaggi().join(u' ').toStdString();
    EXPECT_EQ(f.contatore(), "0");
    EXPECT_NE(f.righe("select num from ver"), "2.09.090");
    EXPECT_EQ(f.righe("select count(*) from collPV"), "1") << "staged rows wait with the set";
  }
}

TEST(FixPersonalizzati, UnaDomandaRifiutataLasciaIlPassoInAttesa) {
  Installazione f;
  // With sites 2 and 3, the row of contract 1 at site 1 becomes the one for site 2 and a copy is
  // added for site 3. The row of contract 2 is left alone.
  f.passo(1, "duplicaQualificheSedi", R"({"sedi": [2, 3]})");
  f.passo(2, "versioneDatabase", R"({"num": "2.09.090"})");
  // No answer is prepared for this start, and the question counts as declined.
  EXPECT_TRUE(f.avvia());
  EXPECT_EQ(f.contatore(), "0");
  // Still the two rows of the fixture: the question comes before the first write.
  EXPECT_EQ(f.righe("select count(*) from qualContr"), "2");
  EXPECT_NE(f.righe("select num from ver"), "2.09.090") << "later steps wait for it";
  f.c.interazione.risposte = {true};
  EXPECT_TRUE(f.avvia()) << f.messaggi().join(u'\n').toStdString();
  EXPECT_EQ(f.righe("select idSede || ':' || coalesce(versione, '') from qualContr where idContratto = 1 order by id"),
            "2:,3:FIX4")
      << "the running contract's row moves to the first site and is copied to the others";
  EXPECT_EQ(f.contatore(), "2");
  EXPECT_TRUE(f.messaggi().contains("Elaborazione dati: Duplicazione eseguita!"));
}

TEST(FixPersonalizzati, ModelliDiReportEContratti) {
  Installazione f;
  // Model 40 is there to hold the highest id, so that a copy step taking that id for its own would
  // be caught.
  f.esegui("insert into modelliContratti (id, descrizione, idTipoContratto, titolo, attivo, dimFont) values "
           "(3, 'Contratto personalizzato', 1, 'ACCORDO', 1, 8), (40, 'Altro', 1, 'X', 1, 8)");
  // The third text is withdrawn and must not reach the copy.
  f.esegui("insert into testiModelli (idModello, tipo, ordine, testo, deleted) values (3, 'P', 1, 'Premessa', 0), "
           "(3, 'A', 1, 'Articolo', 0), (3, 'A', 2, 'Ritirato', 1)");
  // Gives the copy step a contract of type 2 to move, while contract 1 keeps type 1.
  f.esegui("update contratti set IDtipoContratto = 2 where id = 2");
  // The title begins with a space, and the check below expects it stored exactly so.
  f.passo(1, "aggiungiModelloReport", R"({"titolo": " EXPORT SPORTRICK", "idReport": 18, "centriBRV": "NORD"})");
  // Steps 2 and 3 depend on their order. First both contracts go to model 3, then those of type 2
  // move on to the copy; the other way round, step 2 would bring them back to model 3.
  f.passo(2, "modelloPerTuttiIContratti", R"({"idModello": 3, "descrizione": "Contratto personalizzato [S]"})");
  f.passo(3, "copiaModelloPerTipo", R"({"idModello": 3, "idTipoContratto": 2, "descrizioneCopia": "[A] Contratto personalizzato",
                                        "descrizioneOriginale": "[S] Contratto personalizzato"})");
  ASSERT_TRUE(f.avvia()) << f.messaggi().join(u'\n').toStdString();
  EXPECT_EQ(f.righe("select titolo || ':' || idReport || ':' || idUtente || ':' || centriBRV from modelliReport "
                    "where centriBRV = 'NORD'"),
            " EXPORT SPORTRICK:18:0:NORD");
  // The copy is found by its description, since its id is known only after the insert; the checks
  // that follow build on it.
  const QString copia = f.righe("select id from modelliContratti where descrizione = '[A] Contratto personalizzato'");
  EXPECT_NE(copia, "40") << "the copy's id is its own insert's, never the highest id before it";
  EXPECT_EQ(f.righe("select idTipoContratto || ':' || titolo || ':' || dimFont from modelliContratti where id = " + copia),
            "2:ACCORDO:8");
  EXPECT_EQ(f.righe("select tipo || ordine || testo from testiModelli where idModello = " + copia + " order by tipo desc"),
            "P1Premessa,A1Articolo")
      << "only the live texts";
  // Contract 2 is withdrawn and still follows the copy: the steps assign models to withdrawn
  // contracts too.
  EXPECT_EQ(f.righe("select id || ':' || idModello from contratti order by id"), "1:3,2:" + copia);
  EXPECT_EQ(f.righe("select descrizione from modelliContratti where id = 3"), "[S] Contratto personalizzato");
}

TEST(FixPersonalizzati, EliminazioniTolgonoLeRigheCollegate) {
  Installazione f;
  f.esegui("insert into qualRic (id, idRicevuta, idQualContr, idQualifica) values (2, 1, 1, 1), (3, 2, 1, 1), "
           "(4, 99, 1, 1)");
  f.esegui("insert into dipendenti (id, cognome) values (3, 'SENZA CONTRATTI')");
  f.esegui("insert into SR_Compensi (id) values (1), (2)");
  // The order matters: the first two steps remove contract 2 and the receipts, and so create the
  // orphans that step 3 clears. Collaborator 2 has no contract left by then; collaborator 1 keeps
  // contract 1 and stays.
  f.passo(1, "eliminaRigheCancellate", R"({"tabelle": ["contratti"]})");
  f.passo(2, "eliminaRicevutePagateAnno", R"({"anno": 2016})");
  f.passo(3, "eliminaOrfani");
  f.passo(4, "eliminaRighe", R"({"tabella": "SR_Compensi", "id": 2})");
  ASSERT_TRUE(f.avvia()) << f.messaggi().join(u'\n').toStdString();
  EXPECT_EQ(f.righe("select count(*) from contratti where id = 2"), "0");
  EXPECT_EQ(f.righe("select count(*) from qualContr where id = 2"), "0") << "the contract's rows go with it";
  EXPECT_EQ(f.righe("select count(*) from ricevute"), "0") << "receipt 3 with its contract, 1 and 2 paid in 2016";
  EXPECT_EQ(f.righe("select count(*) from qualRic"), "0") << "no line outlives its receipt";
  EXPECT_EQ(f.righe("select id from dipendenti order by id"), "1") << "collaborators without contracts or receipts go";
  EXPECT_EQ(f.righe("select id from SR_Compensi"), "1");
  EXPECT_EQ(f.contatore(), "4");
}

TEST(FixPersonalizzati, UnaTabellaFuoriElencoNonSiSvuota) {
  Installazione f;
  // Receipts and collaborators are not among the tables this step may empty, and naming them makes
  // the whole step fail.
  f.passo(1, "svuotaTabelle", R"({"tabelle": ["ricevute", "dipendenti"]})");
  EXPECT_FALSE(f.avvia());
  EXPECT_EQ(f.righe("select count(*) from ricevute"), "3") << "nothing of the step is written";
  EXPECT_EQ(f.contatore(), "0");
}

TEST(FixPersonalizzati, OperazioniDiRiparazione) {
  Installazione f;
  // The repairs are called directly here, without rows in passiFix, so neither the set nor the
  // counter takes part.
  ASSERT_TRUE(annullaRicevutaFix(f.c.db, 1));
  EXPECT_EQ(f.righe("select deleted || ':' || dataDEL from ricevute where id = 1"), "1:FIX-11");
  ASSERT_TRUE(ripristinaRicevuta(f.c.db, 1));
  ASSERT_TRUE(ripristinaContratto(f.c.db, 2));
  // Sorted by value and not by table: the single 1 comes last and stands for receipt 3, still
  // withdrawn after its contract is back.
  EXPECT_EQ(f.righe("select deleted from contratti where id = 2 union all select deleted from qualContr where id = 2 "
                    "union all select deleted from ricevute where id in (1, 3) order by 1"),
            "0,0,0,1")
      << "restoring a contract leaves its receipts withdrawn";
  // Two near misses for the correction below: contract 3 is at another centre, contract 4 is at
  // the right one but ended in 2020.
  f.esegui("insert into contratti (id, idDip, idCentro, dataFineEFF, deleted) values (3, 1, 2, '2027-06-30', 0), "
           "(4, 1, 1, '2020-06-30', 0)");
  f.esegui("insert into qualContr (id, idContratto, idQualifica) values (3, 3, 1), (4, 4, 1)");
  f.esegui("insert into qualRic (id, idRicevuta, idQualContr, idQualifica) values (2, 1, 1, 1)");
  ASSERT_TRUE(correggiQualificheCentri(f.c.contesto(), {{1, {1}}}));
  EXPECT_EQ(f.righe("select id || ':' || idQualifica from qualContr where id in (1, 3, 4) order by id"), "1:3,3:1,4:1")
      << "only running contracts of the listed collaborator at that centre";
  // The line of receipt 1 hangs on qualification row 1, and its qualification changes with that
  // row.
  EXPECT_EQ(f.righe("select idQualifica from qualRic where id = 2"), "3");
}

TEST(FixPersonalizzati, EliminaDisciplinaRitiraOgniRigaPubblicata) {
  Installazione f;
  test::ServizioPresenzeFinto servizio;
  f.c.sessione.urlPresenzeWeb = servizio.base();
  f.esegui("insert into discipline (id, descrizione) values (7, 'Pesi'), (8, 'Yoga')");
  // Rows 5 and 6 are published, with their ids on the service; rows 7 and 8 have idPresenze 0 and
  // so nothing to withdraw there.
  f.esegui("insert into qualContr (id, idContratto, idDisciplina, idPresenze, okWeb) values (5, 1, 7, 501, 1), "
           "(6, 1, 7, 502, 1), (7, 1, 7, 0, 0), (8, 1, 8, 0, 0)");
  // Discipline 8 goes first, while the list of requests is still empty; after discipline 7 the
  // check for no calls could not hold.
  ASSERT_TRUE(eliminaDisciplina(f.c.contesto(), 8));
  EXPECT_TRUE(servizio.richieste.isEmpty()) << "a discipline without published rows calls no service";
  ASSERT_TRUE(eliminaDisciplina(f.c.contesto(), 7));
  QStringList ritirati;
  // The three values follow one another without a separator: "501DS" is id 501, then what was sent
  // as stato and deleted.
  for (const auto& r : servizio.richieste)
    ritirati << r.percorso + u'?' + r.valori.queryItemValue("id") + r.valori.queryItemValue("stato") +
                    r.valori.queryItemValue("deleted");
  EXPECT_EQ(ritirati, (QStringList{"/setContratto.php?501DS", "/setContratto.php?502DS"})) << "every published row";
  // Published rows lose their id on the service once withdrawn, so nothing points to it any more.
  // Row 7 is withdrawn as well, without a request.
  EXPECT_EQ(f.righe("select id || ':' || deleted || ':' || idPresenze from qualContr where idDisciplina = 7 order by id"),
            "5:1:0,6:1:0,7:1:0");
  EXPECT_EQ(f.righe("select deleted from discipline where id = 7"), "1");
}

// A discipline withdrawn takes its lines of nothing and those of withdrawn
// receipts; a line a live receipt pays with stays, or the receipt would no
// longer add up.
TEST(FixPersonalizzati, EliminaDisciplinaLasciaLeRigheDelleRicevutePagate) {
  Installazione f;
  f.esegui("insert into discipline (id, descrizione) values (7, 'Pesi')");
  f.esegui("insert into qualContr (id, idContratto, idDisciplina) values (5, 1, 7)");
  // One line for each case: 10 pays 4 × 250000 = 1000000 on live receipt 1, 11 is worth nothing on
  // live receipt 2, 12 has an amount but sits on withdrawn receipt 3.
  f.esegui("insert into qualRic (id, idRicevuta, idQualContr, idDisciplina, qtaPrestazioni, compUnitario, totCompenso) "
           "values (10, 1, 5, 7, 4, 250000, 1000000), (11, 2, 5, 7, 0, 250000, 0), (12, 3, 5, 7, 4, 250000, 1000000)");
  ASSERT_TRUE(ritiraDisciplina(f.c.db, 7));
  EXPECT_EQ(f.righe("select id || ':' || deleted from qualRic where idDisciplina = 7 order by id"), "10:0,11:1,12:1");
  EXPECT_EQ(f.righe("select deleted from qualContr where id = 5"), "1");
}

// A receipt a SEPA file paid, then changed on the card: the repair steps
// that purge the retired rows leave the receipt stored in its place paid
// by that file, as every live receipt it paid.
TEST(FixPersonalizzati, UnaRicevutaPagataECambiataRestaPagataDopoLEpurazione) {
  Installazione f;
  const QString file = "SepaBPM1-20160210-093000";
  pagateCon(f, file, "1, 2");
  // Replacing does not overwrite: receipt 1 becomes a withdrawn row and the new one carries its id
  // in oldIDric. That withdrawn row is what the purge then removes.
  ASSERT_TRUE(ArchivioRicevute(f.c.contesto()).sostituisci(1, gennaioSullaScheda()));
  f.passo(1, "eliminaRigheCancellate", R"({"tabelle": ["ricevute"]})");
  ASSERT_TRUE(f.avvia()) << f.messaggi().join(u'\n').toStdString();
  EXPECT_EQ(f.righe("select count(*) from ricevute where deleted = 1"), "0");
  // The inner join drops a transfer whose receipt no longer exists, so two rows prove that both
  // transfers point to live receipts. Receipt 2 was never replaced and shows 0; the replacement
  // shows 1.
  EXPECT_EQ(f.righe("select ricevute.oldIDric || ':' || idMessaggio from bonificiFileSEPA inner join ricevute on "
                    "ricevute.id = idRicevuta order by ricevute.id"),
            "0:" + file + ",1:" + file)
      << "the receipt stored in place of the first keeps what the file sent";
}

// A contract retired, then restored by a repair step: only the receipts
// retired with it come back. The receipt changed on the card before stays
// a retired row behind its replacement, which keeps the SEPA mark; the one
// deleted on the card before stays deleted. One live receipt a month, paid
// once.
TEST(FixPersonalizzati, IlContrattoRipristinatoRiportaSoloLeRicevuteRitirateConEsso) {
  Installazione f;
  const QString file = "SepaBPM1-20160210-093000";
  pagateCon(f, file, "1, 2");
  // Live lines for both receipts, so the last check can tell whether lines of receipts that stay
  // withdrawn come back by mistake.
  f.esegui("insert into qualRic (idRicevuta, idQualContr, idQualifica, totCompenso, deleted) values "
           "(1, 1, 1, 100000, 0), (2, 1, 1, 100000, 0)");
  NuovaRicevuta r = gennaioSullaScheda();
  r.righe = {RigaRicevuta{}};
  r.righe[0].idQualContr = 1;
  r.righe[0].idQualifica = 1;
  r.righe[0].totCompenso = Money::daEuro(12);
  const auto sostituita = ArchivioRicevute(f.c.contesto()).sostituisci(1, r);
  ASSERT_TRUE(sostituita);
  const QString nuova = QString::number(sostituita->id);
  // The replacement, this deletion and that of the contract each fall a minute apart, so the
  // receipts withdrawn earlier do not share their moment with those withdrawn with the contract.
  f.c.orologio.imposta(lunediMattina.addSecs(60));
  // Deleting a paid receipt takes the signature of its SEPA payment, read just before. The payment
  // must exist for this to be read, which pagateCon() has seen to.
  ASSERT_TRUE(ArchivioRicevute(f.c.contesto()).elimina(2, pagamentoSEPA(f.c.db, 2)->firma()));

  f.c.orologio.imposta(lunediMattina.addSecs(120));
  PresenzeWEB web(f.c.http, f.c.interazione, indirizziWEB(f.c.contesto()));
  // One yes for each question the deletion may put; with none left a question would count as
  // declined.
  f.c.interazione.risposte = {true, true, true};
  ASSERT_TRUE(OperazioniContratto(f.c.contesto(), web).elimina(1, "Istruttore", "Anna", "ROSSI"));
  // The replacement must be withdrawn too at this point, or finding it live after the restore
  // would prove nothing.
  ASSERT_EQ(f.righe("select count(*) from ricevute where idContratto = 1 and deleted = 0"), "0");

  ASSERT_TRUE(ripristinaContrattoRicevute(f.c.db, 1));
  EXPECT_EQ(f.righe("select deleted from contratti where id = 1"), "0");
  // No order is needed, as one row is expected: the replacement, for month 1, with the file's
  // mark. Receipt 1 would show up as a second January and receipt 2 as month 3.
  EXPECT_EQ(f.righe("select id || ':' || NumMeseRif || ':' || coalesce(idBonificoSEPA, '') from ricevute "
                    "where idContratto = 1 and deleted = 0"),
            nuova + ":1:" + file);
  // Lines follow their receipts: those of receipts 1 and 2 stay withdrawn, and only the line of
  // the replacement is live again.
  EXPECT_EQ(f.righe("select idRicevuta from qualRic where deleted = 0 and idRicevuta in (select id from ricevute "
                    "where idContratto = 1)"),
            nuova);
}
