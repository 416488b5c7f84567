// The contracts of the collaborator card without the window: the checks of
// a contract and of its rows, storing both in one step, the flat-rate row,
// the rows of issued receipts, and the list with its marks and colours.
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "abilitazione_web.h"
#include "contratti_collaboratore.h"
#include "presenze_web.h"
#include "rifiuto_prova.h"
#include "servizio_presenze_finto.h"

using namespace brivanto;

namespace {

// A data set built as a local variable and not as a gtest fixture class, so a test can make a
// fresh one for each of its cases. The clock stands at 14/12/2026 09:00, and the insertion times
// and the expired or future marks expected below depend on it.
struct Contratti : test::DatiAperti {
  Contratti() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 0))) {
    c.sessione.idUtenteCorrente = 1;
    esegui("insert into dipendenti (id, nome, cognome) values (1, 'Mario', 'Rossi')");
    esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')");
    // Qualifications of the test's own in place of the built-in ones.
    esegui("delete from qualifiche");
    // Rows are normally built on 2 and 3; 5 is there for a row that changes its qualification.
    esegui("insert into qualifiche (id, idTipoContratto, descrizione) values (2, 1, 'Istruttore'), "
           "(3, 1, 'Allenatore'), (5, 1, 'Preparatore')");
    contratti.idDip = 1;
    contratti.nome = "Mario";
    contratti.cognome = "Rossi";
  }
  // The header fields as they go to the database, signed on the day it starts. The effective end
  // is left null: storing fills it from the end date, so a contract to 2027-06-30 gets that same
  // date in dataFineEFF.
  static QList<CampoSalvato> testata(int tipo, const char* inizio = "2026-09-01", const char* fine = "2027-06-30") {
    return {{"idCentro", 1},           {"IDtipoContratto", tipo}, {"IDmodello", 0},         {"idContiC", 0},
            {"dataContratto", inizio}, {"inizio", inizio},        {"fine", fine},           {"dataFineEFF", QVariant()},
            {"dataContrProl", QVariant()}, {"dataFineProl", QVariant()}, {"dataContrCess", QVariant()},
            {"dataCessazione", QVariant()}, {"compLordo", 1},     {"NoTratt", 0},           {"SportRick", 0}};
  }
  static RigaQualifica riga(qint64 qualifica, qint64 euro, qint64 id = 0, QChar op = u'I') {
    RigaQualifica r;
    r.idQualifica = qualifica;
    r.idDisciplina = 1;
    r.idUM = 1;
    r.compenso = Money::daEuro(euro);
    r.id = id;
    r.operazione = op;
    r.sede = "UNICA";
    return r;
  }
  // The dates of the checked header are left empty because what gets written comes from testata;
  // here only the type and the number of rows are filled in.
  ContrattoMemorizzato memorizza(qint64 id, int tipo, const QList<RigaQualifica>& righe,
                                          const QList<qint64>& rimosse = {}) {
    return contratti.memorizza(id, {"", "", "", tipo, 0, int(righe.size()), {}}, testata(tipo), righe, rimosse);
  }
  // The empty case is tested first because last() must not be called on an empty list.
  QString ultimo() { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
  // A stored contract of two rows (Istruttore 25 €, Allenatore 30 €), as the
  // tab loads them.
  QList<RigaQualifica> dueRighe(qint64& idContratto) {
    // EXPECT and not ASSERT, since ASSERT needs a function returning void. For this reason the
    // callers check the number of rows themselves before indexing them.
    const auto e = memorizza(0, 1, {riga(2, 25), riga(3, 30)});
    EXPECT_TRUE(e.fatto);
    idContratto = e.idContratto;
    return contratti.recuperaQualificheContratto(idContratto);
  }
  // Members are built in the order they are declared: the fake service must exist before web takes
  // its address, and web before contratti is handed it.
  test::ServizioPresenzeFinto servizio;
  PresenzeWEB web{c.http, c.interazione, {servizio.base(), servizio.base(), "chiave", "LIC"}};
  ContrattiCollaboratore contratti{c.contesto(), web};
};

}  // namespace

// Each header breaks one rule and must give both its message and the name of the field to focus.
// The sixth value is the number of rows: type 2 with 0 rows is refused, while type 3, the flat
// rate, passes with none.
TEST(ContrattiCollaboratore, ControlliDelContratto) {
  Contratti f;
  const struct {
    TestataContratto t;
    const char* messaggio;
    const char* focus;
  } casi[] = {
      {{"31/02/2026", "01/09/2026", "30/06/2027", 1, 0, 1, {}}, "La data del contratto non è valida!!", "tDataContratto"},
      {{"01/09/2026", "", "30/06/2027", 1, 0, 1, {}}, "La data di inizio contratto non è valida!!", "tInizio"},
      {{"01/09/2026", "01/09/2026", "x", 1, 0, 1, {}}, "La data di fine contratto non è valida!!", "tFine"},
      {{"01/09/2026", "02/09/2026", "01/09/2026", 1, 0, 1, {}}, "La data inizio non può essere successiva alla data di fine!", "tInizio"},
      {{"02/09/2026", "01/09/2026", "30/06/2027", 1, 0, 1, {}}, "La data inizio non può essere precedente alla data del contratto!", "tInizio"},
      {{"01/09/2026", "01/09/2026", "30/06/2027", -1, 0, 1, {}}, "Specificare il tipo di contratto!", "cTipiContratto"},
      {{"01/09/2026", "01/09/2026", "30/06/2027", 2, 0, 0, {}}, "Specificare almeno una qualifica!", "cQualifiche"},
  };
  // The message is read straight after the call, because ultimo() gives only the latest one.
  for (const auto& caso : casi) {
    EXPECT_EQ(test::focusRifiuto(f.contratti.controllaContratto(caso.t)), std::optional<QString>(caso.focus)) << caso.messaggio;
    EXPECT_EQ(f.ultimo(), QString::fromUtf8(caso.messaggio));
  }
  // Start, end and signing on one day; a flat-rate contract without rows.
  EXPECT_EQ(f.contratti.controllaContratto({"01/09/2026", "01/09/2026", "01/09/2026", 1, 0, 1, {}}), std::nullopt);
  EXPECT_EQ(f.contratti.controllaContratto({"01/09/2026", "01/09/2026", "01/09/2026", 3, 0, 0, {}}), std::nullopt);
  // The same header that has just passed is now refused. The refusal names no field, so its focus
  // is an empty string, which is not the same as nullopt for an accepted contract.
  f.contratti.solaLettura = true;
  EXPECT_EQ(test::focusRifiuto(f.contratti.controllaContratto({"01/09/2026", "01/09/2026", "01/09/2026", 3, 0, 0, {}})),
            std::optional<QString>(""));
}

TEST(ContrattiCollaboratore, ControlliDellaRiga) {
  Contratti f;
  // The last argument is the index of the row being changed, with -1 for a new one. The empty list
  // keeps the search for duplicates out of these checks.
  const auto prova = [&](qint64 euro, double perc) {
    RigaQualifica r = Contratti::riga(2, euro);
    r.percentuale = perc;
    return test::focusRifiuto(f.contratti.controllaRiga(r, {}, -1));
  };
  // Pay may be zero when a percentage is given, and 100 is still allowed; 100.5 is over the limit,
  // and zero for both is refused.
  EXPECT_EQ(prova(0, 10), std::nullopt);
  EXPECT_EQ(prova(0, 100), std::nullopt);
  EXPECT_EQ(prova(0, 0), std::optional<QString>("tCompenso"));
  EXPECT_EQ(f.ultimo(), "E' necessario indicare almeno un valore tra compenso e percentuale!");
  EXPECT_EQ(prova(0, 100.5), std::optional<QString>("tPercentuale"));
  EXPECT_EQ(f.ultimo(), "La percentuale indicata non è valida!");
  // A cost centre of -1 is accepted, and the check itself writes the description into the row it
  // receives.
  RigaQualifica senzaCdc = Contratti::riga(2, 10);
  senzaCdc.idCcosti = -1;
  EXPECT_EQ(test::focusRifiuto(f.contratti.controllaRiga(senzaCdc, {}, -1)), std::nullopt);
  EXPECT_EQ(senzaCdc.centroCosto, "non definito");
  // Same site, qualification, discipline and cost centre: asked once per
  // match; not compared with the row being changed.
  RigaQualifica doppia = Contratti::riga(2, 99);
  const QList<RigaQualifica> righe = {Contratti::riga(2, 10), Contratti::riga(2, 20)};
  // Both listed rows match, although their pay differs from 99, so there are two questions. The
  // Yes gets past the first and the No to the second refuses the row, with no field to focus.
  f.c.interazione.risposte = {true, false};
  EXPECT_EQ(test::focusRifiuto(f.contratti.controllaRiga(doppia, righe, -1)), std::optional<QString>(""));
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {true};
  // Index 0 leaves the first row out of the comparison, so only the second asks and one Yes is
  // enough.
  EXPECT_EQ(f.contratti.controllaRiga(doppia, righe, 0), std::nullopt);
  EXPECT_EQ(f.c.interazione.voci.size(), 1);
}

TEST(ContrattiCollaboratore, NuovoContrattoConLeSueRighe) {
  Contratti f;
  const auto e = f.memorizza(0, 1, {Contratti::riga(2, 25), Contratti::riga(3, 30)});
  ASSERT_TRUE(e.fatto);
  // The model code follows from the contract type, the effective end from the end date, and the
  // user and time from the session and the fixed clock.
  EXPECT_EQ(f.righe("select idDip || '|' || modContratto || '|' || totQualifiche || '|' || dataFineEFF || '|' || "
                    "idUtente || '|' || dataINS from contratti"),
            "1|B200904|2|2027-06-30|1|2026-12-14 09:00:00");
  // Amounts are stored in ten-thousandths of a euro, so 25 € becomes 250000 and 30 € becomes
  // 300000.
  EXPECT_EQ(f.righe("select idContratto || ':' || idQualifica || ':' || compenso from qualContr order by id"),
            QString("%1:2:250000,%1:3:300000").arg(e.idContratto));
  EXPECT_EQ(f.righe("select tipoOperazione || '|' || descrizione from logOperazioni"),
            QString("+|Inserito nuovo contratto Compensi [Sportivi]  per Mario Rossi [id: %1]").arg(e.idContratto));
  EXPECT_TRUE(f.c.sessione.aggiornaLista);
}

// A flat-rate contract is stored with no rows given, and the store creates its single row with
// fixed values.
TEST(ContrattiCollaboratore, ForfettarioMemorizzatoDueVolteTieneLaSuaRiga) {
  Contratti f;
  const auto e = f.memorizza(0, 3, {});
  ASSERT_TRUE(e.fatto);
  const QString riga = f.righe("select id from qualContr where deleted = 0");
  EXPECT_EQ(f.righe("select idSede || '|' || idQualifica || '|' || idUMcompenso || '|' || idCcosti || '|' || prevBudget "
                    "|| '|' || stampaQual from qualContr"),
            "1|6|4|1|1|1");
  EXPECT_EQ(f.righe("select modContratto from contratti"), "FORFAIT");
  // A receipt line now points at that row by id. Storing again must keep the same id, or the line
  // would be left pointing at a row no longer in use; the count of 1 also rules out a retired
  // copy.
  f.esegui("insert into qualRic (idRicevuta, idQualContr, qtaPrestazioni) values (1, ?, 1)", {riga});
  ASSERT_TRUE(f.memorizza(e.idContratto, 3, {}).fatto);
  EXPECT_EQ(f.righe("select id from qualContr where deleted = 0"), riga);
  EXPECT_EQ(f.righe("select count(*) from qualContr"), "1");
}

TEST(ContrattiCollaboratore, RigheModificateERimosseELeRicevuteEmesse) {
  Contratti f;
  qint64 contratto = 0;
  QList<RigaQualifica> righe = f.dueRighe(contratto);
  ASSERT_EQ(righe.size(), 2);
  // Rows come back marked N, so a changed one has to be set to M before it is stored.
  EXPECT_EQ(righe[0].operazione, u'N');
  f.esegui("insert into ricevute (id, idDip, idContratto) values (1, 1, ?)", {contratto});
  f.esegui("insert into qualRic (idRicevuta, idQualContr, idQualifica, idSede, idDisciplina, qtaPrestazioni) values "
           "(1, ?, 2, 1, 1, 4), (1, ?, 3, 1, 1, 0)",
           {righe[0].id, righe[1].id});
  // Attendance on the second row, to see that it is withdrawn together with the row.
  f.esegui("insert into presenze (idDip, idQualContr) values (1, ?)", {righe[1].id});
  // The row with a receipt of quantity 4 cannot leave; the other may.
  EXPECT_FALSE(f.contratti.rimovibile(righe[0].id));
  EXPECT_TRUE(f.ultimo().startsWith("Esistono delle ricevute emesse"));
  EXPECT_TRUE(f.contratti.rimovibile(righe[1].id));
  righe[0].idQualifica = 5;
  righe[0].idSede = 7;
  righe[0].operazione = u'M';
  // The first row is stored as changed and the second goes in the list of removed ids; a removed
  // row is named only there.
  ASSERT_TRUE(f.memorizza(contratto, 1, {righe[0]}, {righe[1].id}).fatto);
  // The changed row is updated in place, and the removed one stays in the table marked as deleted.
  EXPECT_EQ(f.righe("select idQualifica || '|' || idSede || '|' || deleted from qualContr order by id"), "5|7|0,3|1|1");
  EXPECT_EQ(f.righe("select idQualifica || '|' || idSede || '|' || deleted from qualRic order by id"), "2|1|0,3|1|1")
      << "an issued receipt keeps what it was issued with";
  EXPECT_EQ(f.righe("select deleted from presenze"), "1");
  EXPECT_EQ(f.righe("select count(*) from logOperazioni where descrizione like 'Eliminata qualifica%'"), "1");
}

// A row leaves the contract only when no line of a live receipt pays
// something on it: the check of the list and the one of the store agree,
// and a row kept leaves nothing written.
TEST(ContrattiCollaboratore, UnaRigaPagataDaUnaRicevutaResta) {
  // The values of riga go into the insert as they are, so their order must match its columns.
  // Takings of 1000000 (100 €) at 10% give 100000 (10 €), and -2 units at 250000 give -500000. A
  // quantity of 3 holds the row even with no amount, while a unit price and a percentage applied
  // to nothing do not.
  const struct {
    const char* caso;
    const char* riga;  // qtaPrestazioni, compUnitario, percentuale, incasso, totCompenso, rimborso, deleted
    int ricevutaRitirata;
    bool rimovibile;
  } casi[] = {
      {"quota d'incasso", "0, 0, 10, 1000000, 100000, 0, 0", 0, false},
      {"riga negativa", "-2, 250000, 0, 0, -500000, 0, 0", 0, false},
      {"importo senza quantità", "0, 250000, 0, 0, 250000, 0, 0", 0, false},
      {"solo rimborso", "0, 0, 0, 0, 0, 50000, 0", 0, false},
      {"quantità senza importo", "3, 0, 0, 0, 0, 0, 0", 0, false},
      {"riga di nulla", "0, 250000, 10, 0, 0, 0, 0", 0, true},
      {"ricevuta ritirata", "4, 250000, 0, 0, 1000000, 0, 0", 1, true},
      {"riga ritirata", "4, 250000, 0, 0, 1000000, 0, 1", 0, true},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.caso);
    // New data for each case, so the receipt can have id 1 every time and no earlier removal is
    // carried over.
    Contratti f;
    qint64 contratto = 0;
    const QList<RigaQualifica> righe = f.dueRighe(contratto);
    ASSERT_EQ(righe.size(), 2);
    f.esegui("insert into ricevute (id, idDip, idContratto, totCompenso, deleted) values (1, 1, ?, 1000000, ?)",
             {contratto, k.ricevutaRitirata});
    f.esegui(QString("insert into qualRic (idRicevuta, idQualContr, qtaPrestazioni, compUnitario, percentuale, incasso, "
                     "totCompenso, rimborso, deleted) values (1, ?, %1)")
                 .arg(k.riga),
             {righe[0].id});
    const QString lineaPrima = f.righe("select deleted from qualRic");
    // Cleared here so that the count further down covers just the two refusals of this case.
    f.c.interazione.voci.clear();
    EXPECT_EQ(f.contratti.rimovibile(righe[0].id), k.rimovibile);
    const auto m = f.memorizza(contratto, 1, {righe[1]}, {righe[0].id});
    EXPECT_EQ(m.fatto, k.rimovibile);
    // The result names the row that stopped the store, and 0 means that no row did.
    EXPECT_EQ(m.rigaTrattenuta, k.rimovibile ? 0 : righe[0].id);
    EXPECT_EQ(f.righe("select deleted from qualContr order by id"), k.rimovibile ? "1,0" : "0,0");
    EXPECT_EQ(f.righe("select deleted from qualRic"), k.rimovibile ? "1" : lineaPrima);
    if (k.rimovibile) continue;
    EXPECT_EQ(f.c.interazione.voci.size(), 2) << "told by the list and by the store";
    EXPECT_EQ(f.ultimo(),
              "Esistono delle ricevute emesse con degli importi per la qualifica selezionata, pertanto è necessario "
              "eliminare prima tutte le ricevute create.\r\n\r\nIl contratto non è stato memorizzato.");
    // The two contract rows were set up through the store, which logs with a plus sign; any other
    // entry would come from the refused attempt.
    EXPECT_EQ(f.righe("select count(*) from logOperazioni where tipoOperazione <> '+'"), "0");
  }
}

// The row left the list with no receipt on it; another PC then stored one
// that pays on it. Storing the contract is refused as a whole: its header,
// its other rows, the line and the attendance stay as they were. Lines
// that cannot be read refuse it too, and say so.
TEST(ContrattiCollaboratore, UnaRicevutaEmessaDopoLaRimozioneFermaIlContratto) {
  Contratti f;
  qint64 contratto = 0;
  QList<RigaQualifica> righe = f.dueRighe(contratto);
  ASSERT_EQ(righe.size(), 2);
  // This is the check made when the row leaves the list. It passes because the receipt is inserted
  // only afterwards, so the store has to check again by itself.
  ASSERT_TRUE(f.contratti.rimovibile(righe[0].id));
  f.esegui("insert into presenze (idDip, idQualContr) values (1, ?)", {righe[0].id});
  f.esegui("insert into ricevute (id, idDip, idContratto, totCompenso) values (1, 1, ?, 100000)", {contratto});
  f.esegui("insert into qualRic (idRicevuta, idQualContr, percentuale, incasso, totCompenso) values "
           "(1, ?, 10, 1000000, 100000)",
           {righe[0].id});
  // A picture of what the store could have changed, taken before and after. The coalesce is needed
  // because joining a null dataMOD would make the whole text null. It does not read ricevute, so
  // it still works once that table is renamed.
  const auto stato = [&f] {
    return QStringList{f.righe("select fine || '|' || coalesce(dataMOD, '') from contratti"),
                       f.righe("select deleted || '|' || compenso from qualContr order by id"),
                       f.righe("select deleted from qualRic"), f.righe("select deleted from presenze"),
                       f.righe("select count(*) from logOperazioni")};
  };
  const QStringList prima = stato();
  // Real changes to the other row and to the end date, so that a partial store would show up in
  // the comparison.
  righe[1].compenso = Money::daEuro(35);
  righe[1].operazione = u'M';
  QList<CampoSalvato> testata = Contratti::testata(1, "2026-09-01", "2027-07-31");
  f.c.interazione.voci.clear();
  auto m = f.contratti.memorizza(contratto, {"", "", "", 1, 0, 1, {}}, testata, {righe[1]}, {righe[0].id});
  EXPECT_FALSE(m.fatto);
  EXPECT_EQ(m.rigaTrattenuta, righe[0].id);
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_TRUE(f.ultimo().startsWith("Esistono delle ricevute emesse con degli importi"));
  EXPECT_EQ(stato(), prima);
  EXPECT_TRUE(f.servizio.richieste.isEmpty());

  // With the table renamed, the query for receipts fails. Not being able to read them must count
  // as a refusal, and not as having found none.
  f.esegui("alter table ricevute rename to ricevuteAltrove");
  f.c.interazione.voci.clear();
  EXPECT_FALSE(f.contratti.rimovibile(righe[0].id));
  m = f.contratti.memorizza(contratto, {"", "", "", 1, 0, 1, {}}, testata, {righe[1]}, {righe[0].id});
  EXPECT_FALSE(m.fatto);
  // No row is named here, because it is not known whether a receipt holds it.
  EXPECT_EQ(m.rigaTrattenuta, 0);
  ASSERT_EQ(f.c.interazione.voci.size(), 2);
  for (const auto& v : f.c.interazione.voci)
    EXPECT_EQ(v.testo, "Non è stato possibile leggere le ricevute emesse per la qualifica: nulla è stato modificato.");
  EXPECT_EQ(stato(), prima);
}

TEST(ContrattiCollaboratore, UnaScritturaFallitaNonLasciaMezzoContratto) {
  Contratti f;
  // Every insert into qualContr is made to fail. The header and its log entry must then be absent
  // too, since a contract is stored whole or not at all.
  test::rifiutaScritture(f.c.db.connessione(), "qualContr", "insert");
  EXPECT_FALSE(f.memorizza(0, 1, {Contratti::riga(2, 25)}).fatto);
  EXPECT_EQ(f.righe("select count(*) from contratti"), "0");
  EXPECT_EQ(f.righe("select count(*) from logOperazioni"), "0");
}

TEST(ContrattiCollaboratore, ElencoConSegniEColori) {
  Contratti f;
  // Against the clock of 14/12/2026, contract 1 ends that same day and already counts as expired,
  // while contract 2 has yet to start. The sign before the effective end compares it with the
  // agreed one: 31/07/27 is after 30/06/27 and gets a plus, 14/12/26 is before 31/12/26 and gets a
  // minus.
  f.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, dataPrecFINE, "
           "compLordo) values (1, 1, 1, 1, '2026-01-01', '2026-12-31', '2026-12-14', NULL, 0), "
           "(2, 1, 1, 1, '2027-01-01', '2027-06-30', '2027-07-31', NULL, 1)");
  f.esegui("insert into qualContr (idContratto, idQualifica, idDisciplina, idUMcompenso, compenso, percentuale, "
           "stampaQual) values (1, 2, 1, 1, 250000, 10, 0), (1, 3, 1, 1, 0, 5, 1), (2, 2, 1, 2, 300000, 0, 1)");
  const auto righe = f.contratti.visContrattiDIP();
  // One line per qualification row, with contract 2 first. The second line of contract 1 shows
  // ditto marks in place of the repeated cells.
  ASSERT_EQ(righe.size(), 3);
  EXPECT_EQ(righe[0].celle.value(1), "#2 Compensi [Sportivi]");
  EXPECT_EQ(righe[0].celle.value(6), "+31/07/27");
  EXPECT_EQ(righe[0].celle.value(7), "30,00 / G");
  EXPECT_EQ(righe[0].stato, StatoRiga::futuro);
  EXPECT_EQ(righe[1].celle.value(6), "-14/12/26");
  // The x marks a row with stampaQual at 0 and the asterisk a contract with compLordo at 0. The
  // next line has stampaQual at 1, so it keeps only the asterisk.
  EXPECT_EQ(righe[1].celle.value(7), "x *25,00 / H+10,00%");
  EXPECT_EQ(righe[1].stato, StatoRiga::scaduto);
  EXPECT_EQ(righe[2].celle.value(1), " \" ");
  EXPECT_EQ(righe[2].celle.value(0), " \" ");
  EXPECT_EQ(righe[2].celle.value(7), "*+5,00%");
  // Once login is required, the user's function string decides whether pay is shown; with this one
  // the amount is replaced by xxx.
  f.c.impostazioni.loginRichiesto = true;
  f.c.sessione.funzioniUtente = "111000000000000";
  EXPECT_EQ(f.contratti.visContrattiDIP()[0].celle.value(7), "xxx");
}

// A row published on the web attendance service: its centre and
// collaborator first, the site before the qualification, the unit code;
// then a stored contract tells the service its dates.
TEST(ContrattiCollaboratore, RigaPubblicataSulWebEDateAggiornate) {
  Contratti f;
  f.esegui("update dipendenti set codFiscale = 'RSSMRA80A01H501U' where id = 1");
  f.esegui("insert into sedi (id, sigla) values (9, 'PISCINA')");
  const auto e = f.memorizza(0, 1, {Contratti::riga(2, 25)});
  ASSERT_TRUE(e.fatto);
  const qint64 riga = f.righe("select id from qualContr").toLongLong();
  // Site and unit are set directly in the table, so publishing has to read them from the stored
  // row: site 9 gives the PISCINA prefix and unit 5 the code lz.
  f.esegui("update qualContr set idSede = 9, idUMcompenso = 5 where id = ?", {riga});
  AbilitazioneWEB abilitazione(f.c.db, f.web, f.c.interazione);
  const qint64 idWeb = abilitazione.abilitaQualContrWEB(riga);
  ASSERT_GT(idWeb, 0);
  QStringList pagine;
  for (const auto& r : f.servizio.richieste) pagine << r.percorso;
  EXPECT_EQ(pagine, QStringList({"/insCentro.php", "/insUtente.php", "/insContratto.php"}));
  // A reference into the recorded requests, valid only until that list changes; it must not be
  // read after the clear below.
  const QUrlQuery& q = f.servizio.richieste.last().valori;
  EXPECT_EQ(q.queryItemValue("unita"), "lz");
  EXPECT_TRUE(q.queryItemValue("qualifica", QUrl::FullyDecoded).startsWith("[PISCINA] "));
  EXPECT_EQ(q.queryItemValue("inizio"), "2026-09-01");
  // The id given by the service is kept on the row, which ties it to its published copy. A row id
  // that does not exist gives 0.
  EXPECT_EQ(f.righe("select idPresenze from qualContr"), QString::number(idWeb));
  EXPECT_EQ(abilitazione.abilitaQualContrWEB(99999), 0);

  // Emptied so that what follows counts only the requests made by storing the contract.
  f.servizio.richieste.clear();
  ASSERT_TRUE(f.memorizza(e.idContratto, 1, f.contratti.recuperaQualificheContratto(e.idContratto)).fatto);
  ASSERT_EQ(f.servizio.richieste.size(), 1);
  EXPECT_EQ(f.servizio.richieste[0].percorso, "/setDateContratto.php");
  EXPECT_EQ(f.servizio.richieste[0].valori.queryItemValue("fine"), "2027-06-30");
}
