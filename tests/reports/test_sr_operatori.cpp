// The SportRick operators window's logic against a service of our own:
// which operators are offered, the collaborators and season contracts the
// import makes, and that one operator that fails leaves the others right.
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "servizio_sportrick_finto.h"
#include "sr_operatori.h"

using namespace brivanto;

namespace {

// The values go into the XML as they are, without escaping, so a caller must not pass text holding
// & or <. `altri` is appended after the fixed elements and must already be made of whole elements.
QByteArray operatore(const char* id, const char* cognome, const char* nome, const char* cf,
                     const char* nascita = "1990-05-12T00:00:00", const char* altri = "") {
  return QByteArray("<id>") + id + "</id><cognome>" + cognome + "</cognome><nome>" + nome + "</nome><codicefiscale>" +
         cf + "</codicefiscale><sesso>F</sesso><datanascita>" + nascita + "</datanascita>" + altri;
}

// The members are built in declaration order before the constructor's body runs, so `d` has to
// stay above `o`, whose initializer takes its context from `d.c`. The body then fills the service
// and the database with one operator for each outcome of the fetch.
struct Operatori : ::testing::Test {
  Operatori() {
    d.c.impostazioni.opzSRConn = servizio.base();
    d.c.sessione.idUtenteCorrente = 3;
    // A fetch makes two requests, so the activities need a document too, even an empty one.
    servizio.documenti[richiestaAttivita.percorso] = test::documentoSR("ArrayOfAttivita", "Attivita", {});
    // Operator 41 has no collaborator; 42, 43 and 44 match one by tax code; 45 has only blanks as
    // tax code, to be set against collaborator 13, whose code is empty.
    servi({operatore("41", "Nuovi", "Anna", "NVONNA90E52H501X", "1990-05-12T00:00:00",
                     "<luogonascita>Roma (RM)</luogonascita><comune>Cantu'</comune><cap> 22063 9</cap>"
                     "<cellulare>333 12.34-56/78 901 23</cellulare><indirizzo>Via dell'Orto 3</indirizzo>"
                     "<note>prima nota</note><email>anna@nuovi.it</email>"),
           operatore("42", "Legati", "Bruno", "LGTBRN80A01F205Z"), operatore("43", "Altri", "Carla", "LTRCRL80A41F205Y"),
           operatore("44", "Senza", "Dario", "SNZDRA80A01F205W"), operatore("45", "Bianchi", "Ezio", "  ")});
    d.esegui("insert into centriSportivi (id, ragioneSociale, idSportRick, deleted) values (1, 'Nord', '9', 0), "
             "(2, 'Sud', '8', 0)");
    d.esegui("insert into dipendenti (id, cognome, nome, codFiscale, idSportRick, deleted) values "
             "(10, 'Legati', 'Bruno', 'LGTBRN80A01F205Z', null, 0), (11, 'Altri', 'Carla', 'LTRCRL80A41F205Y', '99', 0), "
             "(12, 'Senza', 'Dario', 'SNZDRA80A01F205W', '', 0), (13, 'Vuoto', 'Codice', '', '', 0)");
    // The start dates decide the outcome for the 2025 season: 20 and 15 September count as its
    // contracts at the fetch, 31 August does not.
    d.esegui("insert into contratti (idDip, idCentro, inizio, fine, deleted) values (10, 1, '2025-09-20', "
             "'2026-07-31', 0), (11, 1, '2025-09-15', '2026-07-31', 0), (12, 1, '2025-08-31', '2026-07-31', 0)");
    centro = CentroSR{1, QStringLiteral("Nord"), QStringLiteral("9")};
  }
  // The whole document is replaced, so a test calling this again drops the operators the fixture
  // served.
  void servi(const QList<QByteArray>& operatori) {
    servizio.documenti[richiestaOperatori.percorso] = test::documentoSR("ArrayOfOperatore", "Operatore", operatori);
  }
  const RigaOperatore& riga(const QString& cognome) {
    for (const RigaOperatore& r : o.righe())
      if (r.cognome == cognome) return r;
    // Throwing makes the test fail on a surname that is not in the rows, where there is nothing to
    // return a reference to.
    throw std::out_of_range("riga");
  }
  // In SQL a null operand makes the whole concatenation null, hence the coalesce: a contract
  // without `dataFineEFF` shows "-" there instead of losing its line.
  QString contratti(qint64 idDip) {
    return d.righe(QStringLiteral("select idCentro || '|' || inizio || '|' || fine || '|' || coalesce(dataFineEFF, '-') || '|' || "
                                  "IDtipoContratto from contratti where idDip = %1 and deleted = 0 order by id")
                       .arg(idDip));
  }
  test::DatiAperti d{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
  test::ServizioSportRickFinto servizio;
  OperatoriSportRick o{d.c.contesto()};
  CentroSR centro;
};

}  // namespace

TEST_F(Operatori, IlRecuperoSegnaCiòCheMancaECollegaChiHaIlContratto) {
  ASSERT_TRUE(o.recupera(&centro, 2025));
  ASSERT_EQ(o.righe().size(), 5);
  // Altri was served third and comes first: the rows do not keep the service's order.
  EXPECT_EQ(o.righe()[0].cognome, "Altri");
  EXPECT_EQ(riga("Nuovi").note, "Anagrafica e contratto da inserire!");
  EXPECT_TRUE(riga("Nuovi").spuntata);
  EXPECT_EQ(riga("Legati").note, "");
  EXPECT_FALSE(riga("Legati").spuntata);
  // Collaborator 12 is found by tax code, but his contract starts on 31 August 2025, so only the
  // contract is asked for.
  EXPECT_EQ(riga("Senza").note, "Contratto da inserire!");
  EXPECT_TRUE(riga("Senza").spuntata);
  // No tax code: never matched to the collaborator without one.
  EXPECT_FALSE(riga("Bianchi").spuntata);
  EXPECT_TRUE(riga("Bianchi").note.contains("Codice fiscale mancante"));
  // The two are Nuovi and Senza, the rows ticked by the fetch; Legati, Altri and Bianchi are not
  // counted.
  EXPECT_EQ(o.totale(), "Totale operatori da recuperare: 2");
  EXPECT_FALSE(o.totaleVerde());
  EXPECT_EQ(o.didascaliaImporta(), "Importa i collaboratori selezionati (2)");
  // The collaborator with a contract from 20 September is linked; one
  // linked to another operator keeps his link.
  EXPECT_EQ(d.righe("select id || '|' || coalesce(idSportRick, '-') from dipendenti where id in (10, 11, 12, 13) "
                    "order by id"),
            "10|42,11|99,12|,13|");
  ASSERT_EQ(servizio.richieste.size(), 2);
  // The operators are asked for with the centre's SportRick id, "9", not with its id in our
  // database, 1.
  EXPECT_EQ(servizio.richieste[1].valori.queryItemValue("intestazioneid"), "9");
}

// Both refusals come before any request is sent, and the result names the control that is to get
// the focus.
TEST_F(Operatori, SenzaCentroOStagioneNonRecupera) {
  EXPECT_EQ(o.recupera(nullptr, 2025).focus(), "cIntestazioni");
  EXPECT_EQ(o.recupera(&centro, 0).focus(), "cStagioni");
  EXPECT_TRUE(servizio.richieste.isEmpty());
}

TEST_F(Operatori, LImportazioneCreaCollaboratoreEContrattoDellaStagione) {
  ASSERT_TRUE(o.recupera(&centro, 2025));
  const ImportazioneOperatori fatto = o.importa();
  // Two rows are ticked but one contract is made: Nuovi gets collaborator and contract, while
  // Senza's contract from 31 August is accepted as the season's and nothing is added for him.
  EXPECT_EQ(fatto.collaboratori, 1);
  EXPECT_EQ(fatto.contratti, 1);
  EXPECT_TRUE(fatto.scartati.isEmpty()) << fatto.scartati.join("; ").toStdString();
  // The served values are normalised on their way in: "Cantu'" becomes "Cantù", the postcode keeps
  // 22063, the province goes from "Roma (RM)", the phone keeps 11 digits without separators, the
  // time is cut from the birth date, and the address's apostrophe is stored as a backtick. The 3
  // is the session's user.
  EXPECT_EQ(d.righe("select cognome || '|' || nome || '|' || citta || '|' || cap || '|' || dnascita || '|' || lnascita "
                    "|| '|' || telCell || '|' || indirizzo || '|' || noteagg || '|' || PagamPref || '|' || idUtente "
                    "|| '|' || idSportRick || '|' || sesso from dipendenti where codFiscale = 'NVONNA90E52H501X'"),
            "Nuovi|Anna|Cantù|22063|1990-05-12|Roma|33312345678|Via dell`Orto 3|prima nota|A|3|41|F");
  // The database assigned this id during the import, so it is read back by tax code before the
  // contract can be looked up.
  const QString nuovo = d.righe("select id from dipendenti where codFiscale = 'NVONNA90E52H501X'");
  EXPECT_EQ(contratti(nuovo.toLongLong()), "1|2025-09-15|2026-07-31|2026-07-31|1");
  // The contract from 31 August is not the centre's season contract at the
  // fetch, but is one of the season at the import.
  EXPECT_EQ(contratti(12), "1|2025-08-31|2026-07-31|-|0");
  EXPECT_EQ(d.righe("select q.idQualifica || '|' || q.idDisciplina || '|' || q.compenso || '|' || q.idCcosti || '|' || "
                    "q.prevBudget from qualContr q join contratti c on c.id = q.idContratto where c.idDip = " +
                    nuovo),
            "1|1|10000|1|1");
  EXPECT_TRUE(d.c.sessione.aggiornaLista);
  EXPECT_EQ(o.spuntati(), 0);
  EXPECT_EQ(d.c.interazione.voci.last().testo, "I collaboratori selezionati sono stati importati correttamente!");
  // Importing the same operators again for the season adds nothing.
  ASSERT_TRUE(o.recupera(&centro, 2025));
  // Ticking every row also forces those the fetch left unticked, so the counts prove the import
  // itself refuses duplicates: 3 contracts of the fixture plus 1, and 4 collaborators plus 1.
  o.spuntaTutti(true);
  o.importa();
  EXPECT_EQ(d.righe("select count(*) from contratti"), "4");
  EXPECT_EQ(d.righe("select count(*) from dipendenti"), "5");
}

TEST_F(Operatori, UnOperatoreCheFallisceNonToccaGliAltri) {
  // Primo and Terzo are good and stand around the failing ones, so an import that stopped at the
  // first failure would miss Terzo. 31/02/1990 is a day that does not exist.
  servi({operatore("51", "Primo", "Uno", "PRMNUO80A01F205A"), operatore("52", "Rifiutato", "Due", "RFTDUE80A01F205B"),
         operatore("53", "Terzo", "Tre", "TRZTRE80A01F205C"),
         operatore("54", "Data", "Quattro", "DTAQTT80A01F205D", "31/02/1990"), operatore("45", "Bianchi", "Ezio", "")});
  // The condition limits the refusal to one tax code; the inserts of the other operators go
  // through. It has to be in place before `importa`.
  test::rifiutaScritture(d.c.db.connessione(), "dipendenti", "insert", "new.codFiscale = 'RFTDUE80A01F205B'");
  ASSERT_TRUE(o.recupera(&centro, 2025));
  o.spuntaTutti(true);
  const ImportazioneOperatori fatto = o.importa();
  EXPECT_EQ(fatto.collaboratori, 2);
  EXPECT_EQ(fatto.scartati.size(), 3) << fatto.scartati.join("; ").toStdString();
  // All three checks read the same last message, so the discarded operators must be listed
  // together in one message, each with its name.
  EXPECT_TRUE(d.c.interazione.voci.last().testo.contains("Rifiutato Due"));
  EXPECT_TRUE(d.c.interazione.voci.last().testo.contains("Data Quattro: data di nascita non valida"));
  EXPECT_TRUE(d.c.interazione.voci.last().testo.contains("Bianchi Ezio: codice fiscale mancante"));
  // Each contract is its own collaborator's; the one without a tax code got none.
  EXPECT_EQ(d.righe("select d.cognome from contratti c join dipendenti d on d.id = c.idDip where c.inizio = "
                    "'2025-09-15' order by d.cognome"),
            "Altri,Primo,Terzo");
  // Collaborator 13 has an empty tax code, like Bianchi, and must not receive that operator's
  // contract.
  EXPECT_EQ(contratti(13), "");
}
