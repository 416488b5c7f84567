// Several PCs starting at once on one database, each a process of its own,
// while another PC holds the write lock (a long write, or a start at work
// on the structure).
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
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
  qint64 msArchiviazione = -1;
  for (const Passo& passo : e.avvio.passiAvvio()) {
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(passo.esegui()) << passo.nome.toStdString();
    if (passo.nome == QLatin1String("Archiviazione log precedenti")) msArchiviazione = t.elapsed();
  }
  EXPECT_GE(msArchiviazione, 0);
  EXPECT_LT(msArchiviazione, 5000);
  altra.scrittura.reset();
  EXPECT_EQ(test::elenco(e.db.connessione(), "select descrizione from logOperazioni where giorno < '2026-12-01'"),
            "vecchia");
  QFile traccia(e.traccia.fileDelGiorno());
  ASSERT_TRUE(traccia.open(QIODevice::ReadOnly));
  EXPECT_TRUE(traccia.readAll().contains(
      aCp1252(u"Archiviazione log rinviata: il database è occupato da un'altra postazione")));
  EXPECT_TRUE(e.interazione.voci.isEmpty());
}
