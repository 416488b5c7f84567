// Several PCs starting at once on one database, each a process of its own,
// while another PC holds the write lock (a long write, or a start at work
// on the structure).
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "ambiente_dati.h"
#include "cp1252.h"
#include "esecuzione_di_prova.h"
#include "registri.h"
#include "schema.h"
#include "versione_programma.h"

using namespace brivanto;

namespace {

constexpr int postazioni = 8;

// The starts of `postazioni` PCs on the data folder, all at once. On a
// server, the address is the one a club writes, without the test run's
// option that keeps the server's notices quiet.
class Avvii {
 public:
  explicit Avvii(const test::CartellaDiProva& cartella) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("BRIVANTO_DB"));
    if (test::provaSuPostgreSQL()) {
      QUrl indirizzo(cartella.specifica());
      indirizzo.setQuery(QString());
      ambiente.insert(QStringLiteral("BRIVANTO_DB"), indirizzo.toString());
    }
    for (int i = 1; i <= postazioni; ++i) {
      auto& p = processi_.emplace_back(std::make_unique<QProcess>());
      p->setProcessEnvironment(ambiente);
      p->start(AVVIO_SIMULTANEO, {cartella.path(), QString::number(1000 + i)});
    }
  }
  ~Avvii() {
    for (auto& p : processi_) {
      p->kill();
      p->waitForFinished();
    }
  }
  // Each start that stopped, or wrote a server notice on its error output:
  // its exit code and that output.
  QStringList esiti() {
    QStringList esiti;
    for (auto& p : processi_) {
      const bool finito = p->waitForFinished(180000);
      const QString errori = QString::fromUtf8(p->readAllStandardError());
      if (!finito || p->exitCode() != 0 || errori.contains(QLatin1String("NOTICE")))
        esiti << QStringLiteral("uscita %1: %2").arg(finito ? p->exitCode() : -1).arg(errori);
    }
    return esiti;
  }
  bool finiti() {
    for (auto& p : processi_)
      if (p->state() != QProcess::NotRunning) return false;
    return true;
  }

 private:
  std::vector<std::unique_ptr<QProcess>> processi_;
};

// Another PC of the database, holding the write lock while it lives.
struct AltraPostazione {
  explicit AltraPostazione(const test::CartellaDiProva& cartella) {
    EXPECT_TRUE(db.apri(cartella.configurazione()));
    scrittura.emplace(db);
    EXPECT_TRUE(scrittura->attiva());
  }
  test::RegistroInterazione interazione;
  test::AzioniRegistrate azioni;
  AmbienteDati db{interazione, azioni};
  std::optional<Transazione> scrittura;
};

// Watches the server's database from a connection of its own, while it
// lives, for a session that waits for a lock (a row of pg_locks not
// granted): a wait as long as the engine's ten seconds cannot pass unseen,
// however busy the machine.
class SentinellaAttese {
 public:
  explicit SentinellaAttese(const ConfigurazioneDatabase& c) : filo_([this, c] { guarda(c); }) {
    while (!pronta_) QThread::msleep(5);
  }
  ~SentinellaAttese() {
    fine_ = true;
    filo_.join();
  }
  bool aperta() const { return aperta_; }
  bool attesaVista() const { return vista_; }

 private:
  void guarda(const ConfigurazioneDatabase& c) {
    const QString nome = QStringLiteral("sentinella-attese");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
      db.setHostName(c.host);
      db.setPort(c.porta);
      db.setUserName(c.utente);
      db.setPassword(c.password);
      db.setDatabaseName(c.nomeDatabase);
      aperta_ = db.open();
      pronta_ = true;
      QSqlQuery q(db);
      while (aperta_ && !fine_) {
        if (q.exec(QStringLiteral("select count(*) from pg_locks where not granted and database = "
                                  "(select oid from pg_database where datname = current_database())")) &&
            q.next() && q.value(0).toInt() > 0)
          vista_ = true;
        QThread::msleep(10);
      }
    }
    QSqlDatabase::removeDatabase(nome);
  }

  std::atomic<bool> pronta_ = false, aperta_ = false, fine_ = false, vista_ = false;
  std::thread filo_;
};

}  // namespace

TEST(AvviiSimultanei, SuUnDatabaseInOrdineNessunoAttendeIlBloccoDiScrittura) {
  test::CartellaDiProva cartella(versioneProgramma());
  {
    test::RegistroInterazione interazione;
    test::AzioniRegistrate azioni;
    AmbienteDati db(interazione, azioni);
    ASSERT_TRUE(db.apri(cartella.configurazione()));
    ASSERT_TRUE(preparaSchema(db, versioneProgramma()));
  }
  // Alone: none writes a notice of the server.
  EXPECT_EQ(Avvii(cartella).esiti(), QStringList());
  // While another PC writes: none waits for it.
  AltraPostazione altra(cartella);
  EXPECT_EQ(Avvii(cartella).esiti(), QStringList());
}

// The first start on a new database builds it; the others wait for it (up
// to two minutes, far more than the engine's ten seconds for a lock), then
// find it built.
TEST(AvviiSimultanei, SuUnDatabaseNuovoGliAvviiAttendonoChiLoPrepara) {
  if (!test::provaSuPostgreSQL()) GTEST_SKIP() << "solo su PostgreSQL";
  test::CartellaDiProva cartella;
  auto altra = std::make_unique<AltraPostazione>(cartella);
  Avvii avvii(cartella);
  for (int decimi = 0; decimi < 120 && !avvii.finiti(); ++decimi) QThread::msleep(100);
  altra.reset();
  EXPECT_EQ(avvii.esiti(), QStringList());
  test::RegistroInterazione interazione;
  test::AzioniRegistrate azioni;
  AmbienteDati db(interazione, azioni);
  ASSERT_TRUE(db.apri(cartella.configurazione()));
  EXPECT_EQ(test::elenco(db.connessione(), "select count(*) from ver"), "1");
  EXPECT_EQ(test::elenco(db.connessione(), "select valore from setup where chiave = 'OPZ_GENFIX'"),
            QString::number(ultimoPassoGenerale));
}

// A start while another PC writes leaves the operation log's old rows for a
// later start, and says so in the trace, rather than wait for the write
// lock (ten seconds, then nothing archived all the same). On a server only:
// on SQLite every write of the start waits for the one lock of the file.
TEST(AvviiSimultanei, LArchiviazioneDelLogNonAttendeChiScrive) {
  if (!test::provaSuPostgreSQL()) GTEST_SKIP() << "solo su PostgreSQL";
  test::CartellaDiProva cartella;
  {
    test::Esecuzione prima(cartella.path());
    ASSERT_TRUE(prima.avvio.avvia());
    prima.avvio.chiudi();
    ASSERT_TRUE(QSqlQuery(prima.db.connessione())
                    .exec("insert into logOperazioni (giorno, ora, sezione, tipoOperazione, descrizione, idUtente) "
                          "values ('2026-11-01', '10:00:00', 'Utenti', 'N', 'vecchia', 1)"));
  }
  AltraPostazione altra(cartella);
  test::Esecuzione e(cartella.path());
  bool archiviazione = false;
  for (const Passo& passo : e.avvio.passiAvvio()) {
    std::optional<SentinellaAttese> sentinella;
    if (passo.nome == QLatin1String("Archiviazione log precedenti")) {
      archiviazione = true;
      sentinella.emplace(cartella.configurazione());
      ASSERT_TRUE(sentinella->aperta());
    }
    ASSERT_TRUE(passo.esegui()) << passo.nome.toStdString();
    if (sentinella) EXPECT_FALSE(sentinella->attesaVista()) << "the archiving waited for the other PC's lock";
  }
  EXPECT_TRUE(archiviazione);
  altra.scrittura.reset();
  EXPECT_EQ(test::elenco(e.db.connessione(), "select descrizione from logOperazioni where giorno < '2026-12-01'"),
            "vecchia");
  QFile traccia(e.traccia.fileDelGiorno());
  ASSERT_TRUE(traccia.open(QIODevice::ReadOnly));
  EXPECT_TRUE(traccia.readAll().contains(
      aCp1252(u"Archiviazione log rinviata: il database è occupato da un'altra postazione")));
  EXPECT_TRUE(e.interazione.voci.isEmpty());
}
