/*
 * Runs the program's start and closing end to end on temporary data folders, first through
 * Esecuzione, whose window, dialogs and actions are recorders, then through the real frmMainNEW
 * held by FinestraDiProva. Most cases share a shape: one run in a block of its own builds the
 * database, then a later run on the same folder opens it by hand, plants rows and calls avvia(),
 * so that the start meets them. What passes between two runs is what the folder and the database
 * keep. The update check and the withdrawal from the attendance service answer through the event
 * loop, so their tests must let it turn with QTest::qWaitFor before they look at the result. The
 * clock stands at 14 December 2026, 08:00, and the dates expected in file names, traces and rows
 * come from it.
 */
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "aggiornamento.h"
#include "avvio.h"
#include "blocco_aggiornamento.h"
#include "blocco_file.h"
#include "cartella_dati.h"
#include "check_user_online.h"
#include "dialetto.h"
#include "esecuzione_di_prova.h"
#include "modello_contratti.h"
#include "servizio_presenze_finto.h"
#include "versione_programma.h"

using namespace brivanto;

namespace {

using test::Esecuzione;
using test::lunediMattina;

using test::FinestraDiProva;

// The window becomes the active one again, as when a modal form closes.
void attiva(frmMainNEW& finestra) {
  // activateWindow() is a request to the window system, which may answer late or not at all;
  // setActiveWindow() changes what Qt itself takes for the active window, so isActiveWindow() can
  // be relied on when the function returns.
  finestra.activateWindow();
  QApplication::setActiveWindow(&finestra);
  // Sent by hand so that the window's handler has run by the time attiva() returns, with no turn
  // of the event loop. sendEvent() delivers at once and leaves ownership with the caller, so the
  // event may live on the stack; a posted one could not.
  QEvent attivazione(QEvent::ActivationChange);
  QApplication::sendEvent(&finestra, &attivazione);
}

// Flattens what a start may change into one list that two runs can compare with ==: the table
// names, the settings as "key=value" and the database version as "ver=...". Rows of other tables
// are not in it, so a start that altered a collaborator would pass unnoticed here.
QStringList istantanea(AmbienteDati& db) {
  QStringList righe = db.connessione().tables();
  // The order in which the driver lists the tables is not promised; sorted, two equal databases
  // give equal lists.
  righe.sort();
  QSqlQuery q(db.connessione());
  q.exec("select chiave, valore from setup order by chiave");
  while (q.next()) righe << q.value(0).toString() + "=" + q.value(1).toString();
  q.exec("select num from ver");
  while (q.next()) righe << "ver=" + q.value(0).toString();
  return righe;
}

}  // namespace

// Compares the whole list, names and order, so a step added, renamed or moved has to be changed
// here too. The names matter beyond this test: others look for "Login" or "Connessione al
// database" in eseguiti() to learn where a start stopped. After a start that succeeds, the steps
// run must be the very list that passiAvvio() gave beforehand.
TEST(Avvio, IPassiNellOrdineFisso) {
  test::CartellaDiProva cartella;
  Esecuzione e(cartella.path());
  QStringList nomi;
  for (const Passo& p : e.avvio.passiAvvio()) nomi << p.nome;
  const QStringList attesi = {
      "Cartella del programma", "Traccia di apertura", "Icona nella barra di sistema", "Finestra in attesa",
      "Connessione al database", "Legenda dei colori", "checkDIR", "Lettura Setup", "Verifica versione A",
      "Allineamento bancadati", "fixGenerali e fixPersonalizzati", "Verifica versione B", "Allineamento aliquote",
      "Allineamento codici catastali", "Allineamento versione 2.0", "Allineamento numerazione",
      "Compattazione database", "Preparazione layout", "Aggiornamento utenti collegati", "Dimensioni finestra",
      "Login", "File SEPA rimasti da completare", "Filtri", "Pulsanti documenti",
      "Verifica presenza nuova versione", "Archiviazione log precedenti", "Suggerimento del giorno", "Prima ricerca", "Guida al primo utilizzo", "Registrazione utente collegato",
      "Pulsante SportRick", "Ambiente presenze web", "Disattivazione vecchie qualifiche in cloud", "Puntatore normale",
      "Pulsante Zucchetti G2", "Privacy", "Fine load Form MAIN"};
  EXPECT_EQ(nomi, attesi);
  ASSERT_TRUE(e.avvio.avvia());
  EXPECT_EQ(e.avvio.eseguiti(), attesi);
}

TEST(Avvio, IlPrimoAvvioPreparaIlDatabaseEIlSecondoNonCambiaNulla) {
  test::CartellaDiProva cartella;
  // A subfolder that the test does not create itself, as on a PC where the program was never run.
  const QString dati = cartella.filePath("Brivanto");
  QStringList dopoIlPrimo;
  {
    Esecuzione e(dati);
    ASSERT_TRUE(e.avvio.avvia());
    EXPECT_TRUE(e.interazione.voci.isEmpty());
    EXPECT_TRUE(e.finestra.abilitata);
    EXPECT_TRUE(e.finestra.massimizzata);
    EXPECT_FALSE(e.finestra.attesa);
    EXPECT_FALSE(e.stato.listaBloccata);
    EXPECT_EQ(e.stato.colonnaOrdinamento, "Collaboratore");
    // No OPZ_LOGIN marker is in the settings, so the start signs in user 1, ADMIN, without showing
    // the login. Where the login is asked and cancelled, the id stays 0.
    EXPECT_EQ(e.sessione.idUtenteCorrente, 1);
    EXPECT_EQ(e.sessione.nomeUtente, "ADMIN");
    EXPECT_EQ(e.sessione.cartellaExportUtente, dati + "/Exports");
    EXPECT_TRUE(e.finestra.icona);
    EXPECT_TRUE(QFileInfo(dati + "/Exports/BonificiSEPA/2026").isDir());
    // The file name joins the day of the test clock and the PC's name without its space: this PC
    // is "PC UFFICIO" in the table of online users and PCUFFICIO here.
    QFile traccia(dati + "/logs/DEBUG_2026-12-14_PCUFFICIO.log");
    ASSERT_TRUE(traccia.open(QIODevice::ReadOnly));
    const QByteArray righe = traccia.readAll();
    EXPECT_TRUE(righe.startsWith("14 12 2026 - 08:00:00 [" + versioneProgramma().toLatin1() + "] \r\n"));
    EXPECT_TRUE(righe.contains("] *** APERTURA APPLICAZIONE ***\r\n"));
    // endsWith, not contains: the last step's line must close the trace, with nothing written
    // after it by the start.
    EXPECT_TRUE(righe.endsWith("] Fine load Form MAIN\r\n"));
    dopoIlPrimo = istantanea(e.db);
  }
  EXPECT_TRUE(dopoIlPrimo.contains("RELEASE=" + versioneProgramma()));
  // LASTBAK starts as "2000/01/01": the first start backs the new database up.
  EXPECT_TRUE(dopoIlPrimo.contains("LASTBAK=2026-12-14"));
  EXPECT_TRUE(QFile::exists(dati + "/Bak/Brivanto_2026-12-14.zip"));
  EXPECT_TRUE(dopoIlPrimo.contains("ver=" + versioneProgramma()));
  Esecuzione seconda(dati);
  ASSERT_TRUE(seconda.avvio.avvia());
  // The snapshot includes LASTBAK, RELEASE and the version. Both runs have the same day on their
  // clock, so a second start that did its one-off work again, or added a setting or a table, would
  // show up as a difference.
  EXPECT_EQ(istantanea(seconda.db), dopoIlPrimo);
}

TEST(Avvio, AvvisaSoloQuandoIlDatabaseEPiuVecchio) {
  struct Caso {
    const char* database;
    const char* programma;
    bool avviso;
  };
  // A lower database number is not enough by itself for the warning: 2.09.005 under 2.10.001
  // expects none, 2.10.001 under 2.11.000 expects one. A newer database gives none, and one
  // without a version counts as old. In the last row 100 is greater than 11, so the database is
  // the newer one, though as text "2.100" sorts before "2.11" and would warn.
  const Caso casi[] = {
      {"2.09.005", "2.10.001", false}, {"2.10.001", "2.11.000", true}, {"2.12.000", "2.11.000", false},
      {"2.11.000", "2.11.000", false}, {"", "2.11.000", true},
      // Number by number, not as text.
      {"10.00.000", "3.01.000", false}, {"3.01.000", "10.00.000", true}, {"2.100.000", "2.11.000", false},
  };
  for (const Caso& c : casi) EXPECT_EQ(databaseDaAggiornare(c.database, c.programma), c.avviso) << c.database;

  test::CartellaDiProva cartella;
  { Esecuzione e(cartella.path()); ASSERT_TRUE(e.avvio.avvia()); }
  Esecuzione e(cartella.path());
  // Opened by hand so that the version can be lowered before the start reads it. avvia() then goes
  // through its own connection step on a database already open and has to accept that; many tests
  // below depend on it.
  ASSERT_TRUE(e.db.apri(cartella.configurazione()));
  QSqlQuery(e.db.connessione()).exec("update ver set num = '1.0.000'");
  // The mismatch is told but does not stop the start: avvia() still returns true, and the whole
  // run leaves exactly one message.
  ASSERT_TRUE(e.avvio.avvia());
  ASSERT_EQ(e.interazione.voci.size(), 1);
  EXPECT_EQ(e.interazione.voci[0].testo,
            "La versione del database non è allineata alla versione del software. Effettuare il LiveUpdate per "
            "risolvere il problema!");
  EXPECT_EQ(e.interazione.voci[0].titolo, "Attenzione!");
}

// The one-off copy of the cadastral codes: only into towns still without
// one, names matched without regard to case or apostrophes, then the list
// is emptied and the step is not run again.
TEST(Avvio, CopiaUnaVoltaICodiciCatastaliDellaListaComuni) {
  test::CartellaDiProva cartella;
  { Esecuzione e(cartella.path()); ASSERT_TRUE(e.avvio.avvia()); }
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.db.apri(cartella.configurazione()));
  QSqlQuery q(e.db.connessione());
  ASSERT_TRUE(q.exec("delete from cities"));
  // One town for each outcome. SANT'ANGELO has no code, written '-', and matches the list's
  // Sant'Angelo but for case, so it takes I326. Roma already has H501 and must keep it against the
  // list's Z999. Milano has no code and no row in the list, so it stays '-'.
  ASSERT_TRUE(q.exec("insert into cities (id, nome, codice_catastale) values (1, 'SANT''ANGELO', '-'), "
                     "(2, 'Roma', 'H501'), (3, 'Milano', '-')"));
  ASSERT_TRUE(q.exec("insert into listacomuni (comune, codFisco) values ('Sant''Angelo', 'I326'), ('Roma', 'Z999')"));
  // Reopens the one-off step that the first start had closed. An update rather than an insert: the
  // row is there from that start, and were it not, nothing would change and the expectations below
  // would fail.
  ASSERT_TRUE(q.exec("update setup set valore = '0' where chiave = 'OPZ_ALLCAT2013'"));
  ASSERT_TRUE(e.avvio.avvia());
  EXPECT_EQ(test::elenco(e.db.connessione(), "select codice_catastale from cities order by id"), "I326,H501,-");
  EXPECT_EQ(test::elenco(e.db.connessione(), "select count(*) from listacomuni"), "0");
  EXPECT_EQ(test::elenco(e.db.connessione(), "select valore from setup where chiave = 'OPZ_ALLCAT2013'"), "1");
  // The step has to bring the settings in memory up to date along with the table, or the running
  // program would go on with the old value.
  EXPECT_EQ(e.impostazioni.opzAllCat2013, "1");
  EXPECT_TRUE(e.interazione.voci.isEmpty());

  // Now Milano does have a match waiting, so the step would have work to do. The code still '-'
  // and the row still in the list show that it was skipped because of its flag, and not that it
  // ran and found nothing.
  ASSERT_TRUE(q.exec("insert into listacomuni (comune, codFisco) values ('Milano', 'F205')"));
  Esecuzione dopo(cartella.path());
  ASSERT_TRUE(dopo.avvio.avvia());
  EXPECT_EQ(test::elenco(dopo.db.connessione(), "select codice_catastale from cities order by id"), "I326,H501,-");
  EXPECT_EQ(test::elenco(dopo.db.connessione(), "select count(*) from listacomuni"), "1");
}

TEST(Avvio, ConLoginRichiestoEAnnullatoIlProgrammaTerminaSenzaErrore) {
  test::CartellaDiProva cartella;
  { Esecuzione e(cartella.path()); ASSERT_TRUE(e.avvio.avvia()); }
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.db.apri(cartella.configurazione()));
  QSqlQuery(e.db.connessione()).exec("insert into setup (chiave, valore) values ('OPZ_LOGIN', '" + marcatoreLoginAttivo + "')");
  // A cancelled login and a failed start both return false; the empty errore() and the lack of
  // messages are what tell them apart. The recorded window has no quandoLogin here, so showing the
  // login leaves the session without a user. eseguiti() includes the step that stopped the start,
  // hence "Login" as its last entry.
  EXPECT_FALSE(e.avvio.avvia());
  EXPECT_EQ(e.finestra.loginMostrati, 1);
  EXPECT_EQ(e.avvio.eseguiti().last(), "Login");
  EXPECT_TRUE(e.avvio.errore().isEmpty());
  EXPECT_TRUE(e.interazione.voci.isEmpty());
  EXPECT_EQ(e.sessione.idUtenteCorrente, 0);
}

TEST(Avvio, FiltriPulsantiDocumentiESogliaDellAnno) {
  test::CartellaDiProva cartella;
  {
    Esecuzione e(cartella.path());
    ASSERT_TRUE(e.avvio.avvia());
    // No centre yet: the document buttons are of no use.
    EXPECT_FALSE(e.finestra.documenti);
    // With no centre in the database the list still has one item: the blank one with -1 that
    // closes the lists further down.
    EXPECT_EQ(e.finestra.centri.voci.size(), 1);
    EXPECT_EQ(e.finestra.legendaSoglia, QString::fromUtf8(" Superati i 10000€"));
    EXPECT_EQ(e.sessione.sogliaEsenzione, Money::daEuro(10000));
    // Given in cents: 3065828 is € 30,658.28, while the line above gives whole euros. The legend
    // shows the lower of the two thresholds.
    EXPECT_EQ(e.sessione.sogliaMassima, Money::daCentesimi(3065828));
  }
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.db.apri(cartella.configurazione()));
  QSqlQuery q(e.db.connessione());
  // EST is marked deleted, so it must not appear among the filters although its row is still in
  // the table.
  ASSERT_TRUE(q.exec("insert into centriSportivi (id, sigla, deleted) values (1, 'NORD', 0), (2, 'SUD', 0), (3, 'EST', 1)"));
  ASSERT_TRUE(q.exec("insert into sedi (id, sigla, deleted) values (7, 'PALESTRA', 0), (8, 'PISCINA', 0)"));
  ASSERT_TRUE(q.exec("insert into ccosti (id, descrizione, deleted) values (4, 'Corsi', 0)"));
  ASSERT_TRUE(e.avvio.avvia());
  // Writes a list as "text=value" items joined by commas, so that one comparison covers the texts,
  // the ids behind them and their order.
  auto voci = [](const Elenco& e) {
    QStringList v;
    for (const VoceElenco& voce : e.voci) v << voce.testo + "=" + QString::number(voce.dato);
    return v.join(',');
  };
  EXPECT_EQ(voci(e.finestra.centri), "NORD=1,SUD=2, =-1");
  // UNICA and, in the next list, "non definito" are not inserted here: they are row 1 of their
  // tables, put there when the database was prepared. The rows of this test take ids 7, 8 and 4 to
  // keep clear of them.
  EXPECT_EQ(voci(e.finestra.sedi), "UNICA=1,PALESTRA=7,PISCINA=8, =-1");
  EXPECT_EQ(voci(e.finestra.centriDiCosto), "non definito=1,Corsi=4, =-1");
  EXPECT_EQ(e.finestra.centri.selezionata, -1);
  EXPECT_TRUE(e.finestra.documenti);
}

// A PC without a machine id takes the identity the data folder keeps for
// it, and says so when it is made; it is never workstation 0.
TEST(Avvio, SenzaIdentificativoDiSistemaLaPostazioneHaUnNumeroProprio) {
  test::CartellaDiProva cartella;
  qint32 numero = 0;
  {
    // The 0 stands for a PC without a machine id; when the argument is left out the run has
    // 1234567, as the end of the test shows.
    Esecuzione e(cartella.path(), 0);
    ASSERT_TRUE(e.avvio.avvia());
    numero = e.sessione.idPostazione;
    EXPECT_GT(numero, 0);
    ASSERT_EQ(e.interazione.voci.size(), 1);
    EXPECT_TRUE(e.interazione.voci[0].testo.startsWith(
        "Questo computer non ha un identificativo di sistema (/etc/machine-id): Brivanto lo riconoscerà come "
        "postazione " + QString::number(numero) + ", numero conservato nel file " + cartella.filePath("postazione.id")))
        << e.interazione.voci[0].testo.toStdString();
    // The number made at the start is also the one under which the PC is registered as online, so
    // the table and the session agree on who this workstation is.
    EXPECT_EQ(test::elenco(e.db.connessione(), "select user_hd from utentiOnline"), QString::number(numero));
  }
  // Same folder, again without a machine id: the number must be read back, not made anew, or the
  // PC would no longer recognise its own locks and its own row among the online users. The message
  // belongs to the making of the number, so this time there is none.
  Esecuzione seconda(cartella.path(), 0);
  ASSERT_TRUE(seconda.avvio.avvia());
  EXPECT_EQ(seconda.sessione.idPostazione, numero);
  EXPECT_TRUE(seconda.interazione.voci.isEmpty());
  QFile traccia(seconda.traccia.fileDelGiorno());
  ASSERT_TRUE(traccia.open(QIODevice::ReadOnly));
  // Unlike the message, the trace line is written at each start without a machine id. Both runs
  // fall on the same day and write to the same file, which gives 2.
  EXPECT_EQ(traccia.readAll().count("Manca l'identificativo del sistema (/etc/machine-id): postazione " +
                                    QByteArray::number(numero)),
            2);
  // With a machine id the file is not read.
  Esecuzione conIdentita(cartella.path());
  ASSERT_TRUE(conIdentita.avvio.avvia());
  EXPECT_EQ(conIdentita.sessione.idPostazione, 1234567);
}

TEST(Avvio, UnaCartellaDeiDatiInutilizzabileFermaIlProgrammaDicendoPerche) {
  test::CartellaDiProva cartella;
  QFile occupato(cartella.filePath("file"));
  // Opening for writing is what creates the file, and with it the obstacle of the first two cases:
  // one uses the file itself as data folder, the other a folder below it.
  ASSERT_TRUE(occupato.open(QIODevice::WriteOnly));
  const struct {
    QString cartella;
    QString perche;
  } casi[] = {
      {cartella.filePath("file"), "è un file, non una cartella"},
      {cartella.filePath("file/sotto"), "nel percorso c'è un file dove serve una cartella"},
      // Not even root may write there.
      {"/proc/brivanto", "il percorso non esiste"},
  };
  for (const auto& c : casi) {
    Esecuzione e(c.cartella);
    EXPECT_FALSE(e.avvio.avvia());
    // The steps before the connection, the opening trace among them, run with the same unusable
    // folder and must neither stop the start nor add a message: the one shown is that of the
    // connection, with the reason and the path.
    EXPECT_EQ(e.avvio.eseguiti().last(), "Connessione al database");
    const QString motivo = "Impossibile usare la cartella dei dati " + c.cartella + ": " + c.perche + ".";
    EXPECT_EQ(e.avvio.errore(), motivo);
    ASSERT_EQ(e.interazione.voci.size(), 1);
    EXPECT_EQ(e.interazione.voci[0].testo, motivo + "\r\nIl programma verrà chiuso.");
  }
}

// The updater holds the data folder's lock alone for its run; each running
// program shares it, and so keeps the updater out.
TEST(Avvio, IlProgrammaNonParteDuranteLAggiornamentoENeTieneFuoriUno) {
  test::CartellaDiProva cartella;
  const QString aggiornamentoInCorso =
      "È in corso l'aggiornamento di Brivanto: avviare il programma quando sarà terminato.";
  {
    // The updater and the programs of this test live in one process, so the lock has to belong to
    // the opened file: one held for the process as a whole would not keep them apart. The updater
    // goes out of scope with this block, which frees the folder for the starts below.
    BloccoFile aggiornatore(cartella.filePath(nomeFileBlocco));
    ASSERT_TRUE(*aggiornatore.prendi(BloccoFile::Modo::esclusivo));
    Esecuzione e(cartella.path());
    EXPECT_FALSE(e.avvio.avvia());
    EXPECT_EQ(e.avvio.errore(), aggiornamentoInCorso);
  }
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.avvio.avvia());
  Esecuzione seconda(cartella.path());
  // Both runs are alive here and hold the lock in shared mode, so the second start is not refused;
  // the exclusive request that follows is refused because they still hold it.
  EXPECT_TRUE(seconda.avvio.avvia()) << "due copie del programma insieme";
  BloccoFile aggiornatore(cartella.filePath(nomeFileBlocco));
  EXPECT_FALSE(*aggiornatore.prendi(BloccoFile::Modo::esclusivo));
}

TEST(Avvio, SuUnServerCondivisoIlProgrammaNonParteDuranteLAggiornamento) {
  if (!test::provaSuPostgreSQL()) GTEST_SKIP() << "solo su PostgreSQL";
  test::CartellaDiProva cartella;
  { ASSERT_TRUE(Esecuzione(cartella.path()).avvio.avvia()); }
  test::RegistroInterazione interazione;
  test::AzioniRegistrate azioni;
  AmbienteDati aggiornatore(interazione, azioni);
  ASSERT_TRUE(aggiornatore.apri(cartella.configurazione()));
  // No file lock is taken in this test, so the refusal can come from the server's lock alone. It
  // is taken through the updater's own connection, which has to stay open until the start below
  // has been refused.
  ASSERT_TRUE(*bloccoServer(aggiornatore, true));
  Esecuzione e(cartella.path());
  EXPECT_FALSE(e.avvio.avvia());
  EXPECT_EQ(e.avvio.errore(), "È in corso l'aggiornamento di Brivanto: avviare il programma quando sarà terminato.");
}

TEST(FinestraPrincipale, LaCreazioneLasciaLaSuaRigaNellaTraccia) {
  test::CartellaDiProva cartella;
  test::ContestoDiProva c{cartella.path(), 1234567, "pc", lunediMattina};
  // Switched on before the window is built, because the line under test is written by its
  // construction. The context comes first for the same reason and also has to outlive the window
  // that uses it.
  c.sessione.debugAttivo = true;
  frmMainNEW finestra{c.contesto()};
  QFile traccia(c.traccia.fileDelGiorno());
  ASSERT_TRUE(traccia.open(QIODevice::ReadOnly));
  EXPECT_TRUE(traccia.readAll().endsWith("] Form_Initialize\r\n"));
}

TEST(FinestraPrincipale, TitoloEAbilitataSoloAllaFine) {
  FinestraDiProva f;
  frmMainNEW& finestra = f.finestra;
  // The window is born disabled and avvia() enables it at the end, so nobody can press a button
  // while the database is still being prepared.
  EXPECT_FALSE(finestra.isEnabled());
  EXPECT_EQ(finestra.windowTitle(), "Brivanto [gestione contratti e compensi sportivi A.S.D./S.S.D.]");
  ASSERT_TRUE(finestra.avvia());
  EXPECT_TRUE(finestra.isEnabled());
  EXPECT_TRUE(finestra.isVisible());
  // Closing the window runs the closing steps, which go into the same list as those of the start;
  // the last one must be the closing trace.
  finestra.close();
  EXPECT_EQ(finestra.avvio().eseguiti().last(), "Traccia di chiusura");
}

// The start does not wait for the update server. One that keeps the
// request hanging: the window is in use with its list filled while the
// check still waits, and closing the program drops the request; nothing
// is told. One that offers a newer release: the offer is made once the
// window is idle, not while a modal window stands in front of it.
TEST(FinestraPrincipale, IlControlloDegliAggiornamentiNonTrattieneLAvvio) {
  using Guasto = test::ServizioPresenzeFinto::Guasto;
  // The first server holds its request for 600000 ms, ten minutes, against waits of at most 20
  // seconds in this test: if the start or the closing waited for the answer, the test would stand
  // still rather than fail by a hair.
  test::ServizioPresenzeFinto muto, server;
  muto.guasto = Guasto::lento;
  muto.ritardoMs = 600000;
  server.file["brivanto/linux/lastver.txt"] = "99.00.000";
  for (test::ServizioPresenzeFinto* aggiornamenti : {&muto, &server}) {
    FinestraDiProva f;
    {
      Esecuzione e(f.cartella.path());
      ASSERT_TRUE(e.avvio.avvia());
      // chiudi() takes this PC off the table of online users and frees its locks, yet leaves the
      // connection usable: the queries below still go through it. The addresses have to be in the
      // database before f.finestra.avvia(), which reads its settings from there.
      e.avvio.chiudi();
      QSqlQuery q(e.db.connessione());
      ASSERT_TRUE(q.exec("insert into dipendenti (cognome, nome) values ('Rossi', 'Anna'), ('Verdi', 'Ugo'), "
                         "('Bianchi', 'Eva')"));
      // Deleted first, so that the inserts below give one row per key whether or not the first
      // start had written them.
      ASSERT_TRUE(q.exec("delete from setup where chiave in ('OPZ_URLUPDATE', 'OPZ_URLUPDATE2')"));
      for (const char* chiave : {"OPZ_URLUPDATE", "OPZ_URLUPDATE2"}) {
        ASSERT_TRUE(q.prepare("insert into setup (chiave, valore) values (?, ?)"));
        q.addBindValue(QString::fromLatin1(chiave));
        // The primary and the secondary address both lead to the test server, so a failed first
        // attempt cannot send the check out to the network.
        q.addBindValue(aggiornamenti->base());
        ASSERT_TRUE(q.exec());
      }
    }
    const ControlloInSottofondo& controllo = f.finestra.avvio().controlloAggiornamenti();
    const auto domande = [&f] {
      QStringList d;
      for (const auto& v : f.c.interazione.voci)
        if (v.domanda) d << v.testo;
      return d;
    };
    ASSERT_TRUE(f.finestra.avvia());
    EXPECT_TRUE(f.finestra.isEnabled());
    // Three rows for the three collaborators inserted above: the first search has already filled
    // the list, whatever the update server is doing.
    EXPECT_EQ(f.finestra.modello().rowCount(), 3);
    if (aggiornamenti == &muto) {
      // Waits until the request has reached the server: closing earlier could find a check that
      // had not asked yet, and prove nothing about a request dropped half way.
      ASSERT_TRUE(QTest::qWaitFor([&] { return !muto.richieste.isEmpty(); }, 20000));
      EXPECT_TRUE(controllo.inCorso());
      f.finestra.close();
      // Read straight after close(), with no turn of the event loop between: the closing itself
      // has to end the check.
      EXPECT_FALSE(controllo.inCorso());
      EXPECT_TRUE(f.c.interazione.voci.isEmpty());
      continue;
    }
    // Made modal and shown, not run with exec(), which would hold the test here until the dialog
    // closed.
    QDialog davanti(&f.finestra);
    davanti.setModal(true);
    davanti.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controllo.inCorso(); }, 20000));
    // The answer has arrived, since the check is over; the extra 800 ms give the window time to
    // make its offer too early, if it did not mind the dialog in front.
    QTest::qWait(800);
    EXPECT_TRUE(domande().isEmpty());
    davanti.reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !domande().isEmpty(); }, 20000));
    EXPECT_EQ(domande(), QStringList{domandaAggiornamento({"99.00.000"})});
    // No answer was queued for the question, which counts as a refusal: the version label stays
    // marked as a reminder.
    EXPECT_TRUE(f.finestra.findChild<QLabel*>("infoVersione")->text().startsWith("!!! "));
    f.finestra.close();
  }
}

TEST(Avvio, LiberaIBlocchiDiQuestoPcArchiviaIlLogERegistraIlPc) {
  test::CartellaDiProva cartella;
  { Esecuzione e(cartella.path()); ASSERT_TRUE(e.avvio.avvia()); e.avvio.chiudi(); }
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.db.apri(cartella.configurazione()));
  QSqlQuery q(e.db.connessione());
  // One collaborator locked by this PC (1234567), one by PC 999 and one by nobody. The start
  // clears the lock this PC left behind and no other: "0,999,0".
  ASSERT_TRUE(q.exec("insert into dipendenti (id, bloccato) values (1, 1234567), (2, 999), (3, 0)"));
  ASSERT_TRUE(q.exec("insert into utenti (id, utente) values (1, 'Admin')"));
  ASSERT_TRUE(q.exec("insert into utentiOnline (user_hd, nomePC, idUtente, data_ora) "
                     "values (999, 'ALTRO', 1, '2026-12-14 07:00:00')"));
  // One row 43 days old and one from the day before. The start moves the first to the CSV file,
  // which is named after the day of the run, and keeps the second in the table; the exact age at
  // which a row is archived is not fixed here.
  ASSERT_TRUE(q.exec("insert into logOperazioni (giorno, ora, sezione, tipoOperazione, descrizione, idUtente) "
                     "values ('2026-11-01', '10:00:00', 'Utenti', 'N', 'vecchia', 1), "
                     "('2026-12-13', '10:00:00', 'Utenti', 'N', 'recente', 1)"));
  ASSERT_TRUE(e.avvio.avvia());
  EXPECT_EQ(test::elenco(e.db.connessione(), "select bloccato from dipendenti order by id"), "0,999,0");
  EXPECT_EQ(test::elenco(e.db.connessione(), "select descrizione from logOperazioni"), "recente");
  EXPECT_TRUE(QFile::exists(cartella.filePath("logs/log_fino_al_2026-12-14.csv")));
  // The window says what the start-up is doing while it archives.
  EXPECT_TRUE(e.finestra.avanzamenti.contains("Archiviazione del registro delle operazioni in corso, attendere..."));
  // The history above keeps the texts shown along the way; this is the one on display now, which
  // must be cleared once the archiving is over or the window would seem still at work.
  EXPECT_TRUE(e.finestra.avanzamento.isEmpty());
  // The first registration counts this PC too.
  EXPECT_EQ(e.stato.utentiOnline, 2);
  EXPECT_EQ(e.finestra.utentiOnline, "Utenti online: 2");
  EXPECT_EQ(e.finestra.descrizioneUtentiOnline, "14/12/2026 07:00:00 Admin su ALTRO; 14/12/2026 08:00:00 Admin su PC UFFICIO; ");
  // PC 999 is online too, so the receipts are disabled from the first count on.
  EXPECT_FALSE(e.finestra.ricevute);
  EXPECT_EQ(test::elenco(e.db.connessione(), "select user_hd || ' ' || nomePC || ' ' || data_ora from utentiOnline "
                   "where user_hd = 1234567"),
            "1234567 PC UFFICIO 2026-12-14 08:00:00");
  EXPECT_TRUE(e.interazione.voci.isEmpty());

  // A lock taken during the session, as if the program were closed with a record open. chiudi()
  // must free it and remove this PC's row, leaving both the lock and the registration of PC 999.
  ASSERT_TRUE(q.exec("update dipendenti set bloccato = 1234567 where id = 3"));
  e.avvio.chiudi();
  EXPECT_EQ(test::elenco(e.db.connessione(), "select bloccato from dipendenti order by id"), "0,999,0");
  EXPECT_EQ(test::elenco(e.db.connessione(), "select user_hd from utentiOnline"), "999");
}

// The SEPA runs of this PC that the program's stop left with their receipts
// paid and their XML file never renamed into place: the next start writes
// the file that can be written and says so, naming it, its transfers and
// total; one whose folder is out of reach is said so and stays to finish.
// Another PC's, that PC online, are its own.
TEST(Avvio, FinisceIFileSEPALasciatiAMetaDaUnArresto) {
  test::CartellaDiProva cartella;
  { Esecuzione e(cartella.path()); ASSERT_TRUE(e.avvio.avvia()); e.avvio.chiudi(); }
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.db.apri(cartella.configurazione()));
  QSqlQuery q(e.db.connessione());
  const QString sepa = cartella.filePath("Exports/BonificiSEPA/2026/18-dic-2026");
  ASSERT_TRUE(QDir().mkpath(sepa));
  // The inserts below give the receipts no amounts, so the total of € 1.234,50 in the messages has
  // to be read back from the CtrlSum of this text. %1 is replaced by the id of each run.
  const QString testo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MsgId>%1</MsgId>       <NbOfTxs>2</NbOfTxs>"
                        "       <CtrlSum>1234.50</CtrlSum><ReqdExctnDt>2026-12-18</ReqdExctnDt>";
  struct Tenuto {
    const char* id;
    QString cartella;
    qint32 postazione;
  };
  // Three held runs: one of this PC whose folder exists, one of this PC whose folder was never
  // created, and one of PC 999 with a good folder. The folder decides between the first two, the
  // owner decides for the third.
  for (const Tenuto& t : {Tenuto{"SepaBPM1-20261214-093000", sepa, 1234567},
                          Tenuto{"SepaBCC-20261214-093000", cartella.filePath("rete/SEPA"), 1234567},
                          Tenuto{"SepaBPM1-20261214-093001", sepa, 999}}) {
    const QString id = QString::fromLatin1(t.id);
    // Two receipts per run, six in the end. arg() replaces each %1 in the string, so one argument
    // fills both rows.
    ASSERT_TRUE(q.exec(QStringLiteral("insert into ricevute (idBonificoSEPA, deleted) values ('%1', 0), ('%1', 0)").arg(id)));
    ASSERT_TRUE(q.exec(QStringLiteral("insert into bonificiFileSEPA (idMessaggio, idRicevuta, idRicevutaPagata) select "
                                      "idBonificoSEPA, id, id from ricevute where idBonificoSEPA = '%1'")
                           .arg(id)));
    q.prepare("insert into fileSEPASospesi (idMessaggio, idPostazione, processo, avvio, riservato, ricevute, "
              "percorsoXML, testoXML, percorsoPagina, testoPagina, cifre) values (?, ?, 1, 'un avvio precedente', 0, "
              "2, ?, ?, ?, '<html></html>', '0123456789abcdef')");
    // The values follow the order of the five question marks: id, workstation, XML path, XML text,
    // page path. Positional binding takes them in the order they are added, so a column added
    // above needs its value at the same place here.
    for (const QVariant& v : QVariantList{id, t.postazione, t.cartella + '/' + id + ".xml", testo.arg(id),
                                          t.cartella + '/' + id + ".HTML"})
      q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // Stopped before its XML file was to be renamed into place.
    ASSERT_TRUE(q.exec(QStringLiteral("insert into fileSEPA (idMessaggio, stato) values ('%1', 1)").arg(id)));
  }
  // This row is what protects the third run: its PC is online and may still be at work on it. The
  // next test leaves PC 999 out of the table, and there its run is finished from this PC.
  ASSERT_TRUE(q.exec("insert into utentiOnline (user_hd, nomePC, idUtente, data_ora) "
                     "values (999, 'ALTRO', 1, '2026-12-14 07:30:00')"));
  ASSERT_TRUE(e.avvio.avvia());
  const QString xml = sepa + "/SepaBPM1-20261214-093000.xml";
  QFile scritto(xml);
  ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
  // The file must be the stored text to the letter, not one composed again from the receipts.
  EXPECT_EQ(QString::fromUtf8(scritto.readAll()), testo.arg("SepaBPM1-20261214-093000"));
  EXPECT_TRUE(QFile::exists(sepa + "/SepaBPM1-20261214-093000.HTML"));
  EXPECT_FALSE(QFile::exists(sepa + "/SepaBPM1-20261214-093001.xml")) << "another PC's";
  ASSERT_EQ(e.interazione.voci.size(), 2);
  EXPECT_EQ(e.interazione.voci[0].testo,
            "Il programma si è interrotto mentre creava il file SEPA SepaBPM1-20261214-093000, dopo aver registrato "
            "come pagate le sue ricevute: il file è stato creato ora.\r\n" + xml +
                "\r\n\r\nIl file contiene 2 bonifici per un totale di € 1.234,50.");
  EXPECT_TRUE(e.interazione.voci[1].testo.startsWith(
      "Il programma si è interrotto mentre creava il file SEPA SepaBCC-20261214-093000, dopo aver registrato come "
      "pagate le sue ricevute, e ora la cartella del file non è raggiungibile:\r\n" + cartella.filePath("rete/SEPA") +
      "\r\n\r\nIl file contiene 2 bonifici per un totale di € 1.234,50."))
      << e.interazione.voci[1].testo.toStdString();
  // The finished run leaves the table of held ones. The one without a folder stays for a later
  // start, and that of PC 999 is not touched.
  EXPECT_EQ(test::elenco(e.db.connessione(), "select idMessaggio from fileSEPASospesi order by id"),
            "SepaBCC-20261214-093000,SepaBPM1-20261214-093001");
  // All six receipts keep the id of their run, including those whose file could not be written: a
  // payment already recorded is not taken back.
  EXPECT_EQ(test::elenco(e.db.connessione(), "select count(*) from ricevute where idBonificoSEPA is not null"), "6");
}

// A SEPA run left half made, by this PC and by another one no longer
// online, at the start of a user who may not make SEPA files: the user is
// told that each waits and who may finish it; nothing is asked, written nor
// taken back. The next start of a user who may finishes both, naming the
// other PC.
TEST(Avvio, IFileSEPALasciatiAMetaAspettanoUnUtenteCheLiPuoFare) {
  test::CartellaDiProva cartella;
  { Esecuzione e(cartella.path()); ASSERT_TRUE(e.avvio.avvia()); e.avvio.chiudi(); }
  const QString sepa = cartella.filePath("Exports/BonificiSEPA/2026/18-dic-2026");
  ASSERT_TRUE(QDir().mkpath(sepa));
  {
    Esecuzione e(cartella.path());
    ASSERT_TRUE(e.db.apri(cartella.configurazione()));
    QSqlQuery q(e.db.connessione());
    // One run of this PC and one of 999, which here is not among the online users. Both rows carry
    // the PC name SEGRETERIA, yet the message names it only for the second: for its own run the
    // program speaks of itself.
    for (const auto& [id, postazione] :
         {std::pair{"SepaBPM1-20261214-093000", 1234567}, std::pair{"SepaBCC-20261213-093000", 999}}) {
      const QString idFile = QString::fromLatin1(id);
      ASSERT_TRUE(
          q.exec(QStringLiteral("insert into ricevute (idBonificoSEPA, deleted) values ('%1', 0)").arg(idFile)));
      ASSERT_TRUE(q.exec(QStringLiteral("insert into bonificiFileSEPA (idMessaggio, idRicevuta, idRicevutaPagata) "
                                        "select idBonificoSEPA, id, id from ricevute where idBonificoSEPA = '%1'")
                             .arg(idFile)));
      q.prepare("insert into fileSEPASospesi (idMessaggio, idPostazione, nomePC, processo, avvio, riservato, ricevute, "
                "percorsoXML, testoXML, percorsoPagina, testoPagina, cifre, quando) values (?, ?, 'SEGRETERIA', 1, "
                "'un avvio precedente', 0, 1, ?, ?, ?, '<html></html>', '0123456789abcdef', '2026-12-13 09:30:00')");
      for (const QVariant& v : QVariantList{idFile, postazione, sepa + '/' + idFile + ".xml",
                                            "<MsgId>" + idFile + "</MsgId><NbOfTxs>1</NbOfTxs> <CtrlSum>80.00</CtrlSum>"
                                            "<ReqdExctnDt>2026-12-18</ReqdExctnDt>",
                                            sepa + '/' + idFile + ".HTML"})
        q.addBindValue(v);
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
      ASSERT_TRUE(q.exec(QStringLiteral("insert into fileSEPA (idMessaggio, stato) values ('%1', 1)").arg(idFile)));
    }
    // Without this marker the start signs in user 1 and never shows the login, so quandoLogin
    // would not be called and the user's permissions could not be chosen.
    ASSERT_TRUE(q.exec("insert into setup (chiave, valore) values ('OPZ_LOGIN', '" + marcatoreLoginAttivo + "')"));
    // Plays the user who fills in the login. The permissions have to be in the session when the
    // login returns, because the step that finishes the SEPA files comes right after it. This
    // string and the one of the second run differ in their eighth character: 0 here, 1 there.
    e.finestra.quandoLogin = [&e] {
      e.sessione.idUtenteCorrente = 2;
      e.sessione.funzioniUtente = "11111110111111";
    };
    ASSERT_TRUE(e.avvio.avvia());
    ASSERT_EQ(e.interazione.voci.size(), 2);
    EXPECT_EQ(e.interazione.voci[0].testo,
              "Il programma si è interrotto mentre creava il file SEPA SepaBPM1-20261214-093000, dopo aver registrato "
              "come pagate le sue ricevute.\r\n\r\nIl file contiene 1 bonifico per un totale di € 80,00.\r\n\r\nIl "
              "file non è ancora stato completato: può completarlo solo un utente abilitato ai \"Reports\", al suo "
              "accesso al programma o quando crea i file SEPA.");
    EXPECT_TRUE(e.interazione.voci[1].testo.startsWith(
        "Il programma si è interrotto sulla postazione SEGRETERIA mentre creava il file SEPA SepaBCC-20261213-093000"));
    EXPECT_FALSE(e.interazione.voci[0].domanda || e.interazione.voci[1].domanda);
    // The folder exists and is writable, so it is the user's permission that holds the files back,
    // and not the path.
    EXPECT_EQ(QDir(sepa).entryList(QDir::Files), QStringList());
    EXPECT_EQ(test::elenco(e.db.connessione(), "select count(*) from fileSEPASospesi"), "2");
    EXPECT_EQ(test::elenco(e.db.connessione(), "select count(*) from ricevute where idBonificoSEPA is not null"), "2");
    e.avvio.chiudi();
  }
  Esecuzione e(cartella.path());
  e.finestra.quandoLogin = [&e] {
    e.sessione.idUtenteCorrente = 1;
    e.sessione.funzioniUtente = "11111111111111";
  };
  ASSERT_TRUE(e.avvio.avvia());
  // entryList() sorts by name, so BCC comes before BPM1 although its run was planted second.
  EXPECT_EQ(QDir(sepa).entryList({"*.xml"}, QDir::Files),
            QStringList({"SepaBCC-20261213-093000.xml", "SepaBPM1-20261214-093000.xml"}));
  EXPECT_TRUE(e.interazione.voce("Il programma si è interrotto sulla postazione SEGRETERIA mentre creava il file SEPA "
                                 "SepaBCC-20261213-093000, dopo aver registrato come pagate le sue ricevute: il file è "
                                 "stato creato ora."));
  // Neither is kept any more; the other PC's names this PC as the one that
  // completed it, for its run, should that run only be held and go on.
  EXPECT_EQ(test::elenco(e.db.connessione(), "select count(*) from fileSEPASospesi"), "0");
  // Both runs go from state 1, planted above, to state 4.
  EXPECT_EQ(test::elenco(e.db.connessione(), "select idMessaggio || ' ' || stato || ' ' || coalesce(conclusoDa, '-') "
                                             "from fileSEPA order by idMessaggio"),
            "SepaBCC-20261213-093000 4 PC UFFICIO,SepaBPM1-20261214-093000 4 PC UFFICIO");
}

TEST(Avvio, IlControlloDegliUtentiOnlineNonNeAvviaUnAltroMentreLavora) {
  test::CartellaDiProva cartella;
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.avvio.avvia());
  // With the table empty, a registration by the calls below can be read off as a row.
  QSqlQuery(e.db.connessione()).exec("delete from utentiOnline");
  // The flag marks a check already at work. A call that finds it set must return without
  // registering the PC, and so the table stays at 0; otherwise a check started from within
  // another, say while the event loop turns, would overlap it. The test clears the flag itself
  // before the call that must work.
  e.stato.controlloUtentiInCorso = true;
  CheckUserOnline(e.contesto(), e.stato, e.finestra);
  QSqlQuery q(e.db.connessione());
  ASSERT_TRUE(q.exec("select count(*) from utentiOnline") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);
  e.stato.controlloUtentiInCorso = false;
  CheckUserOnline(e.contesto(), e.stato, e.finestra);
  ASSERT_TRUE(q.exec("select count(*) from utentiOnline") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
  EXPECT_EQ(e.finestra.utentiOnline, "Utenti online: 1");
}

// The count follows the table's rows as they are, without registering this
// PC again: one PC more disables the receipts, with its message once; the
// PC gone, they are enabled again.
TEST(Avvio, IlConteggioDegliUtentiOnlineSegueLaTabella) {
  test::CartellaDiProva cartella;
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.avvio.avvia());
  QSqlQuery q(e.db.connessione());
  ASSERT_TRUE(q.exec("insert into utentiOnline (user_hd, nomePC, idUtente, data_ora) "
                     "values (7, 'SEGRETERIA', 1, '2026-12-14 08:00:00')"));
  e.interazione.voci.clear();
  // Called twice on the same rows: the count and the disabled receipts hold, but the message must
  // not come back at each count, or a window that counts by itself would keep interrupting the
  // user.
  for (int volta = 0; volta < 2; ++volta) aggiornaUtentiOnline(e.contesto(), e.stato, e.finestra);
  EXPECT_EQ(e.finestra.utentiOnline, "Utenti online: 2");
  EXPECT_FALSE(e.finestra.ricevute);
  EXPECT_EQ(e.interazione.voci.size(), 1);
  // value(0) gives an empty entry when the list is empty, so after a failure of the line above,
  // which does not stop the test, this one fails too instead of reading past the end.
  EXPECT_EQ(e.interazione.voci.value(0).testo, testoAltriUtentiOnline);

  // This deletes the row of this PC as well. The count has to drop to 0 and stay there:
  // aggiornaUtentiOnline() only reads, while CheckUserOnline() would put the row back.
  ASSERT_TRUE(q.exec("delete from utentiOnline"));
  aggiornaUtentiOnline(e.contesto(), e.stato, e.finestra);
  EXPECT_EQ(e.finestra.utentiOnline, "Utenti online: 0");
  EXPECT_TRUE(e.finestra.ricevute);
  ASSERT_TRUE(q.exec("select count(*) from utentiOnline") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 0) << "counted, not registered";
}

// The window counts again by itself while idle: the other PC's leaving
// frees "Ricevute" with no restart and no activation.
TEST(FinestraPrincipale, LUscitaDiUnAltroPcRiabilitaLeRicevute) {
  FinestraDiProva f;
  frmMainNEW& finestra = f.finestra;
  ASSERT_TRUE(finestra.avvia());
  auto* controllo = finestra.findChild<QTimer*>("controlloUtentiOnline");
  ASSERT_TRUE(controllo);
  EXPECT_TRUE(controllo->isActive());
  EXPECT_EQ(controllo->interval(), intervalloUtentiOnline);
  const auto* ricevute = finestra.findChild<QAbstractButton*>("Command5");
  const auto* online = finestra.findChild<QLabel*>("lUserOnline");
  QSqlQuery q(f.c.db.connessione());
  ASSERT_TRUE(q.exec("insert into utentiOnline (user_hd, nomePC, idUtente, data_ora) "
                     "values (7, 'SEGRETERIA', 1, '2026-12-14 08:00:00')"));
  // Emits the timer's signal by name, so the test need not wait for the interval. The timer and
  // the window share a thread, so the count has been done when the call returns.
  QMetaObject::invokeMethod(controllo, "timeout");
  EXPECT_EQ(online->text(), "Utenti online: 2");
  EXPECT_FALSE(ricevute->isEnabled());
  // Only the other PC's row goes. This PC's own stays, which gives 1, and it alone must not keep
  // the receipts disabled.
  ASSERT_TRUE(q.exec("delete from utentiOnline where user_hd = 7"));
  QMetaObject::invokeMethod(controllo, "timeout");
  EXPECT_EQ(online->text(), "Utenti online: 1");
  EXPECT_TRUE(ricevute->isEnabled());
  finestra.close();
}

TEST(FinestraPrincipale, UscitaConLoginScriveLaChiusuraNelLog) {
  FinestraDiProva f;
  frmMainNEW& finestra = f.finestra;
  ASSERT_TRUE(finestra.avvia());
  EXPECT_TRUE(finestra.findChild<QLabel*>("lUserOnline")->text().startsWith("Utenti online: "));
  // Set after the start, so that no login was asked; the closing reads the setting as it is at
  // that moment and writes its line in the operation log.
  f.c.impostazioni.loginRichiesto = true;
  finestra.findChild<QAbstractButton*>("cmdUscita")->click();
  EXPECT_EQ(finestra.avvio().eseguiti().last(), "Traccia di chiusura");
  QSqlQuery q(f.c.db.connessione());
  ASSERT_TRUE(q.exec("select giorno || ' ' || ora || '|' || sezione || '|' || tipoOperazione || '|' || descrizione "
                     "from logOperazioni") && q.next());
  EXPECT_EQ(q.value(0).toString(), "2026-12-14 08:00:00|Utenti|N|Chiusura del programma");
  ASSERT_TRUE(q.exec("select count(*) from utentiOnline") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST(FinestraPrincipale, LAttivazioneRegistraDiNuovoIlPc) {
  FinestraDiProva f;
  frmMainNEW& finestra = f.finestra;
  ASSERT_TRUE(finestra.avvia());
  QSqlQuery q(f.c.db.connessione());
  // Without its row the PC would be invisible to the others; the activation that follows must both
  // write it again and refresh the count on the label.
  ASSERT_TRUE(q.exec("delete from utentiOnline"));
  attiva(finestra);
  ASSERT_TRUE(finestra.isActiveWindow());
  EXPECT_EQ(test::elenco(f.c.db.connessione(), "select user_hd || ' ' || nomePC from utentiOnline"), "1234567 pc");
  EXPECT_EQ(finestra.findChild<QLabel*>("lUserOnline")->text(), "Utenti online: 1");
  finestra.close();
  ASSERT_TRUE(q.exec("select count(*) from utentiOnline") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);
}

namespace {

// The service's address of the start-up, in the settings of a data folder
// whose database is open.
void indirizzoPresenze(AmbienteDati& db, const test::ServizioPresenzeFinto& servizio) {
  // ASSERT_* needs a function returning void and leaves this helper alone: after a failure here
  // the calling test goes on. The delete makes room for the key, so that one address remains.
  QSqlQuery q(db.connessione());
  ASSERT_TRUE(q.exec("delete from setup where chiave = 'OPZ_URLPRESENZE'"));
  ASSERT_TRUE(q.prepare("insert into setup (chiave, valore) values ('OPZ_URLPRESENZE', ?)"));
  q.addBindValue(servizio.base());
  ASSERT_TRUE(q.exec());
}

// A data folder started once, with a collaborator and two deleted contract
// lines still published on the service (web ids 55 and 56).
void dueRigheDaRitirare(const test::CartellaDiProva& cartella, const test::ServizioPresenzeFinto& servizio) {
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.avvio.avvia());
  e.avvio.chiudi();
  QSqlQuery q(e.db.connessione());
  // The collaborator plays no part in the withdrawal: it gives the window's list a row, by which
  // the tests see that the first search was done.
  ASSERT_TRUE(q.exec("insert into dipendenti (cognome, nome) values ('Rossi', 'Anna')"));
  ASSERT_TRUE(q.exec("insert into qualContr (id, idPresenze, okWeb, deleted) values (1, 55, 1, 1), (2, 56, 1, 1)"));
  // Written after the first start has closed, so that the test service gets requests from the runs
  // under test and none from the preparation.
  indirizzoPresenze(e.db, servizio);
}

}  // namespace

// The start asks the service in the background: nothing is marked or told
// while the start runs; each line withdrawn is marked as its answer comes,
// and once the round is over and the window idle a failure is told once.
TEST(Avvio, RitiraDalServizioWebLeQualificheEliminate) {
  test::ServizioPresenzeFinto servizio;
  test::CartellaDiProva cartella;
  { Esecuzione e(cartella.path()); ASSERT_TRUE(e.avvio.avvia()); e.avvio.chiudi(); }
  const auto prepara = [&](Esecuzione& e) {
    // Each round sets its rows afresh, because the one before may have marked some as withdrawn.
    // It must come before avvia(), which starts the round from what it finds in the table.
    ASSERT_TRUE(e.db.apri(cartella.configurazione()));
    QSqlQuery q(e.db.connessione());
    ASSERT_TRUE(q.exec("delete from qualContr"));
    // Line 5 was published but never authorised for attendance.
    ASSERT_TRUE(q.exec("insert into qualContr (id, idPresenze, okWeb, deleted) values "
                       "(1, 55, 1, 1), (2, 56, 1, 1), (3, 57, 1, 0), (4, 0, 1, 1), (5, 58, 0, 1)"));
    indirizzoPresenze(e.db, servizio);
  };
  // What the window does once it is idle.
  const auto aRoundFinito = [](Esecuzione& e) {
    // Read right after avvia(), before the event loop turns: the answers have not been handled
    // yet, so the ids must be intact and no message shown.
    EXPECT_EQ(test::elenco(e.db.connessione(), "select idPresenze from qualContr order by id"), "55,56,57,0,58");
    EXPECT_TRUE(e.interazione.voci.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.avvio.ritiroPresenze().inCorso(); }, 20000));
    EXPECT_GE(e.finestra.esitiInSottofondo, 1);
    // True also after a round without failures, as the third one below: it says that a round is
    // over, and comunica() then shows a message only if something failed. Calling it clears the
    // state.
    EXPECT_TRUE(e.avvio.daComunicare());
    e.avvio.comunica();
    EXPECT_FALSE(e.avvio.daComunicare());
  };
  {
    // The service cannot be reached: nothing is marked withdrawn.
    servizio.guasto = test::ServizioPresenzeFinto::Guasto::connessioneCaduta;
    Esecuzione e(cartella.path());
    prepara(e);
    ASSERT_TRUE(e.avvio.avvia());
    aRoundFinito(e);
    EXPECT_EQ(test::elenco(e.db.connessione(), "select idPresenze from qualContr order by id"), "55,56,57,0,58");
    // One message for the round, with how many lines wait; one request
    // only, the first one finding no service.
    ASSERT_EQ(e.interazione.voci.size(), 1);
    EXPECT_EQ(e.interazione.voci[0].testo,
              "Richiesta al server delle presenze online non riuscita: connessione chiusa dal server.\r\n3 righe "
              "di contratto eliminate restano da ritirare dal servizio presenze online: il programma riproverà "
              "al prossimo avvio.");
    // A second call has nothing left to tell: the failure is reported once per round.
    e.avvio.comunica();
    EXPECT_EQ(e.interazione.voci.size(), 1);
    for (const auto& r : servizio.richieste) EXPECT_TRUE(r.query.contains("&id=55&")) << r.query.toStdString();
    e.avvio.chiudi();
  }
  {
    // Two lines withdrawn, then the service gone: one line waits.
    servizio.richieste.clear();
    // The fault is still the dropped connection of the first round, now put off until two answers
    // have been given: 3 lines less 2 leaves 1, which also brings out the singular wording.
    servizio.rispostePrimaDelGuasto = 2;
    Esecuzione e(cartella.path());
    prepara(e);
    ASSERT_TRUE(e.avvio.avvia());
    aRoundFinito(e);
    ASSERT_EQ(e.interazione.voci.size(), 1);
    EXPECT_TRUE(e.interazione.voci[0].testo.endsWith(
        "\r\n1 riga di contratto eliminata resta da ritirare dal servizio presenze online: il programma riproverà "
        "al prossimo avvio."));
    EXPECT_EQ(test::elenco(e.db.connessione(), "select count(*) from qualContr where idPresenze > 0 and deleted = 1"),
              "1");
    e.avvio.chiudi();
  }
  servizio.guasto = test::ServizioPresenzeFinto::Guasto::nessuno;
  servizio.richieste.clear();
  {
    Esecuzione e(cartella.path());
    prepara(e);
    ASSERT_TRUE(e.avvio.avvia());
    aRoundFinito(e);
    EXPECT_EQ(test::elenco(e.db.connessione(), "select idPresenze || '|' || okWeb from qualContr order by id"),
              "0|0,0|0,57|1,0|1,0|0");
    ASSERT_EQ(servizio.richieste.size(), 3);
    EXPECT_EQ(servizio.richieste[0].query, "chiave=zemol&codlicenza=&id=55&stato=D&deleted=S");
    EXPECT_TRUE(e.interazione.voci.isEmpty());
    e.avvio.chiudi();
  }
  // Withdrawn lines are not sent again.
  servizio.richieste.clear();
  // No prepara() here: the rows are those the last round left. With nothing to withdraw no round
  // starts, so inCorso() is false at once.
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.avvio.avvia());
  EXPECT_FALSE(e.avvio.ritiroPresenze().inCorso());
  EXPECT_TRUE(servizio.richieste.isEmpty());
}

// A writer that lets the window paint between its steps (the receipts run
// and its progress bar) holds its batch open while the withdrawal's answers
// come: the lines are marked after the batch, never inside it, whether the
// batch is committed or rolled back.
TEST(Avvio, IlRitiroNonScriveNellaTransazioneAperta) {
  for (const bool confermato : {true, false}) {
    test::ServizioPresenzeFinto servizio;
    // Each answer takes half a second, which leaves time to open the batch below before the first
    // one comes.
    servizio.guasto = test::ServizioPresenzeFinto::Guasto::lento;
    servizio.ritardoMs = 500;
    test::CartellaDiProva cartella;
    dueRigheDaRitirare(cartella, servizio);
    Esecuzione e(cartella.path());
    ASSERT_TRUE(e.avvio.avvia());
    const auto righe = [&] {
      return test::elenco(e.db.connessione(), "select idPresenze || '|' || okWeb from qualContr order by id");
    };
    {
      TransazioneLotto lotto(e.db);
      ASSERT_TRUE(lotto.attiva());
      // The record's own transaction sits inside the batch: its conferma() is not final, and
      // Bianchi disappears if the batch is then rolled back.
      Transazione record(e.db);
      ASSERT_TRUE(e.db.strSQL3.esegui("insert into dipendenti (cognome, nome) values ('Bianchi', 'Luca')"));
      ASSERT_TRUE(record.conferma());
      // Turns the event loop while the batch is open, as the progress bar of a long run would.
      // Both answers come in here, and the further half second would let a late write show itself.
      ASSERT_TRUE(QTest::qWaitFor([&] { return !e.avvio.ritiroPresenze().inCorso(); }, 20000));
      QTest::qWait(500);
      EXPECT_EQ(righe(), "55|1,56|1") << confermato;
      // When not confirmed, the batch is rolled back as it goes out of scope at the end of this
      // block.
      if (confermato) {
        ASSERT_TRUE(lotto.conferma());
      }
    }
    // The marks held back are written once the batch has ended, in both cases. Written inside it,
    // a rollback would have undone them along with Bianchi, and lines already withdrawn would be
    // sent again at the next start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return righe() == "0|0,0|0"; }, 20000)) << righe().toStdString();
    EXPECT_EQ(test::elenco(e.db.connessione(), "select count(*) from dipendenti where cognome = 'Bianchi'"),
              confermato ? "1" : "0");
    // Two requests for two lines: waiting for the batch delays the marking and does not ask the
    // service again.
    EXPECT_EQ(servizio.richieste.size(), 2);
    e.avvio.chiudi();
  }
}

// The real window on a service that answers the first request and never
// the second: the start does not wait for it, the window is in use with its
// list while the request hangs, and closing drops it at once. The line the
// service withdrew is marked as its answer comes, before the round is over
// (a program ended then does not ask it again); the one whose request hung
// stays to withdraw. Nothing is told.
TEST(FinestraPrincipale, IlServizioPresenzeNonTrattieneLAvvio) {
  test::ServizioPresenzeFinto servizio;
  servizio.guasto = test::ServizioPresenzeFinto::Guasto::lento;
  servizio.ritardoMs = 600000;
  // The first request is answered normally and the fault begins with the second, which hangs for
  // ten minutes.
  servizio.rispostePrimaDelGuasto = 1;
  FinestraDiProva f;
  dueRigheDaRitirare(f.cartella, servizio);
  ASSERT_TRUE(f.finestra.avvia());
  EXPECT_TRUE(f.finestra.isEnabled());
  EXPECT_EQ(f.finestra.modello().rowCount(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return servizio.richieste.size() == 2; }, 20000));
  const auto righe = [&] {
    return test::elenco(f.c.db.connessione(), "select idPresenze || '|' || okWeb from qualContr order by id");
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return righe() == "0|0,56|1"; }, 20000)) << righe().toStdString();
  EXPECT_TRUE(f.finestra.avvio().ritiroPresenze().inCorso());
  f.finestra.close();
  EXPECT_FALSE(f.finestra.avvio().ritiroPresenze().inCorso());
  // Closing must neither undo the mark already written nor mark the line whose answer never came.
  EXPECT_EQ(righe(), "0|0,56|1");
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());
}

// A service out of reach is told once, when the window is idle: not while
// a modal window stands in front of it.
TEST(FinestraPrincipale, IlServizioPresenzeIrraggiungibileEDettoUnaVoltaAFinestraLibera) {
  test::ServizioPresenzeFinto servizio;
  servizio.guasto = test::ServizioPresenzeFinto::Guasto::connessioneCaduta;
  FinestraDiProva f;
  dueRigheDaRitirare(f.cartella, servizio);
  ASSERT_TRUE(f.finestra.avvia());
  // The start has returned but the event loop has not turned since, so the failure cannot have
  // been told yet; the dialog is put in front before it can be.
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());
  QDialog davanti(&f.finestra);
  davanti.setModal(true);
  davanti.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.finestra.avvio().ritiroPresenze().inCorso(); }, 20000));
  QTest::qWait(800);
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());
  davanti.reject();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.c.interazione.voci.isEmpty(); }, 20000));
  // Time for a second message, which must not come: the size is checked after this wait and once
  // more after the closing.
  QTest::qWait(800);
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_TRUE(f.c.interazione.voci[0].testo.endsWith("2 righe di contratto eliminate restano da ritirare dal "
                                                     "servizio presenze online: il programma riproverà al prossimo "
                                                     "avvio."));
  f.finestra.close();
  EXPECT_EQ(test::elenco(f.c.db.connessione(), "select idPresenze from qualContr order by id"), "55,56");
  EXPECT_EQ(f.c.interazione.voci.size(), 1);
}

// A closing step that fails shows its message; meanwhile the window may be
// activated again, and must not register this PC after it left the table.
TEST(FinestraPrincipale, UnMessaggioDellaChiusuraNonRegistraDiNuovoIlPc) {
  FinestraDiProva f;
  frmMainNEW& finestra = f.finestra;
  ASSERT_TRUE(finestra.avvia());
  QSqlQuery q(f.c.db.connessione());
  // A record locked by this PC gives the closing something to release. That release is an update,
  // which the trigger created below rejects; the insert comes before the trigger and is not
  // touched by it.
  ASSERT_TRUE(q.exec("insert into dipendenti (id, bloccato) values (1, 1234567)"));
  if (test::provaSuPostgreSQL()) {
    ASSERT_TRUE(q.exec("create function nega() returns trigger language plpgsql as $$ begin raise exception 'no'; end $$"));
    ASSERT_TRUE(q.exec("create trigger blocca before update on dipendenti for each row execute function nega()"));
  } else {
    ASSERT_TRUE(q.exec("create trigger blocca before update on dipendenti begin select raise(abort, 'no'); end"));
  }
  // Runs while the message is on screen and activates the window again, as really happens when a
  // dialog closes. Activation normally registers the PC, as an earlier test shows; during the
  // closing it must not, or the PC would remain online after its program had ended.
  f.c.interazione.mentreAperto = [&finestra] { attiva(finestra); };
  finestra.close();
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_TRUE(f.c.interazione.voci[0].testo.startsWith("Codice errore: "));
  EXPECT_EQ(test::elenco(f.c.db.connessione(), "select count(*) from utentiOnline"), "0");
}

TEST(Avvio, AllineaUnaVoltaResidenzeENumeriDelleRicevute) {
  test::CartellaDiProva cartella;
  { Esecuzione e(cartella.path()); ASSERT_TRUE(e.avvio.avvia()); }
  {
    Esecuzione e(cartella.path());
    ASSERT_TRUE(e.db.apri(cartella.configurazione()));
    QSqlQuery q(e.db.connessione());
    // Aosta is a town the program knows, and the alignment gives Anna its id, 270. Atlantide is
    // not found, so Ugo stays at 0 and is named in the message for the user to correct.
    ASSERT_TRUE(q.exec("insert into dipendenti (id, cognome, nome, citta, prov) values (1, 'ROSSI', 'Anna', "
                       "'Aosta', 'AO'), (2, 'VERDI', 'Ugo', 'Atlantide', '')"));
    // The numbers run against the dates: receipt 1 is of 10 March with number 1, receipt 2 of 1
    // February with number 2. Renumbered by date they become 2 and 1, and PrecNumRic keeps the old
    // number: "2/1" and "1/2".
    ASSERT_TRUE(q.exec("insert into ricevute (id, idDip, dataPag, numRic) values (1, 1, '2025-03-10', 1), "
                       "(2, 1, '2025-02-01', 2)"));
    ASSERT_TRUE(q.exec("update setup set valore = '0' where chiave in ('OPZ_ALLADD', 'OPZ_ALLNUM')"));
  }
  // The first pass does the alignment and the second must find it done: same towns, same numbers,
  // same old numbers, and no message, since the flags are now 1.
  for (int avvio = 1; avvio <= 2; ++avvio) {
    Esecuzione e(cartella.path());
    ASSERT_TRUE(e.avvio.avvia());
    EXPECT_EQ(test::elenco(e.db.connessione(), "select IDcomune from dipendenti order by id"), "270,0");
    EXPECT_EQ(test::elenco(e.db.connessione(), "select numRic || '/' || PrecNumRic from ricevute order by id"),
              "2/1,1/2");
    EXPECT_EQ(test::elenco(e.db.connessione(),
                           "select valore from setup where chiave in ('OPZ_ALLADD', 'OPZ_ALLNUM') order by chiave"),
              "1,1");
    // The user hears of the collaborator to correct and of the blue names
    // once.
    ASSERT_EQ(e.interazione.voci.size(), avvio == 1 ? 2 : 0);
    if (avvio == 1) {
      EXPECT_TRUE(e.interazione.voci[0].testo.contains("VERDI Ugo"));
      EXPECT_TRUE(e.interazione.voci[1].testo.startsWith("Allineamento delle aliquote eseguito!"));
      // A success reads as one, not with the stop sign.
      EXPECT_EQ(e.interazione.voci[1].icona, Icona::informazione);
      EXPECT_EQ(e.interazione.voci[1].titolo, "Brivanto");
    }
  }
}

TEST(Avvio, MuoveIlModelloVecchioEEsegueIPassiDellInstallazione) {
  test::CartellaDiProva cartella;
  { Esecuzione e(cartella.path()); ASSERT_TRUE(e.avvio.avvia()); }
  Esecuzione e(cartella.path());
  ASSERT_TRUE(e.db.apri(cartella.configurazione()));
  QSqlQuery q(e.db.connessione());
  // Puts back on the receipts the columns of the older model, which the prepared database does not
  // have. The definitions go through traduciDDL() because the test may run on either engine.
  for (const char* colonna : {"compUnitario INTEGER NOT NULL DEFAULT 0", "percentuale REAL DEFAULT 0",
                              "incasso INTEGER NOT NULL DEFAULT 0"})
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE ricevute ADD COLUMN %1")
                           .arg(dialetto::traduciDDL(e.db.motore(), QString::fromLatin1(colonna)))));
  ASSERT_TRUE(q.exec("insert into contratti (idDip, idCentro, IDtipoContratto, idQualifica, compenso, fine) values "
                     "(1, 1, 1, 2, 300000, '2027-06-30')"));
  // The old model has a total and a unit fee but no quantity, which the move has to work out:
  // 900000 / 300000 = 3, the qtaPrestazioni expected below. The contract is found by max(id), its
  // id being assigned by the database.
  ASSERT_TRUE(q.exec("insert into ricevute (idContratto, idDip, totCompenso, compUnitario) values "
                     "((select max(id) from contratti), 1, 900000, 300000)"));
  // Names the set of installation steps to run. The set NORD has one step, number 1, which writes
  // 2.09.090 as the database version.
  ASSERT_TRUE(q.exec("insert into setup (chiave, valore) values ('OPZ_SETFIX', 'NORD')"));
  ASSERT_TRUE(q.exec("insert into passiFix (setFix, numero, tipo, parametri) values "
                     "('NORD', 1, 'versioneDatabase', '{\"num\": \"2.09.090\"}')"));
  ASSERT_TRUE(e.avvio.avvia());
  EXPECT_EQ(test::elenco(e.db.connessione(), "select idQualifica || ':' || compenso from qualContr"), "2:300000");
  EXPECT_EQ(test::elenco(e.db.connessione(), "select cast(qtaPrestazioni as integer) from qualRic"), "3");
  // Sorted by key, the first 1 is OPZ_LASTFIX, the number of the last step run, and the second is
  // OPZ_SETV2, the flag of the move to the new model.
  EXPECT_EQ(test::elenco(e.db.connessione(), "select valore from setup where chiave in ('OPZ_LASTFIX', 'OPZ_SETV2') "
                                             "order by chiave"),
            "1,1");
  // The version written by the installation's step must still be there at the end of the start: no
  // later step may put the program's own back.
  EXPECT_EQ(test::elenco(e.db.connessione(), "select num from ver"), "2.09.090");
}
