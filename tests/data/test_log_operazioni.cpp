#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "cp1252.h"
#include "log_operazioni.h"
#include "registri.h"
#include "schema.h"
#include "sessione.h"
#include "traccia.h"

using namespace brivanto;

namespace {

// A database with the program's tables, the user Admin (id 1) and a clock
// at Monday 14 December 2026, 08:05:03.
struct RegistroLog : ::testing::Test {
  RegistroLog() {
    const EsitoSemplice schema = preparaSchema(*p.db, "2.11.000");
    EXPECT_TRUE(schema) << schema.motivo().toStdString();
    p.esegui("insert into utenti (id, utente) values (1, 'Admin')");
    sessione.cartellaProgramma = p.cartella.path();
    sessione.debugAttivo = true;
    sessione.idUtenteCorrente = 1;
    QDir().mkpath(p.cartella.filePath("logs"));
  }
  void riga(const char* giorno, const char* ora, int idUtente, const QString& descrizione) {
    p.esegui("insert into logOperazioni (giorno, ora, sezione, tipoOperazione, descrizione, idUtente) "
             "values (?, ?, 'Utenti', '+', ?, ?)",
             {giorno, ora, descrizione, idUtente});
  }
  QByteArray leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  int righeInTabella() { return p.valore("select count(*) from logOperazioni").toInt(); }

  test::DatabaseDiProva p;
  Sessione sessione;
  test::OrologioFisso orologio{QDateTime(QDate(2026, 12, 14), QTime(8, 5, 3))};
  Traccia traccia{sessione, orologio, "PC1"};
  LogOperazioni log{*p.db, sessione, orologio, traccia};
};

const QByteArray intestazione = "Giorno;Ora;Utente;Sezione;Tipo Operazione;Descrizione\r\n";

}  // namespace

TEST(LogOperazioni, NomiDelleSezioni) {
  EXPECT_EQ(nomeSezione(0), "SUPPORTO TECNICO");
  EXPECT_EQ(nomeSezione(3), "Collaboratori");
  EXPECT_EQ(nomeSezione(10), "Utenti");
  EXPECT_EQ(nomeSezione(13), "Libro Unico del Lavoro");
  EXPECT_EQ(nomeSezione(14), "");
  EXPECT_EQ(nomeSezione(-1), "");
}

TEST_F(RegistroLog, ScriviLogTagliaA254CaratteriETracciaTutto) {
  QString descrizione = QString(300, u'x');
  ASSERT_TRUE(log.scriviLog(3, descrizione, "+"));
  EXPECT_EQ(p.valore("select giorno || ' ' || ora || '|' || sezione || '|' || tipoOperazione || '|' || idUtente "
                     "from logOperazioni")
                .toString(),
            "2026-12-14 08:05:03|Collaboratori|+|1");
  EXPECT_EQ(p.valore("select descrizione from logOperazioni").toString(), QString(254, u'x'));
  EXPECT_TRUE(leggi(traccia.fileDelGiorno()).endsWith("] Collaboratori + " + QByteArray(300, 'x') + "\r\n"));
}

TEST_F(RegistroLog, ScriviLogNormalizzaGliApostrofiAncheNellaVariabileDelChiamante) {
  QString descrizione = "Modificato l'utente perche' Admin";
  ASSERT_TRUE(log.scriviLog(10, descrizione, "!"));
  EXPECT_EQ(descrizione, "Modificato l`utente perchè Admin");
  EXPECT_EQ(p.valore("select descrizione from logOperazioni").toString(), descrizione);
}

TEST_F(RegistroLog, UnInserimentoFallitoLoDiceEIlChiamanteProsegue) {
  p.esegui("drop table logOperazioni");
  QString descrizione = "Apertura del programma";
  EXPECT_FALSE(log.scriviLog(10, descrizione, "N"));
  ASSERT_EQ(p.interazione.voci.size(), 1);
  EXPECT_TRUE(p.interazione.voci[0].testo.startsWith("Codice errore: "));
}

TEST_F(RegistroLog, ArchiviaLeRigheOltreLaConservazioneConIntestazioneEGiornoItaliano) {
  riga("2026-12-07", "10:00:00", 1, "sette giorni fa");
  riga("2026-12-06", "09:30:15", 1, "otto giorni fa, più tardi");
  riga("2026-12-06", "08:00:00", 1, "otto giorni fa");
  riga("2026-11-30", "23:59:59", 42, "utente non più in elenco");
  riga("2026-12-14", "08:00:00", 1, "oggi");
  ASSERT_TRUE(log.archiviaLog(" 7"));
  EXPECT_EQ(log.fileArchivio(), p.cartella.filePath("logs/log_fino_al_2026-12-14.csv"));
  EXPECT_EQ(leggi(log.fileArchivio()),
            intestazione + aCp1252(u"lun, 30 nov 2026;23.59.59;;Utenti;+;utente non più in elenco\r\n"
                                   u"dom, 06 dic 2026;08.00.00;Admin;Utenti;+;otto giorni fa\r\n"
                                   u"dom, 06 dic 2026;09.30.15;Admin;Utenti;+;otto giorni fa, più tardi\r\n"));
  EXPECT_EQ(righeInTabella(), 2);
  EXPECT_TRUE(p.interazione.voci.isEmpty());
}

TEST_F(RegistroLog, LaConservazioneContaIGiorniDelCalendarioAncheACavalloDellOraLegale) {
  // Near midnight, a week that holds a change of daylight saving time is one
  // hour shorter or longer than seven times 86400 seconds.
  const QTimeZone roma("Europe/Rome");
  if (!roma.isValid()) GTEST_SKIP() << "no time-zone data";
  struct Caso {
    QDateTime adesso;
    const char* archiviato;
    const char* conservato;
  };
  const Caso casi[] = {
      {QDateTime(QDate(2026, 4, 2), QTime(0, 30), roma), "2026-03-25", "2026-03-26"},
      {QDateTime(QDate(2026, 10, 30), QTime(23, 30), roma), "2026-10-22", "2026-10-23"},
  };
  for (const Caso& c : casi) {
    p.esegui("delete from logOperazioni");
    orologio.imposta(c.adesso);
    riga(c.archiviato, "12:00:00", 1, "da archiviare");
    riga(c.conservato, "12:00:00", 1, "da conservare");
    ASSERT_TRUE(log.archiviaLog(" 7"));
    EXPECT_EQ(test::elenco(p.db->connessione(), "select giorno from logOperazioni"), QString(c.conservato))
        << c.adesso.toString(Qt::ISODate).toStdString();
  }
}

TEST_F(RegistroLog, UnSecondoArchivioDelGiornoAggiungeSenzaPerdereNulla) {
  riga("2026-12-01", "10:00:00", 1, "primo");
  ASSERT_TRUE(log.archiviaLog("7"));
  riga("2026-12-02", "11:00:00", 1, "secondo");
  ASSERT_TRUE(log.archiviaLog("7"));
  ASSERT_TRUE(log.archiviaLog("7"));
  EXPECT_EQ(leggi(log.fileArchivio()), intestazione + "mar, 01 dic 2026;10.00.00;Admin;Utenti;+;primo\r\n"
                                                      "mer, 02 dic 2026;11.00.00;Admin;Utenti;+;secondo\r\n");
  EXPECT_EQ(righeInTabella(), 0);
}

TEST_F(RegistroLog, PuntoEVirgolaEAcapoNonSpostanoLeColonne) {
  riga("2026-12-01", "10:00:00", 1, "centro A;B");
  riga("2026-12-01", "10:00:01", 1, "due\r\nrighe");
  riga("2026-12-01", "10:00:02", 1, "detto \"forte\"");
  ASSERT_TRUE(log.archiviaLog("7"));
  EXPECT_EQ(leggi(log.fileArchivio()), intestazione + "mar, 01 dic 2026;10.00.00;Admin;Utenti;+;\"centro A;B\"\r\n"
                                                      "mar, 01 dic 2026;10.00.01;Admin;Utenti;+;\"due\r\nrighe\"\r\n"
                                                      "mar, 01 dic 2026;10.00.02;Admin;Utenti;+;\"detto \"\"forte\"\"\"\r\n");
}

TEST_F(RegistroLog, SenzaRigheVecchieNessunFile) {
  riga("2026-12-10", "10:00:00", 1, "recente");
  ASSERT_TRUE(log.archiviaLog("15"));
  EXPECT_FALSE(QFile::exists(log.fileArchivio()));
  EXPECT_EQ(righeInTabella(), 1);
}

TEST_F(RegistroLog, UnArchivioCheNonSiScriveLasciaLeRigheNellaTabella) {
  riga("2026-12-01", "10:00:00", 1, "da tenere");
  ASSERT_TRUE(QDir().mkpath(log.fileArchivio()));
  EXPECT_FALSE(log.archiviaLog("7"));
  EXPECT_EQ(righeInTabella(), 1);
  ASSERT_EQ(p.interazione.voci.size(), 1);
  EXPECT_TRUE(p.interazione.voci[0].testo.startsWith("Non è stato possibile creare il file \r\n" + log.fileArchivio() +
                                                      ": non è stato possibile leggerlo."))
      << p.interazione.voci[0].testo.toStdString();
  EXPECT_EQ(p.interazione.voci[0].titolo, "Attenzione!");
}

// A delete that fails leaves the file as it was; a commit that fails gives
// the file back its earlier content: either way the rows, still in the
// table, are archived once at the next start.
TEST_F(RegistroLog, UnaCancellazioneOUnaConfermaFallitaNonArchiviaDueVolte) {
  const bool pg = test::provaSuPostgreSQL();
  riga("2026-12-01", "09:00:00", 1, "di stamattina");
  ASSERT_TRUE(log.archiviaLog("7"));
  const QByteArray primo = leggi(log.fileArchivio());
  riga("2026-12-02", "10:00:00", 1, "vecchia");
  // The delete refused.
  if (pg) {
    p.esegui("create function nega() returns trigger language plpgsql as $$ begin raise exception 'no'; end $$");
    p.esegui("create trigger blocca before delete on logOperazioni for each row execute function nega()");
  } else {
    p.esegui("create trigger blocca before delete on logOperazioni begin select raise(abort, 'no'); end");
  }
  EXPECT_FALSE(log.archiviaLog("7"));
  EXPECT_EQ(leggi(log.fileArchivio()), primo);
  EXPECT_EQ(righeInTabella(), 1);
  p.esegui("drop trigger blocca" + QString(pg ? " on logOperazioni" : ""));
  // The commit refused: a deferred check fails when the transaction ends.
  if (pg) {
    p.esegui("create constraint trigger bloccaFine after delete on logOperazioni deferrable initially deferred "
             "for each row execute function nega()");
  } else {
    p.esegui("pragma foreign_keys = on");
    p.esegui("create table figlio (idLog integer references logOperazioni(id) deferrable initially deferred)");
    p.esegui("insert into figlio (idLog) select id from logOperazioni");
  }
  EXPECT_FALSE(log.archiviaLog("7"));
  EXPECT_EQ(leggi(log.fileArchivio()), primo);
  EXPECT_EQ(righeInTabella(), 1);
  if (pg)
    p.esegui("drop trigger bloccaFine on logOperazioni");
  else
    p.esegui("delete from figlio");
  ASSERT_TRUE(log.archiviaLog("7"));
  EXPECT_EQ(leggi(log.fileArchivio()), primo + "mer, 02 dic 2026;10.00.00;Admin;Utenti;+;vecchia\r\n");
  EXPECT_EQ(righeInTabella(), 0);
}
