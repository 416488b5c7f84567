// The SportRick compensations window's logic against a service of our own:
// what is listed, what the import stores, and that a compensation a
// receipt has paid is never stored again, so no receipt pays it twice.
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "lettura_elenco_ricevute.h"
#include "servizio_sportrick_finto.h"
#include "sr_compensi.h"

using namespace brivanto;
using test::compensoSR;

namespace {

// The fixture stages one month at one centre, with a service that sends compensations and an
// archive that knows only some of the collaborators. Tests call recupera to fill the list, which
// also sets the ticks, then importa to store the ticked rows, and read SR_Compensi back. The
// object under test is built from the context before the constructor body fills in the service
// address, so it has to see later changes to the settings rather than work from a copy.
struct Compensi : ::testing::Test {
  Compensi() {
    d.c.impostazioni.opzSRConn = servizio.base();
    d.c.sessione.idUtenteCorrente = 3;
    servizio.documenti[richiestaAttivita.percorso] = test::documentoSR(
        "ArrayOfAttivita", "Attivita", {test::attivitaSR("1", "Nuoto"), test::attivitaSR("2", "Danza")});
    // Three of the six can be listed: 501, 502 and 503. 504 names collaborator 99, whom the
    // archive does not have, 505 names activity 7, which the service does not send, and 506
    // belongs to collaborator 44, who is marked deleted below.
    servi({compensoSR("501", "42", "1", "9", "120.50", "90.5", "0", "M"), compensoSR("502", "42", "2", "9", "0.00"),
           compensoSR("503", "43", "1", "9", "60", "0", "4", "T"), compensoSR("504", "99", "1", "9", "5"),
           compensoSR("505", "42", "7", "9", "5"), compensoSR("506", "44", "1", "9", "5")});
    d.esegui("insert into centriSportivi (id, ragioneSociale, idSportRick, deleted) values (1, 'Nord srl', '9', 0)");
    d.esegui("insert into dipendenti (id, cognome, nome, idSportRick, deleted) values (10, 'Rossi', 'Anna', '42', 0), "
             "(11, 'Bianchi', 'Bruno', '43', 0), (12, 'Verdi', 'Carlo', '44', 1)");
    centro = CentroSR{1, QStringLiteral("Nord srl"), QStringLiteral("9")};
  }
  void servi(const QList<QByteArray>& compensi) {
    servizio.documenti[richiestaCompensi.percorso] = test::documentoSR("ArrayOfCompenso", "Compenso", compensi);
  }
  // Always retrieves again before importing, so each call works on what the service sends at that
  // moment and on freshly set ticks.
  ImportazioneCompensi importa(bool sostituisci = true) {
    EXPECT_TRUE(c.recupera(&centro, 2026, 3));
    return c.importa(sostituisci);
  }
  // The coalesce shows an unpaid row as 0; without it a null idRicevuta would make the whole
  // concatenated text null.
  QString memorizzati() {
    return d.righe("select idSR || '|' || idDip || '|' || importo || '|' || coalesce(idRicevuta, 0) from SR_Compensi "
                   "order by idSR");
  }
  test::DatiAperti d{QDateTime(QDate(2026, 4, 2), QTime(9, 0))};
  test::ServizioSportRickFinto servizio;
  CompensiSportRick c{d.c.contesto()};
  CentroSR centro;
};

}  // namespace

TEST(ImportoSportRick, LeggeIlPuntoDecimaleDelServizio) {
  EXPECT_EQ(importoSportRick("120.50"), Money::daCentesimi(12050));
  // Spaces around the number are ignored and a single decimal digit counts as tenths, so 1234.5 is
  // 123450 cents.
  EXPECT_EQ(importoSportRick(" 1234.5 "), Money::daCentesimi(123450));
  EXPECT_EQ(importoSportRick("-3"), Money::daEuro(-3));
  // A comma, a second point, an exponent and an empty text are refused rather than read in part:
  // 12,50 must not pass for 12 or for 1250.
  for (const char* t : {"12,50", "1.234.50", "", "abc", "1e3"}) EXPECT_FALSE(importoSportRick(t)) << t;
}

TEST(AnniSportRick, ADicembreAncheIlProssimo) {
  // The two dates sit on either side of the change: on 30 November the list still ends with the
  // current year, a day later with the next one.
  EXPECT_EQ(CompensiSportRick::anni(QDate(2026, 11, 30)).last(), 2026);
  EXPECT_EQ(CompensiSportRick::anni(QDate(2026, 12, 1)).last(), 2027);
  EXPECT_EQ(CompensiSportRick::anni(QDate(2026, 12, 1)).first(), 2018);
}

TEST_F(Compensi, ElencaICompensiDeiCollaboratoriCollegati) {
  ASSERT_TRUE(c.recupera(&centro, 2026, 3));
  ASSERT_EQ(c.righe().size(), 3);
  // Rows are ordered by collaborator, not as the service sent them: Bianchi's 503 comes before
  // Rossi's 501 and 502.
  const RigaCompensoSR& primo = c.righe()[0];
  EXPECT_EQ(primo.collaboratore, "Bianchi Bruno");
  EXPECT_EQ(primo.turni, "4");
  const RigaCompensoSR& nuoto = c.righe()[1];
  EXPECT_EQ(nuoto.idSR, "501");
  EXPECT_EQ(nuoto.attivita, "Nuoto");
  EXPECT_EQ(nuoto.importo, "120,50");
  // The list shows 90 for the 90.5 minutes sent, but only the display loses the half: the import
  // stores 90.5.
  EXPECT_EQ(nuoto.minuti, "90");
  EXPECT_TRUE(nuoto.spuntata);
  EXPECT_FALSE(c.righe()[2].spuntata) << "an amount of 0 is listed unticked";
  EXPECT_EQ(c.totale(), "Totale compensi recuperati: 3");
  EXPECT_EQ(c.didascaliaImporta(), "Importa i compensi selezionati (2)");
  ASSERT_EQ(servizio.richieste.size(), 2);
  // The activities are requested first, so the compensations are the second request;
  // intestazioneid carries the centre's idSportRick, 9, and not its archive id, 1.
  EXPECT_EQ(servizio.richieste[1].valori.toString(), "intestazioneid=9&anno=2026&mese=3");
  EXPECT_EQ(c.recupera(nullptr, 2026, 3).focus(), "cIntestazioni");
}

TEST_F(Compensi, LImportazioneMemorizzaImportiComeDenaro) {
  const ImportazioneCompensi fatto = importa();
  // 502 is listed but starts unticked because its amount is 0, so only 501 and 503 are stored.
  EXPECT_EQ(fatto.importati, 2);
  // importo is stored in ten-thousandths of a euro: 120.50 becomes 1205000. The ids of the
  // collaborator and the centre are those of the archive, 10 and 1, not the service's 42 and 9.
  EXPECT_EQ(d.righe("select idSR || '|' || idDip || '|' || idCentro || '|' || importo || '|' || minuti || '|' || "
                    "criterio || '|' || anno || '|' || numMese || '|' || nomeCentro || '|' || attivita from "
                    "SR_Compensi where idSR = '501'"),
            "501|10|1|1205000|90.5|M|2026|3|Nord srl|Nuoto");
  // The compensation points to the activity by its local id; the service's own id stays in idSR,
  // so the join has to go through a.id. The 3 is the session user set in the fixture.
  EXPECT_EQ(d.righe("select a.idSR || '|' || a.nome || '|' || a.codice || '|' || a.idUtente from SR_Compensi s join "
                    "SR_Attivita a on a.id = s.idAttivitaSR where s.idSR = '503'"),
            "1|Nuoto|C1|3");
  EXPECT_EQ(d.c.interazione.voci.last().testo, "I compensi sono stati acquisiti correttamente!");
  EXPECT_EQ(c.spuntati(), 0);
  // The receipts take the month's amounts as they were stored.
  const auto servizi = LetturaElencoRicevute(d.c.db, d.c.impostazioni).sportRick(1, 2026, 3);
  EXPECT_EQ(servizi.value(10).somma, Money::daCentesimi(12050));
  EXPECT_TRUE(servizi.value(10).testo.contains("<li>Nuoto: 120,50 € (")) << servizi.value(10).testo.toStdString();
}

// A receipt paid compensation 501; the service then sends it again with
// another amount, another amount for 503 and a new 507.
TEST_F(Compensi, UnCompensoPagatoNonVienePagatoDueVolte) {
  importa();
  // Stands in for a receipt run: a filled idRicevuta is what marks a compensation as paid.
  d.esegui("update SR_Compensi set idRicevuta = 77 where idSR = '501'");
  servi({compensoSR("501", "42", "1", "9", "130.00"), compensoSR("503", "43", "1", "9", "65"),
         compensoSR("507", "42", "2", "9", "10")});
  const ImportazioneCompensi fatto = importa();
  // The two are 503, updated in place from 60 to 65, and the new 507. The paid 501 is not counted
  // and keeps both its old amount and its receipt.
  EXPECT_EQ(fatto.importati, 2);
  EXPECT_EQ(memorizzati(), "501|10|1205000|77,503|11|650000|0,507|10|100000|0");
  ASSERT_EQ(fatto.conservati.size(), 1);
  // Names the stored amount, 120,50, and not the 130,00 just sent, so the user sees what was kept.
  EXPECT_EQ(fatto.conservati[0], "Rossi Anna - Nuoto: 120,50");
  EXPECT_TRUE(d.c.interazione.voci.last().testo.contains("Rossi Anna - Nuoto: 120,50"));
  // A receipt run now pays only what is new.
  const auto servizi = LetturaElencoRicevute(d.c.db, d.c.impostazioni).sportRick(1, 2026, 3);
  // Rossi is due only the 10 euros of 507; with 501 counted again the sum would be 130,50.
  EXPECT_EQ(servizi.value(10).somma, Money::daEuro(10));
  EXPECT_EQ(servizi.value(11).somma, Money::daEuro(65));
}

TEST_F(Compensi, SostituireTogliICompensiNonPiuInviatiSoloSeNonPagati) {
  importa();
  servi({compensoSR("503", "43", "1", "9", "65")});
  importa(false);
  EXPECT_EQ(memorizzati(), "501|10|1205000|0,503|11|650000|0") << "without replacing, the others stay";
  servi({compensoSR("508", "42", "1", "9", "15")});
  // Replacing reaches only as far as the collaborators in the import: 501 goes because the service
  // now sends 508 for Rossi, while Bianchi's 503 stays although it is no longer sent.
  importa(true);
  EXPECT_EQ(memorizzati(), "503|11|650000|0,508|10|150000|0");
  d.esegui("update SR_Compensi set idRicevuta = 78 where idSR = '508'");
  servi({compensoSR("509", "42", "1", "9", "20")});
  const ImportazioneCompensi fatto = importa(true);
  // With 508 paid, the same replacement no longer removes it. It stays beside the new 509 and is
  // reported among the conservati, even though the service did not send it this time.
  EXPECT_EQ(memorizzati(), "503|11|650000|0,508|10|150000|78,509|10|200000|0");
  EXPECT_EQ(fatto.conservati, QStringList{"Rossi Anna - Nuoto: 15,00"});
}

TEST_F(Compensi, UnRecuperoFallitoNonImportaNulla) {
  ASSERT_TRUE(c.recupera(&centro, 2026, 3));
  servizio.guasto = test::ServizioSportRickFinto::Guasto::connessioneCaduta;
  // The failed retrieval must also empty the March list; otherwise the import below would store
  // rows that do not belong to the April just asked for.
  EXPECT_FALSE(c.recupera(&centro, 2026, 4));
  EXPECT_TRUE(c.righe().isEmpty());
  c.importa(true);
  EXPECT_EQ(d.righe("select count(*) from SR_Compensi"), "0");
}

TEST_F(Compensi, UnImportoIlleggibileNonSiImporta) {
  servi({compensoSR("510", "42", "1", "9", "12,50"), compensoSR("511", "43", "1", "9", "8")});
  ASSERT_TRUE(c.recupera(&centro, 2026, 3));
  // An amount that cannot be read is still listed, exactly as the service wrote it, so that the
  // user can see it; it starts unticked.
  EXPECT_EQ(c.righe()[1].importo, "12,50");
  EXPECT_FALSE(c.righe()[1].spuntata);
  // Ticking everything does not get the unreadable amount through: the import leaves it out and
  // names it in scartati, while the other row is stored as usual.
  c.spuntaTutti(true);
  const ImportazioneCompensi fatto = c.importa(true);
  EXPECT_EQ(fatto.importati, 1);
  EXPECT_EQ(fatto.scartati, QStringList{"Rossi Anna - Nuoto: 12,50"});
  EXPECT_EQ(memorizzati(), "511|11|80000|0");
}

// A collaborator deleted between the list and the import: his
// compensation is named, not dropped without a word.
TEST_F(Compensi, UnCollaboratoreToltoNelFrattempoSiNomina) {
  servi({compensoSR("520", "42", "1", "9", "10"), compensoSR("521", "43", "1", "9", "8")});
  ASSERT_TRUE(c.recupera(&centro, 2026, 3));
  ASSERT_EQ(c.righe().size(), 2);
  // The list was built while Rossi was still in the archive, so the import has to look the
  // collaborator up again and cannot rely on the row it is given. Bianchi's 521 must still go in.
  d.esegui("update dipendenti set deleted = 1 where id = 10");
  c.spuntaTutti(true);
  const ImportazioneCompensi fatto = c.importa(true);
  EXPECT_EQ(fatto.importati, 1);
  ASSERT_EQ(fatto.senzaAnagrafica.size(), 1);
  EXPECT_TRUE(fatto.senzaAnagrafica[0].contains("Nuoto")) << fatto.senzaAnagrafica[0].toStdString();
  EXPECT_TRUE(d.c.interazione.voci.last().testo.startsWith("Questi compensi non sono stati importati perché il "
                                                           "collaboratore"));
  EXPECT_EQ(memorizzati(), "521|11|80000|0");
}
