// The users dialog's changes: rights, centres and sites, the login switch,
// and the print of the operation log.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "impostazioni.h"
#include "utenti.h"
#include "utenze_prova.h"

using namespace brivanto;
using test::attesa;
using test::md5;
using test::soli;
using test::Utenze;

TEST(Utenti, SalvataggioDeiPermessi) {
  Utenze u;
  const qint64 mario = u.aggiungi("mario", "m", attesa("luigi", "000000000000000"));
  u.c.sessione.idUtenteCorrente = 99;
  Utenti utenti(u.c.contesto());
  const struct {
    qint64 id;
    QList<qint64> centri, sedi;
    const char* messaggio;
  } rifiuti[] = {{99, {1}, {1}, "Non è possibile modificare i permessi dell'utente attualmente in uso!"},
                 {mario, {}, {1}, "Specificare almeno un centro sportivo!"},
                 {mario, {1}, {}, "Specificare almeno un sede!"}};
  for (const auto& r : rifiuti) {
    EXPECT_FALSE(utenti.salvaPermessi({r.id, "mario", soli({3}), r.centri, r.sedi}));
    EXPECT_EQ(u.ultimoMessaggio(), QString::fromUtf8(r.messaggio));
  }
  // Saving rebuilds a valid string, even over one copied from another user.
  ASSERT_TRUE(utenti.salvaPermessi({mario, "mario", soli({3, 6}), {3, 7}, {2, 5}}));
  EXPECT_EQ(u.righe("select funzioni || '|' || centriAUTH || '|' || sediAUTH from utenti where id = " +
                    QString::number(mario)),
            attesa("mario", "001001000000000") + "|0, 3, 7|0, 2 , 5 ");
  EXPECT_TRUE(u.log().endsWith("Utenti|!|Modificati permessi utente mario|99"));
  const auto letto = utenti.leggi(mario);
  ASSERT_TRUE(letto);
  EXPECT_EQ(letto->concessi, soli({3, 6}));
}

// Deleting a user asks first, and Enter keeps him.
TEST(Utenti, EliminaSoloDopoIlSi) {
  Utenze u;
  const qint64 mario = u.aggiungi("mario", "m", attesa("mario", "000000000000000"));
  u.c.sessione.idUtenteCorrente = 99;
  Utenti utenti(u.c.contesto());
  const Utente utente{mario, "mario", {}, {}, {}};
  EXPECT_FALSE(utenti.elimina(utente));
  EXPECT_TRUE(u.c.interazione.chiestaConNo("Sei sicuro di voler eliminare l'utente 'mario'?")) << "Enter deletes nothing";
  const QString stato = "select deleted from utenti where id = " + QString::number(mario);
  EXPECT_EQ(u.righe(stato), "0");
  u.c.interazione.risposte = {true};
  ASSERT_TRUE(utenti.elimina(utente));
  EXPECT_EQ(u.righe(stato), "1");
  EXPECT_TRUE(u.log().endsWith("Utenti|-|Eliminato utente mario|99"));
}

TEST(Utenti, AttivareIlLoginCreaLAmministratoreConLaPasswordDelleImpostazioni) {
  Utenze u;
  u.c.sessione.debugAttivo = true;
  u.c.impostazioni.opzPasswordAdmin = "iniziale";
  Utenti utenti(u.c.contesto());
  u.c.interazione.risposte = {false};
  EXPECT_FALSE(utenti.cambiaLogin(true));
  EXPECT_TRUE(u.c.interazione.voci[0].noPredefinito);
  EXPECT_EQ(u.righe("select count(*) from utenti"), "0");

  u.c.interazione.risposte = {true};
  ASSERT_TRUE(utenti.cambiaLogin(true));
  EXPECT_EQ(u.righe("select valore from setup where chiave = 'OPZ_LOGIN'"), marcatoreLoginAttivo);
  EXPECT_TRUE(utenti.loginAlProssimoAvvio());
  // Active at the next start, as the message says: the running session
  // keeps every right it started with.
  EXPECT_FALSE(u.c.impostazioni.loginRichiesto);
  EXPECT_TRUE(abilitato(dirittoReports, u.c.impostazioni, u.c.sessione));
  EXPECT_EQ(u.righe("select utente || '|' || pwd || '|' || funzioni from utenti"),
            "Admin|" + md5("iniziale") + "|" + attesa("Admin", "111111111111111"));
  const auto* detta = u.c.interazione.voce("Password: iniziale");
  ASSERT_TRUE(detta);
  EXPECT_EQ(detta->titolo, "Gestione utenti") << "news, not a warning";
  EXPECT_EQ(u.ultimoMessaggio(), "Le modifiche saranno attive al prossimo avvio di Brivanto.");
  EXPECT_EQ(u.c.interazione.voci.last().titolo, "Gestione utenti");
  // The password is told to the user, never written to the trace.
  EXPECT_EQ(u.righe("select count(*) from logOperazioni where descrizione like '%iniziale%'"), "0");
  for (const QString& f : QDir(u.c.sessione.cartellaLogs).entryList(QDir::Files)) {
    QFile file(u.c.sessione.cartellaLogs + "/" + f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("iniziale")) << f.toStdString();
  }

  // Switched on again, the administrator is kept and sees every centre.
  QSqlQuery(u.c.db.connessione()).exec("update utenti set centriAUTH = '0, 4'");
  u.c.interazione.risposte = {true};
  ASSERT_TRUE(utenti.cambiaLogin(true));
  EXPECT_EQ(u.righe("select utente || '|' || centriAUTH from utenti"), "Admin|");
  u.c.interazione.risposte = {true};
  ASSERT_TRUE(utenti.cambiaLogin(false));
  EXPECT_FALSE(utenti.loginAlProssimoAvvio());

  // A session started with login keeps its user's rights when login is
  // switched off for the next start.
  u.c.impostazioni.loginRichiesto = true;
  u.c.sessione.funzioniUtente = "11111111100000";
  u.c.interazione.risposte = {true};
  ASSERT_TRUE(utenti.cambiaLogin(true));
  u.c.interazione.risposte = {true};
  ASSERT_TRUE(utenti.cambiaLogin(false));
  EXPECT_TRUE(u.c.impostazioni.loginRichiesto);
  EXPECT_FALSE(abilitato(10, u.c.impostazioni, u.c.sessione));
}

TEST(Utenti, StampaDelLog) {
  Utenze u;
  const qint64 mario = u.aggiungi("mario", "m", attesa("mario", "000000000000000"));
  QSqlQuery q(u.c.db.connessione());
  for (const QString& riga : {QString("'2026-12-10', '10:00:00', 'Collaboratori', '+', 'Inserito <Rossi>', %1").arg(mario),
                              QString("'2026-12-12', '11:00:00', 'Collaboratori', '-', 'Eliminato Bianchi', %1").arg(mario),
                              QString("'2026-12-13', '08:00:00', 'Ricevute', '+', 'Inserita ricevuta', 1"),
                              QString("'2026-11-01', '08:00:00', 'Collaboratori', '+', 'Vecchia', %1").arg(mario)})
    ASSERT_TRUE(q.exec("insert into logOperazioni (giorno, ora, sezione, tipoOperazione, descrizione, idUtente) "
                       "values (" + riga + ")"));
  Utenti utenti(u.c.contesto());
  EXPECT_EQ(utenti.stampaLog(-1, "31/02/2026", "14/12/2026", "", 0, "").focus(), "tInizio");
  EXPECT_EQ(u.ultimoMessaggio(), "La data di inizio non è valida!");
  EXPECT_EQ(utenti.stampaLog(-1, "01/12/2026", "", "", 0, "").focus(), "tFine");
  EXPECT_EQ(u.ultimoMessaggio(), "La data di fine non è valida!");

  const auto percorso = utenti.stampaLog(mario, "01/12/2026", "14/12/2026", "[+] Inserimenti", 3, "");
  ASSERT_TRUE(percorso);
  EXPECT_TRUE((*percorso).startsWith(u.c.sessione.cartellaLogs + "/logUtente_14dic2026-093000"));
  QFile file(*percorso);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString html = QString::fromLatin1(file.readAll());
  EXPECT_TRUE(html.contains("Inserito &lt;Rossi&gt;"));
  EXPECT_FALSE(html.contains("Bianchi")) << "another type";
  EXPECT_FALSE(html.contains("Inserita ricevuta")) << "another section and user";
  EXPECT_FALSE(html.contains("Vecchia")) << "before the period";
  EXPECT_EQ(u.c.azioni.eventi.filter("apri ").size(), 1);

  // Every user, every type, newest first; the free text.
  const auto tutti = utenti.stampaLog(-1, "01/12/2026", "14/12/2026", "", 0, "");
  ASSERT_TRUE(tutti);
  QFile f2(*tutti);
  ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
  const QString t = QString::fromLatin1(f2.readAll());
  EXPECT_LT(t.indexOf("Inserita ricevuta"), t.indexOf("Bianchi"));
  EXPECT_LT(t.indexOf("Bianchi"), t.indexOf("Rossi"));
  const auto libero = utenti.stampaLog(-1, "01/12/2026", "14/12/2026", "", 0, "Bianchi");
  ASSERT_TRUE(libero);
  QFile f3(*libero);
  ASSERT_TRUE(f3.open(QIODevice::ReadOnly));
  const QString l = QString::fromLatin1(f3.readAll());
  EXPECT_TRUE(l.contains("Bianchi"));
  EXPECT_FALSE(l.contains("Rossi"));
}
