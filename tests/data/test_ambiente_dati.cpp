#include <QProcess>
#include <gtest/gtest.h>

#include "ambiente_dati.h"
#include "registri.h"
#include "schema.h"

using namespace brivanto;

namespace {

class Slot : public ::testing::Test {
 protected:
  void SetUp() override {
    p.esegui("create table prova (id integer primary key autoincrement, nome text, idUtente integer)");
    p.esegui("insert into prova (nome, idUtente) values ('a', 1), ('b', 1), ('c', 2)");
  }
  test::DatabaseDiProva p;
  AmbienteDati& db = *p.db;
};

}  // namespace

TEST_F(Slot, LetturaConConteggioEsattoEScorrimento) {
  ASSERT_TRUE(db.strSQL.esegui("select nome from prova where idUtente = ? order by nome", {1}));
  RisultatoSQL& rs = db.strSQL.rs();
  EXPECT_EQ(rs.numeroRighe(), 2);
  EXPECT_EQ(rs.testo("NOME"), "a");
  rs.ultimaRiga();
  EXPECT_EQ(rs.testo("nome"), "b");
  rs.avanti();
  EXPECT_TRUE(rs.fine());
  EXPECT_THROW(rs.campo("nome"), ErroreLettura);
  rs.primaRiga();
  EXPECT_EQ(rs.campo(0).toString(), "a");
}

TEST_F(Slot, LeColonneSiTrovanoPerNomeSenzaMaiuscoleLaPrimaVince) {
  // A narrow row and a wide one (found through the table of names).
  for (const char* sql : {"select 1 as Ab, 2 as aB, 3 as c", "select 1 as Ab, 2 as aB, 3 as c, 4 as d, 5 as e, 6 as f, "
                                                             "7 as g, 8 as h, 9 as i, 10 as idComune"}) {
    ASSERT_TRUE(db.strSQL.esegui(QString::fromLatin1(sql)));
    const RisultatoSQL& rs = db.strSQL.rs();
    EXPECT_EQ(rs.intero("AB"), 1) << sql;
    EXPECT_EQ(rs.intero("aB"), 1) << sql;
    EXPECT_EQ(rs.intero("C"), 3) << sql;
    EXPECT_EQ(rs.indice("nessuna"), -1) << sql;
    EXPECT_THROW(rs.campo("nessuna"), ErroreLettura) << sql;
  }
  EXPECT_EQ(db.strSQL.rs().intero("IDcomune"), 10);
  // The same number of columns under other names on the same slot: found
  // anew, not where the last statement had them.
  ASSERT_TRUE(db.strSQL.esegui("select 0 as c, 1 as Ab, 2 as aB, 4 as d, 5 as e, 6 as f, 7 as g, 8 as h, 9 as i, "
                               "10 as idComune"));
  EXPECT_EQ(db.strSQL.rs().intero("ab"), 1);
  EXPECT_EQ(db.strSQL.rs().intero("C"), 0);
}

TEST_F(Slot, UnoSlotDiLetturaEsegueUnaScritturaELasciaIlRisultatoChiuso) {
  ASSERT_TRUE(db.strSQL.esegui("select * from prova"));
  ASSERT_TRUE(db.strSQL.esegui("update prova set nome = ? where id = ?", {"z", 1}));
  EXPECT_FALSE(db.strSQL.rs().aperto());
  EXPECT_THROW(db.strSQL.rs().numeroRighe(), ErroreLettura);
  EXPECT_EQ(p.valore("select nome from prova where id = 1").toString(), "z");
}

TEST_F(Slot, LoSlotDiScritturaApreIlRisultatoDiUnaSelect) {
  ASSERT_TRUE(db.strSQL3.esegui("select count(*) as n from prova"));
  EXPECT_EQ(db.strSQL3.rs().intero("n"), 3);
  EXPECT_TRUE(p.interazione.voci.isEmpty());
}

TEST_F(Slot, GliSlotAnnidatiNonSiDisturbano) {
  ASSERT_TRUE(db.strSQL.esegui("select id from prova order by id"));
  int righe = 0;
  for (RisultatoSQL& esterno = db.strSQL.rs(); !esterno.fine(); esterno.avanti()) {
    ASSERT_TRUE(db.strSQL2.esegui("select nome from prova where id = ?", {esterno.intero("id")}));
    ASSERT_TRUE(db.strSQL4.esegui("select count(*) from prova where id <= ?", {esterno.intero("id")}));
    EXPECT_EQ(db.strSQL4.rs().campo(0).toInt(), ++righe);
  }
  EXPECT_EQ(righe, 3);
  EXPECT_EQ(db.strSQL2.rs().testo("nome"), "c");
}

TEST_F(Slot, UnaLetturaFallitaTornaAlChiamanteSenzaMessaggi) {
  EXPECT_FALSE(db.strSQL2.esegui("select colonnaCheNonCe from prova"));
  EXPECT_FALSE(db.strSQL2.rs().aperto());
  EXPECT_TRUE(db.strSQL2.ultimoErrore().isValid());
  EXPECT_TRUE(p.interazione.voci.isEmpty());
}

// A statement that fails on a later row (SQLite hands rows over one by one)
// fails as a whole: no list cut short as if it were complete.
TEST_F(Slot, UnErroreAMetaLetturaNonDaUnElencoTroncato) {
  p.esegui("insert into prova (nome, idUtente) values ('minimo', -9223372036854775807 - 1)");
  EXPECT_FALSE(db.strSQL.esegui("select abs(idUtente) as n from prova order by id"));
  EXPECT_FALSE(db.strSQL.rs().aperto());
  EXPECT_TRUE(db.strSQL.ultimoErrore().isValid());
  EXPECT_TRUE(p.interazione.voci.isEmpty());
}

TEST_F(Slot, UnaScritturaFallitaMostraCodiceTestoEIstruzioneERestituisceIlFallimento) {
  const QString sql = "insert into tabellaCheNonCe (a) values (?)";
  EXPECT_FALSE(db.strSQL3.esegui(sql, {1}));
  EXPECT_FALSE(db.strSQL3.esegui(sql, {2}));
  ASSERT_EQ(p.interazione.voci.size(), 2);
  const auto& v = p.interazione.voci[0];
  const QString codice = test::provaSuPostgreSQL() ? "42P01" : "1";
  EXPECT_TRUE(v.testo.startsWith("Codice errore: " + codice + " - ")) << v.testo.toStdString();
  EXPECT_TRUE(v.testo.contains("tabellaCheNonCe", Qt::CaseInsensitive));
  EXPECT_TRUE(v.testo.endsWith(sql));
  EXPECT_EQ(v.titolo, "Brivanto");
  EXPECT_EQ(v.icona, Icona::nessuna);
  EXPECT_TRUE(p.azioni.eventi.isEmpty());
}

// An ordinary refusal (here PostgreSQL's "more than one row returned by a
// subquery", SQLSTATE 21000; SQLite takes the first row) is no denied
// permission: the program neither offers the updater nor ends.
TEST_F(Slot, UnErroreQualsiasiNonOffreLAggiornamento) {
  EXPECT_EQ(db.strSQL3.esegui("update prova set nome = (select nome from prova)"), !test::provaSuPostgreSQL());
  EXPECT_EQ(p.interazione.voci.size(), test::provaSuPostgreSQL() ? 1 : 0);
  EXPECT_TRUE(p.azioni.eventi.isEmpty());
}

TEST_F(Slot, UnValoreConApostrofoNonCambiaLIstruzione) {
  ASSERT_TRUE(db.strSQL3.esegui("update prova set nome = ? where id = ?", {"x'); delete from prova; --", 1}));
  EXPECT_EQ(p.valore("select count(*) from prova").toInt(), 3);
  EXPECT_EQ(p.valore("select nome from prova where id = 1").toString(), "x'); delete from prova; --");
}

// Truth values and small integers (check boxes, settings of one byte) are
// stored as the same number on both engines.
TEST_F(Slot, ValoriLogiciEInteriPiccoliDiventanoNumeri) {
  const struct {
    QVariant valore;
    const char* letto;
  } casi[] = {
      {true, "1"},
      {false, "0"},
      {QVariant::fromValue<quint8>(1), "1"},
      {QVariant::fromValue<qint16>(-2), "-2"},
      {QVariant::fromValue<quint16>(300), "300"},
      {QVariant(QMetaType::fromType<bool>()), "nullo"},
  };
  for (const auto& c : casi) {
    ASSERT_TRUE(db.strSQL3.esegui("update prova set idUtente = ? where id = 1", {c.valore})) << c.letto;
    ASSERT_TRUE(db.strSQL.esegui("select idUtente from prova where id = 1 and idUtente = ?", {c.valore})) << c.letto;
    const QVariant v = p.valore("select idUtente from prova where id = 1");
    EXPECT_EQ(v.isNull() ? QString("nullo") : v.toString(), QString(c.letto));
    EXPECT_EQ(db.strSQL.rs().numeroRighe(), v.isNull() ? 0 : 1) << c.letto;
  }
  EXPECT_TRUE(p.interazione.voci.isEmpty());
}

TEST_F(Slot, UltimoIDRestituisceLaRigaInseritaDaQuestoProgramma) {
  EXPECT_EQ(db.ultimoID("prova"), 0);
  ASSERT_TRUE(db.strSQL3.esegui("insert into prova (nome, idUtente) values (?, ?)", {"d", 1}));
  const qint64 mio = db.ultimoID("Prova");
  // Another PC inserts afterwards under the same user.
  p.esegui("insert into prova (nome, idUtente) values ('e', 1)");
  EXPECT_EQ(db.ultimoID("prova"), mio);
  EXPECT_EQ(p.valore("select nome from prova where id = ?", {mio}).toString(), "d");
  EXPECT_EQ(db.ultimoID("altraTabella"), 0);
  // Several rows at once: the last of them, on either engine.
  ASSERT_TRUE(db.strSQL3.esegui("insert into prova (nome, idUtente) values (?, 3), (?, 3)", {"f", "g"}));
  EXPECT_EQ(p.valore("select nome from prova where id = ?", {db.ultimoID("prova")}).toString(), "g");
  // No row inserted: no id, neither an earlier one nor another table's.
  p.esegui("create table altra (id integer primary key autoincrement, nome text)");
  ASSERT_TRUE(db.strSQL3.esegui("insert into altra (nome) values (?)", {"x"}));
  ASSERT_TRUE(db.strSQL3.esegui("insert into prova (nome, idUtente) select nome, 9 from prova where id < 0"));
  EXPECT_EQ(db.ultimoID("prova"), 0);
}

TEST_F(Slot, UltimoIDDiUnUpsertELaRigaToccata) {
  p.esegui("create table unica (id integer primary key autoincrement, chiave text unique, valore text)");
  p.esegui("insert into unica (chiave, valore) values ('a', '1')");
  // Rows inserted elsewhere since: the connection's last insert is another table's.
  ASSERT_TRUE(db.strSQL3.esegui("insert into prova (nome, idUtente) values (?, ?), (?, ?)", {"x", 5, "y", 5}));
  const QString upsert = "insert into unica (chiave, valore) values (?, ?) on conflict (chiave) do update set valore = excluded.valore";
  ASSERT_TRUE(db.strSQL3.esegui(upsert, {"a", "2"}));
  EXPECT_EQ(db.ultimoID("unica"), 1);
  EXPECT_EQ(db.strSQL3.righeModificate(), 1);
  EXPECT_EQ(p.valore("select valore from unica where id = 1").toString(), "2");
  ASSERT_TRUE(db.strSQL3.esegui("insert into unica (chiave, valore) values (?, ?) on conflict (chiave) do nothing", {"a", "3"}));
  EXPECT_EQ(db.ultimoID("unica"), 0);
  EXPECT_EQ(db.strSQL3.righeModificate(), 0);
}

TEST_F(Slot, UnaTransazioneConUnaScritturaFallitaVieneAnnullata) {
  {
    Transazione t(db);
    ASSERT_TRUE(t.attiva());
    EXPECT_TRUE(db.strSQL3.esegui("delete from prova where id = ?", {1}));
    EXPECT_FALSE(db.strSQL3.esegui("insert into nessuna (a) values (1)"));
    EXPECT_FALSE(t.conferma());
  }
  EXPECT_EQ(p.valore("select count(*) from prova").toInt(), 3);
  {
    Transazione t(db);
    EXPECT_TRUE(db.strSQL3.esegui("delete from prova where id = ?", {1}));
    EXPECT_TRUE(t.conferma());
  }
  EXPECT_EQ(p.valore("select count(*) from prova").toInt(), 2);
  {
    Transazione nonConfermata(db);
    db.strSQL3.esegui("delete from prova");
  }
  EXPECT_EQ(p.valore("select count(*) from prova").toInt(), 2);
}

// A write whose commit does not wait for the disk is there at once, and
// the connection waits for the disk after it as before; inside a
// transaction it is one more write of it, undone with it.
TEST_F(Slot, UnaScritturaSenzaAttesaDelDiscoNonCambiaLaConnessione) {
  const bool sqlite = db.motore() == dialetto::Motore::sqlite;
  const auto attesa = [&] {
    return p.valore(sqlite ? "PRAGMA synchronous" : "SHOW synchronous_commit").toString();
  };
  const QString prima = attesa();
  ASSERT_TRUE(db.scriviSenzaAttesaDisco("insert into prova (nome, idUtente) values (?, ?)", {"d", 3}));
  EXPECT_FALSE(db.inTransazione());
  EXPECT_EQ(attesa(), prima);
  EXPECT_EQ(p.valore("select count(*) from prova where nome = 'd'").toInt(), 1);
  {
    Transazione t(db);
    ASSERT_TRUE(db.scriviSenzaAttesaDisco("insert into prova (nome, idUtente) values (?, ?)", {"e", 3}));
    EXPECT_TRUE(db.inTransazione());
  }
  EXPECT_EQ(p.valore("select count(*) from prova where nome = 'e'").toInt(), 0);
  EXPECT_EQ(attesa(), prima);
}

TEST_F(Slot, UnaTransazioneInternaEUnPuntoDiSalvataggio) {
  {
    Transazione esterna(db);
    ASSERT_TRUE(db.strSQL3.esegui("insert into prova (nome) values (?)", {"esterna"}));
    {
      Transazione interna(db);
      ASSERT_TRUE(interna.attiva());
      ASSERT_TRUE(db.strSQL3.esegui("insert into prova (nome) values (?)", {"interna"}));
      EXPECT_TRUE(interna.conferma());
    }
    {
      // A failed read inside undoes the inner level's work only.
      Transazione interna(db);
      ASSERT_TRUE(db.strSQL3.esegui("insert into prova (nome) values (?)", {"annullata"}));
      EXPECT_FALSE(db.strSQL.esegui("select * from nessuna"));
      EXPECT_FALSE(interna.conferma());
      EXPECT_FALSE(interna.attiva());
    }
    {
      Transazione nonConfermata(db);
      ASSERT_TRUE(db.strSQL3.esegui("insert into prova (nome) values (?)", {"abbandonata"}));
    }
    ASSERT_TRUE(db.strSQL3.esegui("insert into prova (nome) values (?)", {"dopo"}));
    EXPECT_TRUE(esterna.conferma());
  }
  EXPECT_EQ(p.valore("select count(*) from prova where nome in ('esterna', 'interna', 'dopo')").toInt(), 3);
  EXPECT_EQ(p.valore("select count(*) from prova where nome in ('annullata', 'abbandonata')").toInt(), 0);

  // Confirming the outer level while an inner one is open is a misuse.
  Transazione esterna(db);
  Transazione interna(db);
  EXPECT_THROW(esterna.conferma(), std::logic_error);
}

// A statement run again (kept prepared) reads what another PC wrote since;
// one of every column reads the columns its table gained since.
TEST_F(Slot, UnaIstruzioneRipetutaLeggeDatiEColonneDiOra) {
  const QString nome = "select nome from prova where id = ?", tutto = "select * from prova where id = ?";
  ASSERT_TRUE(db.strSQL.esegui(nome, {1}));
  ASSERT_TRUE(db.strSQL2.esegui(tutto, {1}));
  EXPECT_EQ(db.strSQL.rs().testo("nome"), "a");
  test::RegistroInterazione interazioneB;
  test::AzioniRegistrate azioniB;
  AmbienteDati b(interazioneB, azioniB);
  ASSERT_TRUE(b.apri(p.configurazione()));
  {
    Transazione t(b);
    ASSERT_TRUE(b.strSQL3.esegui("update prova set nome = ? where id = ?", {"nuovo", 1}));
    ASSERT_TRUE(t.conferma());
  }
  ASSERT_TRUE(db.strSQL.esegui(nome, {1}));
  EXPECT_EQ(db.strSQL.rs().testo("nome"), "nuovo");
  ASSERT_TRUE(b.strSQL3.esegui("alter table prova add column nota text"));
  ASSERT_TRUE(b.strSQL3.esegui("update prova set nota = ?", {"n"}));
  ASSERT_TRUE(db.strSQL.esegui(nome, {1}));
  EXPECT_EQ(db.strSQL.rs().testo("nome"), "nuovo");
  ASSERT_TRUE(db.strSQL2.esegui(tutto, {1}));
  EXPECT_EQ(db.strSQL2.rs().testo("nota"), "n");
}

// In a batch each record is a savepoint: one the engine refuses leaves
// nothing of itself and shows no message (its reason is kept for the
// writer's summary); the others are committed together. A failure outside
// a record ends the whole batch as outside one.
TEST_F(Slot, InUnLottoUnRecordRifiutatoLasciaInteriGliAltri) {
  {
    TransazioneLotto lotto(db);
    ASSERT_TRUE(lotto.attiva());
    for (const QString nome : {"uno", "due", "tre"}) {
      Transazione record(db);
      const bool scritto = db.strSQL3.esegui("insert into prova (nome) values (?)", {nome}) &&
                           (nome != "due" || db.strSQL3.esegui("insert into nessuna (a) values (?)", {1}));
      EXPECT_EQ(scritto, nome != "due");
      EXPECT_EQ(db.scritturaRifiutata().startsWith("Codice errore: "), nome == "due");
      EXPECT_EQ(record.conferma(), nome != "due");
    }
    EXPECT_TRUE(lotto.conferma());
  }
  EXPECT_TRUE(p.interazione.voci.isEmpty());
  EXPECT_EQ(p.valore("select count(*) from prova where nome in ('uno', 'tre')").toInt(), 2);
  EXPECT_EQ(p.valore("select count(*) from prova where nome = 'due'").toInt(), 0);
  {
    TransazioneLotto lotto(db);
    {
      Transazione record(db);
      ASSERT_TRUE(db.strSQL3.esegui("insert into prova (nome) values (?)", {"quattro"}));
      ASSERT_TRUE(record.conferma());
    }
    EXPECT_FALSE(db.strSQL3.esegui("insert into nessuna (a) values (?)", {1}));
    EXPECT_FALSE(lotto.conferma());
  }
  EXPECT_EQ(p.interazione.voci.size(), 1);
  EXPECT_EQ(p.valore("select count(*) from prova").toInt(), 5);
}

namespace {
// While the failure message is on screen, another PC tries to write.
class AltroPCScriveDuranteIlMessaggio final : public Interazione {
 public:
  explicit AltroPCScriveDuranteIlMessaggio(AmbienteDati& altro) : altro_(altro) {}
  void messaggio(const QString&, const QString&, Icona) override {
    Transazione t(altro_);
    scritto = t.attiva() && altro_.strSQL3.esegui("update prova set nome = 'altro' where id = 3") && t.conferma();
  }
  bool domanda(const QString&, const QString&, Icona, bool) override { return false; }
  bool scritto = false;

 private:
  AmbienteDati& altro_;
};
}  // namespace

TEST(Transazioni, UnaScritturaFallitaAnnullaTuttoPrimaDelMessaggio) {
  test::DatabaseDiProva p;
  p.esegui("create table prova (id integer primary key autoincrement, nome text)");
  p.esegui("insert into prova (nome) values ('a'), ('b'), ('c')");
  test::RegistroInterazione interazioneB;
  test::AzioniRegistrate azioniB;
  AmbienteDati b(interazioneB, azioniB);
  ASSERT_TRUE(b.apri(p.configurazione()));
  AltroPCScriveDuranteIlMessaggio messaggio(b);
  AmbienteDati a(messaggio, p.azioni);
  ASSERT_TRUE(a.apri(p.configurazione()));
  {
    Transazione esterna(a);
    Transazione interna(a);
    ASSERT_TRUE(a.strSQL3.esegui("delete from prova where id = 1"));
    EXPECT_FALSE(a.strSQL3.esegui("insert into nessuna (a) values (1)"));
    EXPECT_FALSE(interna.attiva());
    EXPECT_FALSE(interna.conferma());
    EXPECT_FALSE(esterna.conferma());
  }
  // Written while the message was on screen: the lock was no longer held.
  EXPECT_TRUE(messaggio.scritto);
  EXPECT_EQ(p.valore("select count(*) from prova").toInt(), 3);
  EXPECT_EQ(p.valore("select nome from prova where id = 3").toString(), "altro");
}

// A PC whose write transaction stays open (its user has not yet closed a
// message shown inside it) makes another PC's writer wait a bounded time and
// then give up, on either engine, instead of waiting for ever (the test
// would then never end).
TEST(Transazioni, UnaTransazioneApertaAltroveFaRinunciareDopoUnAttesaLimitata) {
  test::DatabaseDiProva p;
  p.esegui("create table prova (id integer primary key autoincrement, a integer)");
  p.esegui("insert into prova (a) values (1)");
  test::RegistroInterazione interazioneB;
  test::AzioniRegistrate azioniB;
  AmbienteDati b(interazioneB, azioniB);
  ASSERT_TRUE(b.apri(p.configurazione()));
  Transazione aperta(*p.db);
  ASSERT_TRUE(aperta.attiva());
  ASSERT_TRUE(p.db->strSQL3.esegui("update prova set a = 2"));
  {
    Transazione altra(b);
    EXPECT_FALSE(altra.attiva());
  }
  EXPECT_TRUE(aperta.conferma());
  EXPECT_EQ(p.valore("select a from prova").toInt(), 2);
}

TEST(PermessoNegato, DopoIlMessaggioDelloSlotChiamaIlGestoreDelProgramma) {
  test::DatabaseDiProva p;
  p.esegui("create table prova (a integer)");
  AmbienteDati& db = *p.db;
  ASSERT_TRUE(db.apri(p.configurazione(), true));
  int chiamate = 0;
  db.quandoPermessoNegato([&] {
    EXPECT_EQ(p.interazione.voci.size(), 1) << "the slot's message comes first";
    ++chiamate;
  });
  EXPECT_FALSE(db.strSQL3.esegui("insert into prova (a) values (1)"));
  const QString codice = test::provaSuPostgreSQL() ? "25006" : "8";
  ASSERT_EQ(p.interazione.voci.size(), 1);
  EXPECT_TRUE(p.interazione.voci[0].testo.startsWith("Codice errore: " + codice + " - "))
      << p.interazione.voci[0].testo.toStdString();
  EXPECT_EQ(chiamate, 1);
  // Any other failure is no denied permission.
  ASSERT_TRUE(db.apri(p.configurazione()));
  EXPECT_FALSE(db.strSQL3.esegui("insert into nessuna (a) values (1)"));
  EXPECT_EQ(chiamate, 1);
}

TEST(DueProcessi, ScrivonoInsiemeSenzaPerdereNulla) {
  test::DatabaseDiProva p;
  p.esegui("create table contatore (n integer)");
  p.esegui("insert into contatore (n) values (0)");
  p.esegui("create table righe (id integer primary key autoincrement, chi text, giro integer)");
  constexpr int giri = 150;
  QProcess uno, due;
  for (QProcess* pr : {&uno, &due})
    pr->start(SCRITTORE_CONCORRENTE, {p.vuoto.specifica(), pr == &uno ? "uno" : "due", QString::number(giri)});
  for (QProcess* pr : {&uno, &due}) {
    ASSERT_TRUE(pr->waitForFinished(60000));
    EXPECT_EQ(pr->exitCode(), 0) << pr->readAllStandardError().toStdString();
  }
  EXPECT_EQ(p.valore("select n from contatore").toInt(), 2 * giri);
  EXPECT_EQ(p.valore("select count(*) from righe").toInt(), 2 * giri);
  EXPECT_EQ(p.valore("select count(distinct chi) from righe").toInt(), 2);
}
