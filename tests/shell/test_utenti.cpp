// The program's users: the rights string bound to the name, the login at
// start, the users dialog's changes, the password change and the print of
// the operation log.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "impostazioni.h"
#include "login.h"
#include "utenti.h"

using namespace brivanto;

namespace {

const QDateTime lunedi(QDate(2026, 12, 14), QTime(9, 30));

QString md5(const QString& testo) {
  return QString::fromLatin1(QCryptographicHash::hash(testo.toLatin1(), QCryptographicHash::Md5).toHex());
}

// The 47 characters as the stored format lays them out, built apart from
// the program's own code.
QString attesa(const QString& nome, const QString& flag15) {
  const QString d = md5(nome);
  QString s;
  for (int i = 0; i < 15; ++i) {
    s += d[i];
    s += flag15[i];
  }
  return s + d.mid(15);
}

Diritti soli(std::initializer_list<int> numeri) {
  Diritti d{};
  for (int n : numeri) d[n - 1] = true;
  return d;
}

struct Utenze : test::DatiAperti {
  Utenze() : test::DatiAperti(lunedi) {
    c.sessione.cartellaExport = cartella.filePath("Exports");
    c.sessione.cartellaLogs = cartella.filePath("logs");
    QDir().mkpath(c.sessione.cartellaExport);
    QDir().mkpath(c.sessione.cartellaLogs);
  }
  qint64 aggiungi(const QString& nome, const QString& password, const QString& funzioni, const QString& cartella = {}) {
    QSqlQuery q(c.db.connessione());
    q.prepare("insert into utenti (utente, pwd, funzioni, centriAUTH, sediAUTH, opz_exportdir, deleted) "
              "values (?, ?, ?, '0, 3, 7', '0, 2 , 5 ', ?, 0)");
    for (const QVariant& v : {QVariant(nome), QVariant(md5(password)), QVariant(funzioni), QVariant(cartella)})
      q.addBindValue(v);
    EXPECT_TRUE(q.exec());
    return q.lastInsertId().toLongLong() > 0 ? q.lastInsertId().toLongLong()
                                              : righe("select max(id) from utenti").toLongLong();
  }
  QString log() { return righe("select sezione || '|' || tipoOperazione || '|' || descrizione || '|' || idUtente "
                               "from logOperazioni order by id"); }
  QString ultimoMessaggio() { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
};

}  // namespace

TEST(Diritti, LaStringaAlternaIlDigestDelNomeEIFlag) {
  const QString tutti = stringaDiritti("Anna", soli({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  // Flag 15 belongs to no right and the dialog always writes it as denied;
  // the built-in administrator alone has all fifteen.
  EXPECT_EQ(tutti, attesa("Anna", "111111111111110"));
  EXPECT_EQ(stringaDirittiAmministratore(), attesa("Admin", "111111111111111"));
  const QString mario = stringaDiritti("mario", soli({3, 6}));
  EXPECT_EQ(mario, attesa("mario", "001001000000000"));
  EXPECT_EQ(mario.size(), 47);
  EXPECT_EQ(flagDiritti(mario), "001001000000000");
  EXPECT_TRUE(dirittiIntegri(mario, "mario"));
  EXPECT_FALSE(dirittiIntegri(mario, "luigi"));
  EXPECT_FALSE(dirittiIntegri(mario, "Mario")) << "the name counts as stored";
  // A flag changed by hand leaves the mark whole.
  QString cambiato = mario;
  cambiato[1] = u'1';
  EXPECT_TRUE(dirittiIntegri(cambiato, "mario"));
}

TEST(Diritti, ElenchiDiCentriESediComeSalvati) {
  EXPECT_EQ(elencoCentriAutorizzati({3, 7}), "0, 3, 7");
  EXPECT_EQ(elencoSediAutorizzate({2, 5}), "0, 2 , 5 ");
  EXPECT_EQ(idAutorizzati("0, 2 , 5 "), (QList<qint64>{2, 5}));
  EXPECT_TRUE(idAutorizzati("").isEmpty());
}

TEST(Login, PasswordErrataPoiAmmissione) {
  Utenze u;
  const qint64 id = u.aggiungi("mario", "segreta", attesa("mario", "001001000000000"));
  Login login(u.c.contesto());
  EXPECT_EQ(login.accedi("mario", "sbagliata"), EsitoAccesso::passwordErrata);
  EXPECT_EQ(u.ultimoMessaggio(), "La password indicata non è valida!");
  EXPECT_EQ(u.c.sessione.idUtenteCorrente, 0);
  EXPECT_EQ(u.log(), "Utenti|-|Tentativo di accesso con utente mario errato|1");

  EXPECT_EQ(login.accedi(" mario ", "segreta"), EsitoAccesso::ammesso);
  const Sessione& s = u.c.sessione;
  EXPECT_EQ(s.idUtenteCorrente, id);
  EXPECT_EQ(s.nomeUtente, "mario");
  EXPECT_EQ(s.funzioniUtente, "001001000000000");
  EXPECT_EQ(u.c.impostazioni.centriAuth, "0, 3, 7");
  EXPECT_EQ(u.c.impostazioni.sediAuth, "0, 2 , 5");
  EXPECT_EQ(u.c.impostazioni.opzLastLog, id);
  EXPECT_EQ(u.righe("select valore from setup where chiave = 'OPZ_LASTLOG'"), QString::number(id));
  EXPECT_EQ(u.log(), "Utenti|-|Tentativo di accesso con utente mario errato|1,Utenti|N|Apertura del programma|" +
                         QString::number(id));
  // A blank export folder is the default one, which can be written.
  EXPECT_EQ(s.cartellaExportUtente, s.cartellaExport);
  EXPECT_FALSE(QFile::exists(s.cartellaExport + "/testWrite.txt"));
}

TEST(Login, StessoNomeVinceLaPasswordGiustaEPasswordVuota) {
  Utenze u;
  u.aggiungi("anna", "prima", attesa("anna", "100000000000000"));
  const qint64 seconda = u.aggiungi("anna", "", attesa("anna", "010000000000000"));
  Login login(u.c.contesto());
  EXPECT_EQ(login.accedi("anna", ""), EsitoAccesso::ammesso);
  EXPECT_EQ(u.c.sessione.idUtenteCorrente, seconda);
  EXPECT_EQ(u.c.sessione.funzioniUtente, "010000000000000");
}

TEST(Login, UnaStringaCopiataDaUnAltroUtenteVieneRifiutata) {
  Utenze u;
  u.aggiungi("mario", "m", attesa("mario", "111111111111110"));
  u.aggiungi("luigi", "l", attesa("mario", "111111111111110"));
  Login login(u.c.contesto());
  EXPECT_EQ(login.accedi("luigi", "l"), EsitoAccesso::danneggiato);
  EXPECT_EQ(u.ultimoMessaggio(),
            "Le funzionalità risultano danneggiate pertanto non è possibile utilizzare questo utente!");
  EXPECT_EQ(u.c.sessione.idUtenteCorrente, 0);
  EXPECT_TRUE(u.c.sessione.funzioniUtente.isEmpty());
  EXPECT_EQ(u.log(), "") << "nobody logged in";
}

TEST(Login, DopoCinqueErroriSiAttendePrimaDelProssimoTentativo) {
  Utenze u;
  u.aggiungi("mario", "giusta", attesa("mario", "000000000000000"));
  Login login(u.c.contesto());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(login.accedi("mario", "x"), EsitoAccesso::passwordErrata);
  EXPECT_EQ(login.secondiDiAttesa(), 0);
  EXPECT_EQ(login.accedi("mario", "x"), EsitoAccesso::passwordErrata);
  EXPECT_GT(login.secondiDiAttesa(), 0);
  // Even the right password waits, unread and unlogged.
  EXPECT_EQ(login.accedi("mario", "giusta"), EsitoAccesso::inAttesa);
  EXPECT_EQ(u.righe("select count(*) from logOperazioni"), "5");
  u.c.orologio.imposta(lunedi.addSecs(10));
  EXPECT_EQ(login.accedi("mario", "giusta"), EsitoAccesso::ammesso);
}

TEST(Login, CartellaExportNormalizzataEDiRipiego) {
  const struct {
    const char* scritta;
    const char* normalizzata;
  } casi[] = {{"\\\\server\\\\share//x", "\\\\server\\share/x"}, {"/dati//export", "/dati/export"}, {"", ""}};
  for (const auto& caso : casi) EXPECT_EQ(normalizzaCartellaExport(caso.scritta), caso.normalizzata) << caso.scritta;

  Utenze u;
  const QString propria = u.cartella.filePath("mie");
  QDir().mkpath(propria);
  u.aggiungi("anna", "a", attesa("anna", "000000000000000"), propria + "/");
  Login login(u.c.contesto());
  ASSERT_EQ(login.accedi("anna", "a"), EsitoAccesso::ammesso);
  EXPECT_EQ(u.c.sessione.cartellaExportUtente, propria + "/");
  EXPECT_TRUE(QDir(propria).isEmpty()) << "the test file is deleted";

  const qint64 id = u.aggiungi("bruno", "b", attesa("bruno", "000000000000000"), u.cartella.filePath("manca"));
  ASSERT_EQ(Login(u.c.contesto()).accedi("bruno", "b"), EsitoAccesso::ammesso);
  EXPECT_EQ(u.ultimoMessaggio(), "Non è stato possibile accedere alla cartella personale " + u.cartella.filePath("manca") +
                                     "\nVerrà ripristinata la cartella di default " + u.c.sessione.cartellaExport);
  EXPECT_EQ(u.c.sessione.cartellaExportUtente, u.c.sessione.cartellaExport);
  EXPECT_EQ(u.righe("select opz_exportdir from utenti where id = " + QString::number(id)), u.c.sessione.cartellaExport);
}

TEST(Utenti, NuovoUtenteControllaNellOrdine) {
  Utenze u;
  u.aggiungi("mario", "m", attesa("mario", "000000000000000"));
  Utenti utenti(u.c.contesto());
  const struct {
    const char* nome;
    const char* p1;
    const char* p2;
    bool si;
    const char* messaggio;
    bool domanda;
  } casi[] = {
      {"admin", "a", "a", true, "Non è possibile creare un altro utente ADMIN!", false},
      {"ADMIN", "a", "b", true, "Non è possibile creare un altro utente ADMIN!", false},
      {"lucia", "a", "b", false, "Confermi la creazione dell'utente?", true},
      {"lucia", "a", "b", true, "Le password non coincidono!", true},
      {"mario", "a", "a", true, "E' già presente un utente con questo nome!", true},
  };
  for (const auto& caso : casi) {
    u.c.interazione.voci.clear();
    u.c.interazione.risposte = {caso.si};
    EXPECT_FALSE(utenti.aggiungi(caso.nome, caso.p1, caso.p2)) << caso.nome;
    ASSERT_FALSE(u.c.interazione.voci.isEmpty());
    EXPECT_EQ(u.c.interazione.voci.first().domanda, caso.domanda) << caso.nome;
    EXPECT_EQ(u.ultimoMessaggio(), QString::fromUtf8(caso.messaggio)) << caso.nome;
  }
  EXPECT_EQ(u.righe("select count(*) from utenti"), "1");
  u.c.interazione.risposte = {true};
  const auto id = utenti.aggiungi("lucia", "pw", "pw");
  ASSERT_TRUE(id);
  EXPECT_EQ(u.righe("select pwd || '|' || funzioni from utenti where id = " + QString::number(*id)),
            md5("pw") + "|" + attesa("lucia", "000000000000000"));
  EXPECT_TRUE(u.log().endsWith("Utenti|+|Inserito nuovo utente lucia|0"));
}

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
  EXPECT_TRUE(u.c.impostazioni.loginRichiesto);
  EXPECT_EQ(u.righe("select valore from setup where chiave = 'OPZ_LOGIN'"), marcatoreLoginAttivo);
  EXPECT_EQ(u.righe("select utente || '|' || pwd || '|' || funzioni from utenti"),
            "Admin|" + md5("iniziale") + "|" + attesa("Admin", "111111111111111"));
  bool detta = false;
  for (const auto& v : u.c.interazione.voci) detta = detta || v.testo.contains("Password: iniziale");
  EXPECT_TRUE(detta);
  EXPECT_EQ(u.ultimoMessaggio(), "Le modifiche saranno attive al prossimo avvio di Brivanto.");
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
  EXPECT_FALSE(u.c.impostazioni.loginRichiesto);
}

TEST(Utenti, CambioPassword) {
  Utenze u;
  const qint64 mario = u.aggiungi("mario", "vecchia", attesa("mario", "000000000000000"));
  const qint64 anna = u.aggiungi("anna", "sua", attesa("anna", "000000000000000"));
  u.c.sessione.idUtenteCorrente = int(mario);
  const Contesto c = u.c.contesto();
  EXPECT_EQ(cambiaPassword(c, mario, "mario", "errata", "n", "n"), EsitoPassword::attualeErrata);
  EXPECT_EQ(u.ultimoMessaggio(), "La password attuale non è corretta!");
  EXPECT_EQ(cambiaPassword(c, mario, "mario", "vecchia", "n", "N"), EsitoPassword::diverse);
  EXPECT_EQ(u.ultimoMessaggio(), "Le password indicate non corrispondono tra loro!");
  EXPECT_EQ(u.righe("select pwd from utenti where id = " + QString::number(mario)), md5("vecchia"));
  EXPECT_EQ(cambiaPassword(c, mario, "mario", "vecchia", "nuova", "nuova"), EsitoPassword::cambiata);
  EXPECT_EQ(u.ultimoMessaggio(), "Password modificata!");
  // Another user's password asks for no current one; an empty one is taken.
  EXPECT_EQ(cambiaPassword(c, anna, "anna", "", "", ""), EsitoPassword::cambiata);
  EXPECT_EQ(u.righe("select pwd from utenti order by id"), md5("nuova") + "," + md5(""));
  EXPECT_TRUE(u.log().endsWith("Utenti|!|Modificata password utente anna|" + QString::number(mario)));
  u.c.sessione.idUtenteCorrente = 0;
  EXPECT_EQ(Login(c).accedi("anna", ""), EsitoAccesso::ammesso);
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
  EXPECT_FALSE(utenti.stampaLog(-1, "31/02/2026", "14/12/2026", "", 0, ""));
  EXPECT_EQ(u.ultimoMessaggio(), "La data di inizio non è valida!");
  EXPECT_FALSE(utenti.stampaLog(-1, "01/12/2026", "", "", 0, ""));
  EXPECT_EQ(u.ultimoMessaggio(), "La data di fine non è valida!");

  const auto percorso = utenti.stampaLog(mario, "01/12/2026", "14/12/2026", "[+] Inserimenti", 3, "");
  ASSERT_TRUE(percorso);
  EXPECT_TRUE(percorso->startsWith(u.c.sessione.cartellaLogs + "/logUtente_14dic2026-093000"));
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
