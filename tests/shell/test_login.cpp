// The login at start: the password, the rights string bound to the name,
// the wait after repeated errors and the export folder.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "impostazioni.h"
#include "login.h"
#include "utenze_prova.h"

using namespace brivanto;
using test::attesa;
using test::lunedi;
using test::Utenze;

namespace {

// How a try ended as the tests compare it: "ammesso", or the control the
// refusal puts the focus on.
QString esito(const EsitoAzione<>& e) { return e ? QStringLiteral("ammesso") : e.focus(); }

}  // namespace

TEST(Login, PasswordErrataPoiAmmissione) {
  Utenze u;
  const qint64 id = u.aggiungi("mario", "segreta", attesa("mario", "001001000000000"));
  Login login(u.c.contesto());
  EXPECT_EQ(esito(login.accedi("mario", "sbagliata")), "txtPassword");
  EXPECT_EQ(u.ultimoMessaggio(), "La password indicata non è valida!");
  EXPECT_EQ(u.c.sessione.idUtenteCorrente, 0);
  EXPECT_EQ(u.log(), "Utenti|-|Tentativo di accesso con utente mario errato|1");

  EXPECT_EQ(esito(login.accedi(" mario ", "segreta")), "ammesso");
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
  EXPECT_EQ(esito(login.accedi("anna", "")), "ammesso");
  EXPECT_EQ(u.c.sessione.idUtenteCorrente, seconda);
  EXPECT_EQ(u.c.sessione.funzioniUtente, "010000000000000");
}

TEST(Login, UnaStringaCopiataDaUnAltroUtenteVieneRifiutata) {
  Utenze u;
  u.aggiungi("mario", "m", attesa("mario", "111111111111110"));
  u.aggiungi("luigi", "l", attesa("mario", "111111111111110"));
  Login login(u.c.contesto());
  EXPECT_EQ(esito(login.accedi("luigi", "l")), "cUtenti");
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
  for (int i = 0; i < 4; ++i) EXPECT_EQ(esito(login.accedi("mario", "x")), "txtPassword");
  EXPECT_EQ(login.secondiDiAttesa(), 0);
  EXPECT_EQ(esito(login.accedi("mario", "x")), "txtPassword");
  EXPECT_GT(login.secondiDiAttesa(), 0);
  // Even the right password waits, unread and unlogged.
  EXPECT_EQ(esito(login.accedi("mario", "giusta")), "txtPassword");
  EXPECT_EQ(u.ultimoMessaggio(), "Troppi tentativi non riusciti: attendere qualche secondo prima di riprovare.");
  EXPECT_EQ(u.righe("select count(*) from logOperazioni"), "5");
  u.c.orologio.imposta(lunedi.addSecs(10));
  EXPECT_EQ(esito(login.accedi("mario", "giusta")), "ammesso");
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
  ASSERT_EQ(esito(login.accedi("anna", "a")), "ammesso");
  EXPECT_EQ(u.c.sessione.cartellaExportUtente, propria + "/");
  EXPECT_TRUE(QDir(propria).isEmpty()) << "the test file is deleted";

  const qint64 id = u.aggiungi("bruno", "b", attesa("bruno", "000000000000000"), u.cartella.filePath("manca"));
  ASSERT_EQ(esito(Login(u.c.contesto()).accedi("bruno", "b")), "ammesso");
  EXPECT_EQ(u.ultimoMessaggio(), "Non è stato possibile accedere alla cartella personale " + u.cartella.filePath("manca") +
                                     "\nVerrà ripristinata la cartella di default " + u.c.sessione.cartellaExport);
  EXPECT_EQ(u.c.sessione.cartellaExportUtente, u.c.sessione.cartellaExport);
  EXPECT_EQ(u.righe("select opz_exportdir from utenti where id = " + QString::number(id)), u.c.sessione.cartellaExport);
}
