// Two PCs on one data folder, each a real process of its own.
#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QSqlQuery>
#include <QTimer>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

#include "ambiente_dati.h"
#include "check_user_online.h"
#include "esecuzione_di_prova.h"
#include "registri.h"
#include "schema.h"
#include "versione_programma.h"

using namespace brivanto;

namespace {

// The collaborators get the ids 1 to 10; a test that locks one must stay in this range to have a
// row to lock.
constexpr int collaboratori = 10;

// Talks to the process in lines: one command out, one answer back. The constructor waits for the
// first line, so a PC created after another starts when the other has already reported its own
// start.
class Pc {
 public:
  Pc(const QString& cartella, qint32 seriale, const QString& nome) {
    processo_.start(POSTAZIONE_CONCORRENTE, {cartella, QString::number(seriale), nome});
    avvio_ = leggi();
  }
  // Reached with the process still running when a test ends early or never sends "chiudi"; killing
  // it here keeps it from outliving the data folder.
  ~Pc() {
    if (processo_.state() == QProcess::NotRunning) return;
    processo_.kill();
    processo_.waitForFinished();
  }
  const QString& avvio() const { return avvio_; }
  QString invia(const QString& comando) {
    scrivi(comando);
    return leggi();
  }
  // Apart from leggi so that two PCs can both have a command before either answer is awaited.
  // QProcess buffers what is written and no event loop runs here, hence the explicit wait.
  void scrivi(const QString& comando) {
    processo_.write((comando + u'\n').toUtf8());
    processo_.waitForBytesWritten(30000);
  }
  // Output may arrive in pieces, so it waits until a whole line is there, up to 30 seconds for
  // each piece. On a timeout or a dead process the returned text carries the error output, which
  // then shows up in the failed comparison.
  QString leggi() {
    while (!processo_.canReadLine())
      if (!processo_.waitForReadyRead(30000)) return QStringLiteral("(nessuna risposta) ") + processo_.readAllStandardError();
    return QString::fromUtf8(processo_.readLine()).trimmed();
  }
  // Ends without the shut-down, as a crash does.
  void interrompi() {
    // The process cannot handle a kill, so the code that frees its locks and removes its online
    // row doesn't run.
    processo_.kill();
    processo_.waitForFinished();
  }
  bool terminato() { return processo_.waitForFinished(30000) && processo_.exitCode() == 0; }

 private:
  QProcess processo_;
  QString avvio_;
};

// A data folder whose database has the user Admin (id 1, the user of a run
// without login), a centre (so the receipts button is live) and a few
// collaborators.
struct CartellaCondivisa {
  CartellaCondivisa() {
    // Local to the constructor, so the object that prepared the data is gone before the first PC
    // starts.
    AmbienteDati db(interazione, azioni);
    EXPECT_TRUE(db.apri(cartella.configurazione()));
    const EsitoSemplice schema = preparaSchema(db, versioneProgramma());
    EXPECT_TRUE(schema) << schema.motivo().toStdString();
    QSqlQuery q(db.connessione());
    EXPECT_TRUE(q.exec("insert into utenti (id, utente, deleted) values (1, 'Admin', 0)"));
    EXPECT_TRUE(q.exec("insert into centriSportivi (id, sigla, deleted) values (1, 'CENTRO', 0)"));
    // 0 in bloccato means free; a lock writes the serial of the PC that holds it, such as 111.
    for (int i = 1; i <= collaboratori; ++i)
      EXPECT_TRUE(q.exec(QString("insert into dipendenti (id, cognome, bloccato) values (%1, 'C%1', 0)").arg(i)));
  }
  QVariant valore(const QString& sql) { return elenco(sql); }
  // Opens the database anew for each query, so the result is what the other processes have stored
  // by then.
  QString elenco(const QString& sql) {
    AmbienteDati db(interazione, azioni);
    db.apri(cartella.configurazione());
    return test::elenco(db.connessione(), sql);
  }

  test::CartellaDiProva cartella;
  test::RegistroInterazione interazione;
  test::AzioniRegistrate azioni;
};

// Calls its action at each change of the watched widget's enabled state.
class AlCambioAbilitazione final : public QObject {
 public:
  // The watched widget becomes the parent and deletes this object, so callers use new and keep no
  // pointer.
  AlCambioAbilitazione(QWidget& osservato, std::function<void()> azione)
      : QObject(&osservato), azione_(std::move(azione)) {
    osservato.installEventFilter(this);
  }
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    // Qt sends this event after the state has changed, so the action reads the new value from
    // isEnabled. A child gets it too when its window is enabled or disabled.
    if (evento->type() == QEvent::EnabledChange) azione_();
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  std::function<void()> azione_;
};

}  // namespace

TEST(PostazioniConcorrenti, ConteggioAvvisoBlocchiERilasciTraDuePc) {
  // Declared before the PCs, and so destroyed after them: the folder outlives the processes that
  // use it.
  CartellaCondivisa dati;
  Pc uno(dati.cartella.path(), 111, "pc-uno");
  // Alone: this PC counts itself from its first registration.
  EXPECT_EQ(uno.avvio(), "avviato utenti=1 ricevute=1 avvisi=0 altri=0");
  EXPECT_EQ(uno.invia("verifica"), "utenti=1 ricevute=1 avvisi=0 altri=0");

  // The second PC finds the first at once.
  Pc due(dati.cartella.path(), 222, "pc-due");
  EXPECT_EQ(due.avvio(), "avviato utenti=2 ricevute=0 avvisi=1 altri=0");
  EXPECT_EQ(due.invia("verifica"), "utenti=2 ricevute=0 avvisi=1 altri=0");
  // Asking again must not warn again: avvisi is a running total and stays at 1.
  EXPECT_EQ(due.invia("verifica"), "utenti=2 ricevute=0 avvisi=1 altri=0");
  // The first PC learns of the second at its own next check, not when the other starts.
  EXPECT_EQ(uno.invia("verifica"), "utenti=2 ricevute=0 avvisi=1 altri=0");

  EXPECT_EQ(uno.invia("blocca 1"), "1");
  EXPECT_EQ(uno.invia("blocca 1"), "1") << "a PC takes its own lock again when it saves";
  EXPECT_EQ(due.invia("blocca 1"), "0");
  EXPECT_EQ(due.invia("bloccante 1"), "111 Utente: ADMIN - Postazione: PC-UNO");
  EXPECT_EQ(due.invia("blocca 2"), "1");
  EXPECT_EQ(uno.invia("bloccante 2"), "222 Utente: ADMIN - Postazione: PC-DUE");
  // The answer is "1" although the lock belongs to the other PC and stays; the row has to be read
  // to know whether anything was freed.
  EXPECT_EQ(due.invia("sblocca 1"), "1");
  EXPECT_EQ(dati.valore("select bloccato from dipendenti where id = 1").toInt(), 111)
      << "releasing frees only this PC's own lock";

  // A PC that is closing still counts itself; its row is gone once the process has ended.
  EXPECT_EQ(due.invia("chiudi"), "chiuso utenti=2 ricevute=0 avvisi=1 altri=0");
  EXPECT_TRUE(due.terminato());
  EXPECT_EQ(dati.valore("select bloccato from dipendenti where id = 2").toInt(), 0);
  EXPECT_EQ(dati.valore("select bloccato from dipendenti where id = 1").toInt(), 111);
  EXPECT_EQ(dati.elenco("select user_hd from utentiOnline"), "111");
  // Alone again, the PC gets the receipts back, while avvisi keeps the warning already given.
  EXPECT_EQ(uno.invia("verifica"), "utenti=1 ricevute=1 avvisi=1 altri=0");

  EXPECT_EQ(uno.invia("chiudi"), "chiuso utenti=1 ricevute=1 avvisi=1 altri=0");
  EXPECT_TRUE(uno.terminato());
  EXPECT_EQ(dati.valore("select count(*) from utentiOnline").toInt(), 0);
  EXPECT_EQ(dati.valore("select count(*) from dipendenti where bloccato <> 0").toInt(), 0);
}

// A card open on one PC opens read-only on the other, which says who holds
// it and refuses to save; once closed, the other PC may take it.
TEST(PostazioniConcorrenti, SchedaApertaSuUnAltroPcESolaLettura) {
  CartellaCondivisa dati;
  Pc uno(dati.cartella.path(), 111, "pc-uno");
  Pc due(dati.cartella.path(), 222, "pc-due");
  // The answer opens with the read-only flag: "0" alone for an editable card, "1" and the message
  // with the holder for a locked one.
  EXPECT_EQ(uno.invia("scheda 3"), "0");
  const QString solaLettura =
      "La scheda anagrafica è attualmente aperta da un altro utente pertanto non è possibile apportare modifiche.";
  EXPECT_EQ(due.invia("scheda 3"), "1 " + solaLettura + "  Utente: ADMIN - Postazione: PC-UNO");
  EXPECT_EQ(due.invia("memorizza"), solaLettura);
  EXPECT_EQ(due.invia("chiudischeda"), "chiusa");
  EXPECT_EQ(dati.valore("select bloccato from dipendenti where id = 3").toInt(), 111) << "a read-only card frees nothing";
  // Reaching the check on the missing sex shows that the holder gets past the lock check that
  // stopped the other PC.
  EXPECT_EQ(uno.invia("memorizza"), "E' necessario indicare il sesso!");
  EXPECT_EQ(uno.invia("chiudischeda"), "chiusa");
  EXPECT_EQ(due.invia("scheda 3"), "0");
  EXPECT_EQ(dati.valore("select bloccato from dipendenti where id = 3").toInt(), 222);
  EXPECT_EQ(uno.invia("chiudi").left(6), "chiuso");
  EXPECT_EQ(due.invia("chiudi").left(6), "chiuso");
}

TEST(PostazioniConcorrenti, UnPcCadutoRitrovaLaSuaRigaELiberaIBlocchiAlRiavvio) {
  CartellaCondivisa dati;
  {
    // The block destroys this Pc, so that a new process with the same serial can take its name
    // below.
    Pc uno(dati.cartella.path(), 111, "pc-uno");
    ASSERT_EQ(uno.invia("blocca 5"), "1");
    uno.interrompi();
  }
  EXPECT_EQ(dati.valore("select bloccato from dipendenti where id = 5").toInt(), 111);
  Pc due(dati.cartella.path(), 222, "pc-due");
  EXPECT_EQ(due.invia("blocca 5"), "0");
  EXPECT_EQ(due.invia("bloccante 5"), "111 Utente: ADMIN - Postazione: PC-UNO");

  Pc uno(dati.cartella.path(), 111, "pc-uno");
  EXPECT_EQ(uno.avvio(), "avviato utenti=2 ricevute=0 avvisi=1 altri=0") << "its stale row counts at once";
  // Starting with serial 111 again frees the locks left under it, and takes over the old online
  // row: two rows, not three.
  EXPECT_EQ(dati.valore("select bloccato from dipendenti where id = 5").toInt(), 0);
  EXPECT_EQ(dati.valore("select count(*) from utentiOnline").toInt(), 2);
}

TEST(PostazioniConcorrenti, DuePcCheBloccanoInsiemeNonTengonoMaiLoStessoCollaboratore) {
  CartellaCondivisa dati;
  Pc uno(dati.cartella.path(), 111, "pc-uno");
  Pc due(dati.cartella.path(), 222, "pc-due");
  const QString contesa = "contesa 7 200";
  // Both commands go out before any answer is read; with invia the first PC would finish before
  // the second began.
  uno.scrivi(contesa);
  due.scrivi(contesa);
  const QStringList esitoUno = uno.leggi().split(' ');
  const QStringList esitoDue = due.leggi().split(' ');
  // A timeout text splits into more than two parts, so it stops here and is not read as numbers.
  ASSERT_EQ(esitoUno.size(), 2);
  ASSERT_EQ(esitoDue.size(), 2);
  // Without at least one lock taken, the zeros below would prove nothing.
  EXPECT_GT(esitoUno[0].toInt() + esitoDue[0].toInt(), 0);
  EXPECT_EQ(esitoUno[1], "0") << "pc-uno held a lock that pc-due had overwritten";
  EXPECT_EQ(esitoDue[1], "0") << "pc-due held a lock that pc-uno had overwritten";
  EXPECT_EQ(dati.valore("select bloccato from dipendenti where id = 7").toInt(), 0);
}

// The real main window started on a second PC while the first is online:
// "Ricevute" is disabled before the window is first enabled, and never
// usable meanwhile, with the message told once; the first PC gone, the
// window's next count enables it again. (The start-up's own count found
// the button disabled with the whole window and let it be.)
TEST(PostazioniConcorrenti, IlSecondoPcNonHaLeRicevuteDallAvvio) {
  CartellaCondivisa dati;
  Pc uno(dati.cartella.path(), 111, "pc-uno");
  ASSERT_EQ(uno.avvio(), "avviato utenti=1 ricevute=1 avvisi=0 altri=0");

  // This PC is the test process itself, so its widgets can be inspected while the first stays a
  // separate process.
  test::ContestoDiProva due(dati.cartella.path(), 222, "pc-due", test::lunediMattina);
  const test::RispostaDialogo privacy("frmPrivacy", test::accettaPrivacy);
  frmMainNEW finestra(due.contesto());
  auto* ricevute = finestra.findChild<QAbstractButton*>("Command5");
  ASSERT_TRUE(ricevute);
  int finestraAbilitata = 0;
  // Starts as true so that a window never enabled fails the test too.
  bool ricevuteAllaPrimaAbilitazione = true;
  // Both watchers must be in place before avvia, which is where the states change. The counter
  // rises only when the window is found enabled, so the button is sampled at the first enabling
  // alone.
  new AlCambioAbilitazione(finestra, [&] {
    if (finestra.isEnabled() && finestraAbilitata++ == 0) ricevuteAllaPrimaAbilitazione = ricevute->isEnabled();
  });
  int ricevuteUsabili = 0;
  new AlCambioAbilitazione(*ricevute, [&] { ricevuteUsabili += ricevute->isEnabled(); });
  ASSERT_TRUE(finestra.avvia());
  EXPECT_GE(finestraAbilitata, 1);
  EXPECT_FALSE(ricevuteAllaPrimaAbilitazione);
  EXPECT_EQ(ricevuteUsabili, 0);
  EXPECT_FALSE(ricevute->isEnabled());
  EXPECT_EQ(finestra.findChild<QLabel*>("lUserOnline")->text(), "Utenti online: 2");
  int avvisi = 0;
  for (const auto& v : due.interazione.voci) avvisi += v.testo == testoAltriUtentiOnline;
  EXPECT_EQ(avvisi, 1);

  EXPECT_EQ(uno.invia("chiudi").left(6), "chiuso");
  EXPECT_TRUE(uno.terminato());
  // Fires the timer's signal by hand instead of waiting for its interval; the first PC must have
  // ended by now, or the count would still be 2.
  QMetaObject::invokeMethod(finestra.findChild<QTimer*>("controlloUtentiOnline"), "timeout");
  EXPECT_EQ(finestra.findChild<QLabel*>("lUserOnline")->text(), "Utenti online: 1");
  EXPECT_TRUE(ricevute->isEnabled());
  finestra.close();
}
