// The attendance register on a real database: the contracts and
// qualification rows offered for a month, storing, editing and deleting an
// attendance with their checks and log lines, the calendar, the monthly
// summary and the printed list.
#include <QFile>
#include <gtest/gtest.h>

#include "calendario_presenze.h"
#include "contesto_di_prova.h"
#include "cp1252.h"
#include "modo_presenza.h"
#include "registro_presenze.h"

using namespace brivanto;

namespace {

// Mario Rossi's contract 10 at NORD ended early on 20/03/2026; its rows:
// 100 hours at the PISCINA site (20 €), 101 days (50 €), 102 lessons
// (15 € and 10 % of the takings), 103 monthly (1.234,5678 €), 104 removed.
struct Registro : test::DatiAperti {
  // The clock is fixed at 09:30:15 of the given day. Expiry states and the printed file's name
  // depend on it, so the results are the same whenever the tests run.
  explicit Registro(QDate oggi = {2026, 3, 14}) : test::DatiAperti(QDateTime(oggi, QTime(9, 30, 15))) {
    esegui("insert into centriSportivi (id, sigla) values (1, 'NORD'), (2, 'SUD')");
    // Only id 2 is added to sites, disciplines and cost centres. Rows that use id 1 are expected
    // to show no site, "generica" and "non definito".
    esegui("insert into sedi (id, sigla) values (2, 'piscina')");
    esegui("insert into discipline (id, descrizione) values (2, 'Nuoto')");
    esegui("insert into ccosti (id, descrizione) values (2, 'Corsi adulti')");
    esegui("insert into dipendenti (id, nome, cognome) values (1, 'Mario', 'Rossi'), (2, 'Anna', 'Bianchi')");
    // The contract's nominal end is 30 June but its effective end, dataFineEFF, is 20 March. The
    // checks on days go by the second, and the label shows it with a minus sign in front.
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, totQualifiche) "
           "values (10, 1, 1, 1, '2025-09-01', '2026-06-30', '2026-03-20', 4)");
    // Amounts are stored in ten-thousandths of a euro: 200000 is 20 € and 12345678 is 1.234,5678
    // €. The percentage is a plain number.
    esegui("insert into qualContr (id, idContratto, idSede, idQualifica, idDisciplina, idCcosti, idUMcompenso, "
           "compenso, percentuale, deleted) values (100, 10, 2, 1, 2, 2, 1, 200000, 0, 0), "
           "(101, 10, 1, 2, 2, 2, 2, 500000, 0, 0), (102, 10, 1, 1, 1, 1, 5, 150000, 10, 0), "
           "(103, 10, 1, 2, 1, 1, 3, 12345678, 0, 0), (104, 10, 1, 1, 1, 1, 1, 100000, 0, 1)");
    c.sessione.cartellaReports = cartella.path();
  }
  // Rossi at NORD in the month, contract 10 and its row in that position.
  void scegli(int anno, int mese, int riga) {
    // Month and centre are set before the contracts are read, because they decide which contracts
    // are offered. The rows of contract 10 are read last, since riga is a position in that list
    // and -1 chooses none.
    registro.anno = anno;
    registro.mese = mese;
    registro.elencoCentri();
    registro.idCentro = 1;
    registro.elencoCollaboratori(ValiditaContratto::attivo);
    registro.scegliCollaboratore(1);
    registro.popolaContrattiPresenze();
    registro.recuperaQualContrattoPresenze(10);
    registro.scegliQualifica(riga);
  }
  QString ultimoMessaggio() const { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
  // Writes straight to the table, past the register's checks and log, so a test can have rows the
  // register would not create, such as one on a removed qualification row. A ricevuta other than 0
  // marks the row as paid.
  void presenza(qint64 id, qint64 riga, const char* giorno, double totale, const char* unita, qint64 ricevuta = 0,
                int deleted = 0) {
    esegui("insert into presenze (id, idDip, idCentro, idQualContr, giorno, totale, unitaMisura, sorgente, "
           "idRicevuta, deleted, noteAgg) values (?, 1, 1, ?, ?, ?, ?, 'W', ?, ?, 'dal web')",
           {id, riga, giorno, totale, unita, ricevuta, deleted});
  }
  // Built before the constructor's body runs, so before the sample rows exist: the tests count on
  // the list methods to read them later.
  RegistroPresenze registro{c.contesto()};
};

// The values are the texts a user would type, and an omitted time is an empty string, not "00".
DatiPresenza dati(const char* giorno, const char* quantita, const char* iOre = "", const char* iMin = "",
                  const char* fOre = "", const char* fMin = "") {
  DatiPresenza d;
  d.giorno = QString::fromLatin1(giorno);
  d.quantita = QString::fromLatin1(quantita);
  d.iOre = QString::fromLatin1(iOre);
  d.iMin = QString::fromLatin1(iMin);
  d.fOre = QString::fromLatin1(fOre);
  d.fMin = QString::fromLatin1(fMin);
  return d;
}

}  // namespace

TEST(ModoPresenza, OgniUnitaHaIlSuoModo) {
  const struct {
    qint64 unita;
    const char* codice;
    const char* didascalia;
    bool modificabile, orari;
    // Units counted one at a time start from "1"; hours start blank because they may come from the
    // two times. A day's quantity stays at 1, as it is not editable. Unit 0 gets the same mode as
    // hours.
    const char* iniziale;
  } casi[] = {{1, "hh", "Tot. ore", true, true, ""},         {2, "gg", "Tot. giorni", false, false, "1"},
              {3, "hh", "Tot. ore", true, true, ""},         {4, "hh", "Tot. ore", true, true, ""},
              {5, "lz", "Tot. lezioni", true, false, "1"},   {6, "pp", "Tot. persone", true, false, "1"},
              {7, "ff", "Tot. ore", true, true, ""},         {0, "hh", "Tot. ore", true, true, ""}};
  for (const auto& k : casi) {
    const ModoInserimento m = modoPerUnita(k.unita);
    EXPECT_EQ(m.codice, k.codice) << k.unita;
    EXPECT_EQ(m.didascalia, k.didascalia) << k.unita;
    EXPECT_EQ(m.quantitaModificabile, k.modificabile) << k.unita;
    EXPECT_EQ(m.orari, k.orari) << k.unita;
    EXPECT_EQ(m.quantitaIniziale, k.iniziale) << k.unita;
  }
  // 90 minutes over 60 is 1.5. The comparisons are exact, so the result must not be rounded to two
  // decimals: five minutes stay 5/60.
  EXPECT_EQ(oreDaOrari(9, 0, 10, 30), 1.5);
  EXPECT_EQ(oreDaOrari(0, 0, 0, 5), 5 / 60.0);
  // An end before the start, or equal to it, has no value; hours across midnight are not worked
  // out.
  EXPECT_EQ(oreDaOrari(10, 30, 10, 15), std::nullopt);
  EXPECT_EQ(oreDaOrari(10, 0, 10, 0), std::nullopt);
  // 20 € × 1.5 is 30 €, and 10 % of 300 € is another 30 €.
  EXPECT_EQ(importoPresenza(Money::daEuro(20), 1.5, Money::daEuro(300), 10), Money::daEuro(60));
  EXPECT_EQ(importoPresenza(Money::daCentesimi(1234), 1.0 / 3, Money(), 0)->formato(), "4,11");
  // The pay by the hours rounded once: 15,50 × 2,4029 = 37,24495.
  EXPECT_EQ(importoPresenza(Money::daCentesimi(1550), 2.4029, Money(), 0), Money::daCentesimi(3724));
  // In ten-thousandths this product is about 2.5 × 10^19, beyond the 9.2 × 10^18 or so of a signed
  // 64-bit integer. The result is then empty and not a wrapped number.
  EXPECT_EQ(importoPresenza(Money::daEuro(25), 99999999999999.0, Money(), 0), std::nullopt);
  // The takings alone still fit, at 9 × 10^18 ten-thousandths, but 200 % of them does not.
  EXPECT_EQ(importoPresenza(Money(), 0, Money::daEuro(900'000'000'000'000), 200), std::nullopt);
}

TEST(CalendarioPresenze, SettimaneDelMese) {
  // March 2026 starts on Sunday: day 1 alone in the last column.
  const CalendarioMese marzo = disponiMese(2026, 3);
  // Day 1 alone, four full weeks from 2 to 29, then 30 and 31: six rows. Weeks run from Monday to
  // Sunday and 0 marks a cell outside the month.
  ASSERT_EQ(marzo.settimane.size(), 6);
  EXPECT_EQ(marzo.settimane[0].giorni, (std::array<int, 7>{0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(marzo.settimane[5].giorni, (std::array<int, 7>{30, 31, 0, 0, 0, 0, 0}));
  // February 2021 starts on Monday and ends on Sunday: four full weeks.
  const CalendarioMese febbraio = disponiMese(2021, 2);
  ASSERT_EQ(febbraio.settimane.size(), 4);
  EXPECT_EQ(febbraio.settimane[0].giorni[0], 1);
  EXPECT_EQ(febbraio.settimane[3].giorni[6], 28);
  // 29 February 2024 is a Thursday, hence column 3.
  EXPECT_EQ(disponiMese(2024, 2).settimane.last().giorni[3], 29) << "leap February";
}

TEST(CalendarioPresenze, OgniUnitaColSuoCodice) {
  // The values are days, hours, persons and lessons, in that order. Zero ones are left out, hours
  // have two decimals and the others none.
  EXPECT_EQ(testoTotaliGiorno({1, 2.5, 0, 0}), "1 gg e 2,50 hh");
  EXPECT_EQ(testoTotaliGiorno({0, 2, 3, 0}), "2,00 hh e 3 pp") << "persons do not hide the hours";
  EXPECT_EQ(testoTotaliGiorno({0, 0, 0, 2}), "2 lz");
  EXPECT_EQ(testoTotaliGiorno({}), "");
}

// Only live rows on live qualification rows count; a row already paid by a
// receipt happened and counts. Hours and hours by band add up.
TEST(CalendarioPresenze, TotaliDalRegistro) {
  Registro f;
  f.presenza(1, 101, "2026-03-02", 1, "gg");
  f.presenza(2, 100, "2026-03-02", 2.5, "hh", 77);
  f.presenza(3, 100, "2026-03-02", 1, "ff");
  f.presenza(4, 104, "2026-03-03", 8, "hh");
  f.presenza(5, 102, "2026-03-03", 2, "lz", 0, 1);
  f.presenza(6, 102, "2026-04-01", 2, "lz");
  const CalendarioMese m = calendarioPresenze(f.c.db, 1, 1, 2026, 3);
  // Week 1 begins on Monday 2 March, so index 0 is that day: 2,5 hours and 1 by band make 3,50.
  // The April row must not appear anywhere in the month.
  EXPECT_EQ(m.settimane[1].totali[0], "1 gg e 3,50 hh");
  EXPECT_EQ(m.settimane[1].totali[1], "") << "deleted row and row of a removed qualification";
}

TEST(RegistroPresenze, ContrattiEQualificheDelMese) {
  Registro f;
  // Each contract tests one limit: 11 begins after the month, 12 is of another type, 13 ended on
  // 28 February and 14 belongs to centre 2.
  f.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, IDmodello, inizio, fine, dataFineEFF, "
           "totQualifiche) values (11, 1, 1, 1, 0, '2026-04-01', '2026-06-30', '2026-06-30', 1), "
           "(12, 1, 1, 3, 0, '2025-09-01', '2026-06-30', '2026-06-30', 1), "
           "(13, 1, 1, 1, 0, '2025-09-01', '2026-02-28', '2026-02-28', 1), "
           "(14, 1, 2, 1, 0, '2025-09-01', '2026-06-30', '2026-07-31', 1)");
  // Contract 13 has a single qualification row, so its label names it; contract 10 counts four and
  // gets the "multiple" text.
  f.esegui("insert into qualContr (idContratto, idQualifica, idDisciplina) values (13, 1, 2)");
  f.scegli(2026, 3, -1);
  QStringList offerti;
  for (const ContrattoPresenze& k : f.registro.popolaContrattiPresenze()) offerti << k.testo;
  EXPECT_EQ(offerti, QStringList({"#10 (NORD) * qualifiche multiple * [-20/03/2026]",
                                  "#13 (NORD) Istruttore (Nuoto) [28/02/2026]"}))
      << "not yet begun, flat-rate and other centres' contracts are left out; one ended the day before the month "
         "is offered";
  QStringList righe;
  // The removed row 104 is missing from the list. The order here gives the positions that
  // scegliQualifica() takes, from 0 for row 100 to 3 for row 103.
  for (const QualificaPresenze& q : f.registro.recuperaQualContrattoPresenze(10)) righe << q.testo;
  EXPECT_EQ(righe, QStringList({"[PISCINA] Istruttore (Nuoto / Corsi adulti)", "Allenatore (Nuoto / Corsi adulti)",
                                "Istruttore (generica / non definito)", "Allenatore (generica / non definito)"}));
  EXPECT_EQ(f.registro.scegliQualifica(1)->codice, "gg");
  EXPECT_EQ(f.registro.scegliQualifica(3)->codice, "hh") << "the monthly unit sets its own mode";
  // Choosing no row returns nothing, yet modo() can still be read afterwards.
  EXPECT_FALSE(f.registro.scegliQualifica(-1));
  EXPECT_EQ(f.registro.modo()->codice, "hh");
}

TEST(RegistroPresenze, CollaboratoriPerStatoDelContratto) {
  Registro f;
  // Ended on 31 December 2025, before the fixture's 14 March 2026, so it counts as expired.
  f.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF) values "
           "(20, 2, 1, 1, '2025-01-01', '2025-12-31', '2025-12-31')");
  const auto nomi = [&f](ValiditaContratto s) {
    QStringList n;
    for (const VoceElenco& v : f.registro.elencoCollaboratori(s).voci) n << v.testo;
    return n;
  };
  EXPECT_EQ(nomi(ValiditaContratto::attivo), QStringList({"ROSSI Mario"}));
  // The contract ends on 20 March, six days after the fixture's date, so the same person is both
  // active and about to expire.
  EXPECT_EQ(nomi(ValiditaContratto::inScadenza), QStringList({"ROSSI Mario"}));
  EXPECT_EQ(nomi(ValiditaContratto::scaduto), QStringList({"BIANCHI Anna"}));
  // Rossi's contract is at centre 1, which is not in this list.
  f.c.impostazioni.centriAuth = QStringLiteral("0, 2");
  EXPECT_TRUE(nomi(ValiditaContratto::attivo).isEmpty()) << "only the user's centres";
  // Opened from the card, its collaborator alone whatever the state.
  f.c.sessione.idDipCorrente = 2;
  RegistroPresenze dallaScheda(f.c.contesto());
  // Bianchi's only contract has expired, yet she is returned when active ones are asked for.
  EXPECT_EQ(dallaScheda.elencoCollaboratori(ValiditaContratto::attivo).voci.size(), 1);
}

TEST(RegistroPresenze, OreDaOrariConRigaDiLog) {
  Registro f;
  f.scegli(2026, 3, 0);
  // The quantity is left blank, so the 1.5 stored comes from 09:00 to 10:30.
  DatiPresenza d = dati("05", "", "09", "00", "10", "30");
  d.note = "turno dell'una";
  EXPECT_TRUE(f.registro.aggiungi(d));
  // The times are stored as numbers, "09" as 9, and padded again when listed. An apostrophe in the
  // notes is stored as a backquote, and source "A" marks a row entered by hand.
  EXPECT_EQ(f.righe("select idDip || '|' || idCentro || '|' || idQualContr || '|' || giorno || '|' || totale || '|' || "
                    "iOre || ':' || iMin || '-' || fOre || ':' || fMin || '|' || unitaMisura || '|' || noteAgg || "
                    "'|' || sorgente || '|' || incassato from presenze"),
            "1|1|100|2026-03-05|1.5|9:0-10:30|hh|turno dell`una|A|0");
  EXPECT_EQ(f.righe("select sezione || '|' || tipoOperazione || '|' || descrizione from logOperazioni"),
            "Presenze|+|Inserita nuova presenza del 05/03/2026 presso NORD per #10 (NORD) * qualifiche multiple * "
            "[-20/03/2026] di ROSSI Mario");
  const QList<RigaPresenza>& righe = f.registro.popolaPresenze();
  ASSERT_EQ(righe.size(), 1);
  // The last cell is the pay: 1,5 hours at 20 €.
  EXPECT_EQ(righe[0].celle, QStringList({"giovedì, 5", "NORD [PISCINA]", "Istruttore (Nuoto / Corsi adulti)",
                                         "1,50 hh (09:00 - 10:30)", "turno dell`una", "30,00"}));
}

// Each refusal is told with the error icon and names the control at fault;
// nothing is written.
TEST(RegistroPresenze, ControlliInOrdine) {
  Registro f;
  f.scegli(2026, 3, 0);
  // Without quantity or times an hourly row gets the message about the end time. 25 is refused
  // because a day has 24 hours. Day 21 is refused against the effective end of 20 March, although
  // the nominal end is in June.
  const struct {
    DatiPresenza d;
    const char* messaggio;
    const char* focus;
  } casi[] = {
      {dati("05", "", "10", "30", "10", "15"), "L'ora di fine è precedente all'ora di inizio", "cFore"},
      {dati("05", "", "10", "00", "10", "00"), "L'ora di fine è precedente all'ora di inizio", "cFore"},
      {dati("05", ""), "L'ora di fine è precedente all'ora di inizio", "cFore"},
      {dati("05", "25"), "Il numero di ore indicato non è valido!", "tTotPresenze"},
      {dati("", "2"), "Specificare il giorno di presenza!", "cGiornoP"},
      {dati("21", "2"), "La data indicata è successiva alla data di scadenza del contratto!", "cGiornoP"},
  };
  // Each case is copied, so that aggiungi() is given data that is not const.
  for (auto k : casi) {
    const EsitoAzione<> e = f.registro.aggiungi(k.d);
    EXPECT_FALSE(bool(e)) << k.messaggio;
    EXPECT_EQ(e.focus(), k.focus) << k.messaggio;
    EXPECT_EQ(f.ultimoMessaggio(), QString::fromUtf8(k.messaggio));
    EXPECT_EQ(f.c.interazione.voci.last().icona, Icona::errore);
  }
  EXPECT_EQ(f.righe("select count(*) from presenze"), "0");
  // Lessons are counted, not timed: 25 of them are stored. A day before the
  // contract's start but inside the month is stored too.
  f.registro.scegliQualifica(2);
  // Day 20 is the effective end itself and is still accepted.
  DatiPresenza lezioni = dati("20", "25");
  EXPECT_TRUE(f.registro.aggiungi(lezioni));
  // Takings alone: quantity 0; takings that are no amount are stored as 0.
  DatiPresenza incasso = dati("06", "");
  // "150,5" is read with a decimal comma and stored in ten-thousandths as 1505000.
  incasso.incassato = "150,5";
  EXPECT_TRUE(f.registro.aggiungi(incasso));
  EXPECT_EQ(f.righe("select cast(totale * 100 as integer) || '|' || unitaMisura || '|' || incassato from presenze "
                    "order by id"),
            "2500|lz|0,0|lz|1505000");
  // With neither contract nor row chosen, the contract is the one asked for. Once the contract's
  // rows have been read, the missing row is named instead.
  f.registro.scegliQualifica(-1);
  f.registro.popolaContrattiPresenze();
  DatiPresenza senzaContratto = dati("06", "1");
  EXPECT_EQ(f.registro.aggiungi(senzaContratto).focus(), "cContrattiP");
  f.registro.recuperaQualContrattoPresenze(10);
  EXPECT_EQ(f.registro.aggiungi(senzaContratto).focus(), "cQualificaP");
}

TEST(RegistroPresenze, SenzaDirittoNienteScritto) {
  Registro f;
  // Rights are looked at because a login is required; the other tests leave this off and need
  // none.
  f.c.impostazioni.loginRichiesto = true;
  f.c.sessione.funzioniUtente = QStringLiteral("0000");
  f.scegli(2026, 3, 1);
  DatiPresenza d = dati("05", "1");
  EXPECT_FALSE(f.registro.aggiungi(d));
  // Only the beginning of the message is compared.
  EXPECT_EQ(f.ultimoMessaggio().left(55), "L'utente non è autorizzato ad effettuare modifiche. Con");
  EXPECT_FALSE(f.registro.apriModifica(1));
  EXPECT_EQ(f.righe("select count(*) from presenze"), "0");
}

// The month's real last day: a contract starting on 29 February of a leap
// year is offered in February, and the day takes attendance.
TEST(RegistroPresenze, VentinoveFebbraio) {
  Registro f({2024, 2, 10});
  // If the month were taken to end on the 28th, this contract would begin after it and not be
  // offered.
  f.esegui("update contratti set inizio = '2024-02-29', dataFineEFF = '2024-06-30', fine = '2024-06-30'");
  f.scegli(2024, 2, 1);
  EXPECT_EQ(f.registro.giorni().last(), "29");
  ASSERT_EQ(f.registro.popolaContrattiPresenze().size(), 1);
  // Reading the contracts again drops the earlier choice, so contract and row are chosen once more
  // before storing.
  f.registro.recuperaQualContrattoPresenze(10);
  f.registro.scegliQualifica(1);
  DatiPresenza d = dati("29", "1");
  EXPECT_TRUE(f.registro.aggiungi(d));
  EXPECT_EQ(f.righe("select giorno from presenze"), "2024-02-29");
  // Changing the month is enough: giorni() follows it without any list being read again.
  f.registro.mese = 3;
  EXPECT_EQ(f.registro.giorni().size(), 31);
}

// Editing stores the day too; a downloaded row becomes a hand-entered one
// and keeps its notes and takings.
TEST(RegistroPresenze, ModificaSalvaIlGiorno) {
  Registro f;
  f.presenza(7, 100, "2026-03-02", 2, "hh");
  // 50000 is 5 €, there to show that editing leaves the takings alone.
  f.esegui("update presenze set incassato = 50000 where id = 7");
  f.scegli(2026, 3, 0);
  f.registro.popolaPresenze();
  // The stored row comes back as form texts, "02" and "2,00", ready to be changed and handed to
  // modifica().
  const auto letta = f.registro.apriModifica(7);
  ASSERT_TRUE(letta);
  EXPECT_EQ(letta->giorno, "02");
  EXPECT_EQ(letta->quantita, "2,00");
  EXPECT_EQ(letta->note, "dal web");
  EXPECT_TRUE(f.registro.inModifica());
  DatiPresenza d = *letta;
  d.giorno = "25";
  // A refused change leaves the edit open, so the next modifica() works without another
  // apriModifica().
  EXPECT_EQ(f.registro.modifica(d).focus(), "cGiornoP") << "after the contract's effective end";
  d.giorno = "09";
  d.quantita = "3,5";
  EXPECT_TRUE(f.registro.modifica(d));
  EXPECT_FALSE(f.registro.inModifica());
  // The source goes from "W" to "A", while notes and takings stay as they were.
  EXPECT_EQ(f.righe("select giorno || '|' || totale || '|' || sorgente || '|' || noteAgg || '|' || incassato || '|' || "
                    "unitaMisura from presenze"),
            "2026-03-09|3.5|A|dal web|50000|hh");
  EXPECT_EQ(f.righe("select descrizione from logOperazioni"), "Modificata presenza del 09/03/2026 di ROSSI Mario[id: 7]");
  // A row another PC deleted meanwhile is not reported as changed.
  ASSERT_TRUE(f.registro.apriModifica(7));
  // Done behind the register's back while the edit is open. The change then fails, the edit is
  // closed and no second log line is written.
  f.esegui("update presenze set deleted = 1 where id = 7");
  EXPECT_FALSE(f.registro.modifica(d));
  EXPECT_FALSE(f.registro.inModifica());
  EXPECT_EQ(f.righe("select count(*) from logOperazioni"), "1");
  EXPECT_FALSE(f.registro.apriModifica(7));
}

TEST(RegistroPresenze, EliminaAncheLePresenzePagate) {
  Registro f;
  // Row 7 carries a receipt, and it can be deleted like the unpaid row 8.
  f.presenza(7, 100, "2026-03-02", 2, "hh", 55);
  f.presenza(8, 101, "2026-03-03", 1, "gg");
  f.presenza(9, 101, "2026-03-04", 1, "gg");
  f.scegli(2026, 3, 0);
  // The list is read first; the log lines below describe each row with the same texts the list
  // shows.
  f.registro.popolaPresenze();
  EXPECT_FALSE(f.registro.elimina({7, 8})) << "the question answered No";
  EXPECT_TRUE(f.c.interazione.chiestaConNo("eliminare le presenze selezionate")) << "Enter deletes nothing";
  // Without a queued answer the question was answered No; this one says yes to the next.
  f.c.interazione.risposte = {true};
  EXPECT_TRUE(f.registro.elimina({7, 8}));
  // Row 9 was not passed, so it stays.
  EXPECT_EQ(f.righe("select id from presenze where deleted = 1 order by id"), "7,8");
  EXPECT_EQ(f.righe("select descrizione from logOperazioni where tipoOperazione = '-' order by id"),
            "Eliminata presenza di lunedì, 2 Marzo 2026 in NORD [PISCINA] per Istruttore (Nuoto / Corsi adulti) di "
            "ROSSI Mario [id: 7],Eliminata presenza di martedì, 3 Marzo 2026 in NORD per Allenatore (Nuoto / Corsi "
            "adulti) di ROSSI Mario [id: 8]");
}

TEST(RegistroPresenze, RiepilogoEImportiSoloAChiPuoVederli) {
  Registro f;
  // 1,5 and 2 hours on the same row add up to 3,50, which at 20 € is 70,00.
  f.presenza(1, 100, "2026-03-02", 1.5, "hh");
  f.presenza(2, 100, "2026-03-03", 2, "hh");
  f.presenza(3, 102, "2026-03-03", 4, "lz");
  // 2000000 is 200 €, so the four lessons pay 60 € plus 20 €.
  f.esegui("update presenze set incassato = 2000000 where id = 3");
  // The monthly amount is paid whole whatever the hours, and 1.234,5678 is shown rounded as
  // 1.234,57.
  f.presenza(4, 103, "2026-03-04", 10, "hh");
  // This one is on the removed row 104 and adds no line to the summary.
  f.presenza(5, 104, "2026-03-04", 10, "hh");
  f.scegli(2026, 3, 0);
  QStringList righe;
  for (const RigaRiepilogo& r : f.registro.calcolaRiepPresenze()) righe << r.qualifica + " = " + r.totale + " = " + r.compenso;
  EXPECT_EQ(righe, QStringList({"[PISCINA] Istruttore (Nuoto / Corsi adulti) = 3,50 hh = 70,00",
                                "Allenatore (generica / non definito) = 10,00 hh = 1.234,57 €",
                                "Istruttore (generica / non definito) = 4,00 lz = 80,00"}))
      << "the monthly unit pays its amount; lessons pay 15 € each and 10 % of 200 €";
  f.c.impostazioni.loginRichiesto = true;
  f.c.sessione.funzioniUtente = QStringLiteral("00001");
  // The rights were changed after the choices were made, and they take effect at the next call.
  // Amounts become "xxx" in the summary and in the list alike.
  EXPECT_EQ(f.registro.calcolaRiepPresenze()[1].compenso, "xxx");
  EXPECT_EQ(f.registro.popolaPresenze()[0].celle[5], "xxx");
}

TEST(RegistroPresenze, StampaColTotaleDegliImporti) {
  Registro f;
  f.presenza(1, 100, "2026-03-02", 1.5, "hh");
  f.presenza(4, 103, "2026-03-04", 10, "hh");
  // A note that is itself a tag must reach the page escaped, or it would turn the rest bold.
  f.esegui("update presenze set noteAgg = '<b>' where id = 1");
  f.scegli(2026, 3, 0);
  // Both calls come before printing, as the page holds the attendances and the summary with its
  // total.
  f.registro.popolaPresenze();
  f.registro.calcolaRiepPresenze();
  const auto percorso = f.registro.stampaPresenze();
  ASSERT_TRUE(percorso);
  // The name carries the fixture's clock, 14 March 2026 at 09:30:15.
  EXPECT_TRUE(percorso->endsWith("/Presenze_14mar2026-093015.html")) << percorso->toStdString();
  QFile file(*percorso);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file is written in Windows-1252, so it is decoded before the accented letters and the euro
  // sign are compared.
  const QString testo = daCp1252(file.readAll());
  EXPECT_TRUE(testo.contains("<font size=+2>PRESENZE ROSSI MARIO</font>"));
  EXPECT_TRUE(testo.contains("<tr><td align=left>lunedì, 2 Marzo 2026</td><td align=left>NORD [PISCINA]</td><td "
                             "align=left>Istruttore (Nuoto / Corsi adulti)</td><td align=center>1,50 hh</td><td "
                             "align=left>&lt;b&gt;</td></tr>"));
  EXPECT_TRUE(testo.contains("- Allenatore (generica / non definito): 10,00 hh (1.234,57 €)<br>"));
  // 1,5 hours at 20 € make 30,00, and the monthly amount adds 1.234,57. Adding them as text would
  // trip over the thousands dot and the "€" that only the second one has.
  EXPECT_TRUE(testo.contains("<b>Totale compenso lordo:</b> 1.264,57 €")) << "the amounts summed as values";
  // A single log line is expected, since fixture rows are written without any.
  EXPECT_EQ(f.righe("select tipoOperazione || '|' || descrizione from logOperazioni"),
            "N|Stampa rapportino presenze di Marzo 2026 presso NORD di ROSSI Mario");
  EXPECT_EQ(f.c.azioni.eventi.size(), 1);
}
