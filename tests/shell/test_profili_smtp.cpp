// The outgoing-mail profiles: the test message through a real mail server
// on 127.0.0.1 (plain, STARTTLS, TLS from the first byte), its failures,
// and saving only what was tested.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTimer>

#include "contesto_di_prova.h"
#include "impostazioni.h"
#include "permessi.h"
#include "posta_curl.h"
#include "profili_smtp.h"
#include "server_smtp_prova.h"
#include "momenti_prova.h"

using namespace brivanto;
using Modo = test::ServerSmtpProva::Modo;

namespace {

using test::lunedi;
// The apostrophe is deliberate: descriptions have theirs replaced on saving, while the password
// must come back from the database unchanged.
const QString password = QStringLiteral("s3gr'eta");

// Test data with tracing switched on and a logs folder inside the test's own directory, so that
// scritto() has trace files to search for the password.
struct Posta : test::DatiAperti {
  Posta() : test::DatiAperti(lunedi) {
    c.sessione.debugAttivo = true;
    c.sessione.cartellaLogs = cartella.filePath("logs");
    QDir().mkpath(c.sessione.cartellaLogs);
  }
  // The latest message shown, or an empty string when there is none, as last() must not be called
  // on an empty list.
  QString ultimoMessaggio() const { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
  QString log() {
    return righe("select sezione || '|' || tipoOperazione || '|' || descrizione from logOperazioni order by id");
  }
  // Everything the program wrote down: trace files, operation log, messages.
  QString scritto() {
    QString tutto = log();
    for (const QString& f : QDir(c.sessione.cartellaLogs).entryList(QDir::Files)) {
      QFile file(QDir(c.sessione.cartellaLogs).filePath(f));
      if (file.open(QIODevice::ReadOnly)) tutto += QString::fromUtf8(file.readAll());
    }
    for (const auto& v : c.interazione.voci) tutto += v.testo;
    return tutto;
  }
};

// A profile that fits the given test server. Its id of 0 marks it as not yet stored, so saving it
// inserts a row. Without authentication, user and password stay empty.
ProfiloSmtp profiloDi(const test::ServerSmtpProva& server, bool autenticazione, bool ssl) {
  return {0,
          QStringLiteral("Segreteria"),
          QStringLiteral("127.0.0.1"),
          QString::number(server.porta()),
          QStringLiteral("segreteria@club.it"),
          autenticazione,
          autenticazione ? QStringLiteral("segreteria") : QString(),
          autenticazione ? password : QString(),
          ssl};
}

// Finds a port where nobody answers: the system picks a free one, and the listener closes when the
// function returns. A connection made right afterwards is refused at once instead of waiting for a
// timeout.
int portaChiusa() {
  QTcpServer libero;
  libero.listen(QHostAddress::LocalHost, 0);
  return libero.serverPort();
}

}  // namespace

TEST(ProfiliSmtp, IlTestDiInvioArrivaInChiaroConSTARTTLSEConSSL) {
  // The ssl flag stands only for TLS from the first byte. The STARTTLS case has it false and its
  // letter must still arrive encrypted.
  const struct {
    Modo modo;
    bool autenticazione, ssl;
  } casi[] = {{Modo::semplice, false, false}, {Modo::starttls, true, false}, {Modo::ssl, true, true}};
  for (const auto& caso : casi) {
    Posta p;
    test::ServerSmtpProva server(caso.modo, caso.autenticazione ? QStringLiteral("segreteria") : QString(), password);
    ASSERT_GT(server.porta(), 0);
    // The test server's certificate has to be made known first; otherwise the send ends with the
    // certificate error checked in the next test.
    if (caso.modo != Modo::semplice) p.c.posta.fidati(server.certificato());
    ProfiliSmtp profili(p.c.contesto());
    // Collects the calls of the waiting callback: exactly one true when the send begins and one
    // false when it is over.
    QList<bool> attese;
    ASSERT_TRUE(profili.prova(profiloDi(server, caso.autenticazione, caso.ssl), [&](bool a) { attese << a; }))
        << p.scritto().toStdString();
    EXPECT_TRUE(profili.testato());
    EXPECT_EQ(attese, (QList<bool>{true, false}));
    const auto lettere = server.lettere();
    ASSERT_EQ(lettere.size(), 1);
    const auto& l = lettere.first();
    EXPECT_EQ(l.tls, caso.modo != Modo::semplice);
    EXPECT_EQ(l.intestazioni.value("Subject"), "[BRIVANTO] Email di test");
    // The test letter goes from the sender to the sender, so no other address is needed to try a
    // profile.
    EXPECT_EQ(l.intestazioni.value("From"), "segreteria@club.it");
    EXPECT_EQ(l.intestazioni.value("To"), "segreteria@club.it");
    EXPECT_EQ(l.destinatari, QStringList{"segreteria@club.it"});
    EXPECT_EQ(l.tipo, "text/plain");
    // Carriage returns and outer blanks come from the transport of the mail, so they are removed
    // before the text is compared.
    EXPECT_EQ(QString(l.corpo).remove('\r').trimmed(),
              "Questa è una prova di invio per verificare che la configurazione sia corretta.\n\n"
              "Se è stata ricevuta questa email vuol dire che i parametri indicati sono esatti!\n\nBrivanto");
    ASSERT_EQ(p.c.interazione.voci.size(), 1);
    EXPECT_EQ(p.ultimoMessaggio(),
              "I parametri inseriti sono corretti. Dovrebbe essere arrivata un'email di conferma "
              "all'indirizzo segreteria@club.it!");
    EXPECT_EQ(p.c.interazione.voci.last().titolo, "Configurazione SMTP Server");
  }
}

TEST(ProfiliSmtp, CampiMancantiEInviiFallitiNonSegnanoIlTest) {
  Posta p;
  test::ServerSmtpProva server(Modo::starttls, "segreteria", password);
  ASSERT_GT(server.porta(), 0);
  ProfiliSmtp profili(p.c.contesto());
  // The starting point for both tables below. Each case alters a copy of it, so that a failure has
  // a single cause.
  const ProfiloSmtp buono = profiloDi(server, true, false);
  const struct {
    const char* caso;
    std::function<void(ProfiloSmtp&)> cambia;
    const char* messaggio;
    const char* campo;
  } rifiuti[] = {
      {"server", [](ProfiloSmtp& x) { x.server = " "; }, "Specificare il Server SMTP!", "tSMTP"},
      {"mittente", [](ProfiloSmtp& x) { x.mittente.clear(); }, "Specificare l'indirizzo email del mittente!",
       "tMittente"},
      {"utente", [](ProfiloSmtp& x) { x.utente.clear(); }, "Specificare utente e password!", "tUtente"},
      {"password", [](ProfiloSmtp& x) { x.password.clear(); }, "Specificare utente e password!", "tUtente"},
  };
  // These profiles are refused before a send is tried. A server name of one blank counts as
  // missing. A missing user and a missing password give the same message and both point to
  // tUtente. campoDaCorreggere names the field to correct.
  for (const auto& r : rifiuti) {
    ProfiloSmtp x = buono;
    r.cambia(x);
    EXPECT_FALSE(profili.prova(x)) << r.caso;
    EXPECT_EQ(p.ultimoMessaggio(), QString::fromUtf8(r.messaggio)) << r.caso;
    EXPECT_EQ(profili.campoDaCorreggere, r.campo) << r.caso;
  }

  // The reason in Italian, with the server's own reply where it gave one.
  test::ServerSmtpProva rifiuta(Modo::rifiuto);
  ASSERT_GT(rifiuta.porta(), 0);
  test::ServerSmtpProva nessunaCasella(Modo::rifiutoDestinatario);
  ASSERT_GT(nessunaCasella.porta(), 0);
  // Each case changes the profile, the trust in the certificate, or the server itself. Two entries
  // replace the whole profile, because they talk to servers that refuse the message or the
  // recipient.
  const struct {
    const char* caso;
    std::function<void(ProfiloSmtp&)> cambia;
    bool fidato;
    const char* motivo;
  } falliti[] = {
      {"porta sbagliata", [](ProfiloSmtp& x) { x.porta = QString::number(portaChiusa()); }, true,
       "Impossibile collegarsi al server SMTP: verificare il server, la porta e la connessione a internet"},
      {"password errata", [](ProfiloSmtp& x) { x.password = "errata"; }, true,
       "Utente o password non accettati dal server SMTP (risposta del server: 535 5.7.8 Authentication "
       "credentials invalid)"},
      {"certificato sconosciuto", [](ProfiloSmtp&) {}, false,
       "Il certificato del server SMTP non è valido o non è di un'autorità riconosciuta"},
      {"messaggio rifiutato",
       [&rifiuta](ProfiloSmtp& x) {
         x = profiloDi(rifiuta, false, false);
       },
       true, "Il server SMTP ha rifiutato l'invio (risposta del server: 500 5.7.1 Message refused by the test server)"},
      {"destinatario rifiutato",
       [&nessunaCasella](ProfiloSmtp& x) {
         x = profiloDi(nessunaCasella, false, false);
       },
       true,
       "Il server SMTP ha rifiutato l'invio (risposta del server: 550 5.1.1 <segreteria@club.it>: casella "
       "inesistente)"},
  };
  for (const auto& f : falliti) {
    // An empty certificate takes back the trust given in an earlier round, which is what makes the
    // unknown-certificate case fail.
    p.c.posta.fidati(f.fidato ? server.certificato() : QString());
    p.c.interazione.voci.clear();
    ProfiloSmtp x = buono;
    f.cambia(x);
    EXPECT_FALSE(profili.prova(x)) << f.caso;
    EXPECT_FALSE(profili.testato()) << f.caso;
    // A failed send gives two messages in a fixed order: first the reason, then the general
    // invitation to check the parameters.
    ASSERT_EQ(p.c.interazione.voci.size(), 2) << f.caso;
    EXPECT_EQ(p.c.interazione.voci[0].testo, "Errore nell'invio dell'email:\r\n" + QString::fromUtf8(f.motivo)) << f.caso;
    EXPECT_EQ(p.ultimoMessaggio(), "I parametri indicati non sono corretti. Si prega di verificarli e riprovare!");
    EXPECT_EQ(p.c.interazione.voci.last().titolo, "Attenzione!");
  }
  // None of the three servers may have kept a letter, so a reported failure is never a message
  // that was delivered after all.
  EXPECT_TRUE(rifiuta.lettere().isEmpty());
  EXPECT_TRUE(nessunaCasella.lettere().isEmpty());
  EXPECT_TRUE(server.lettere().isEmpty());
  // The search uses only the beginning of the password, before the apostrophe, so a copy with the
  // apostrophe replaced would be found too.
  EXPECT_FALSE(p.scritto().contains("s3gr")) << "the password is never written down";
}

TEST(ProfiliSmtp, SiSalvaSoloCioCheIlTestHaProvato) {
  Posta p;
  test::ServerSmtpProva server(Modo::starttls, "segreteria", password);
  ASSERT_GT(server.porta(), 0);
  p.c.posta.fidati(server.certificato());
  ProfiliSmtp profili(p.c.contesto());
  ProfiloSmtp x = profiloDi(server, true, false);
  const QString senzaTest = "Prima di poter salvare il profilo è necessario effettuare un test di invio!";
  // Nothing has been tested yet, so the save is refused although the profile itself is good.
  EXPECT_FALSE(profili.salva(x));
  EXPECT_EQ(p.ultimoMessaggio(), senzaTest);
  ASSERT_TRUE(profili.prova(x));
  ProfiloSmtp cambiato = x;
  // The test covers the values it was run with: a different port needs a test of its own, even
  // though testing took place just before.
  cambiato.porta = "587";
  EXPECT_FALSE(profili.salva(cambiato)) << "changed after the test";
  EXPECT_EQ(p.ultimoMessaggio(), senzaTest);
  // Tells the object that a field was touched. This cancels the test, so the very values that
  // passed are now refused as well.
  profili.modificato();
  EXPECT_FALSE(profili.salva(x)) << "a field changed and changed back";

  const struct {
    std::function<void(ProfiloSmtp&)> cambia;
    const char* messaggio;
    const char* campo;
  } rifiuti[] = {
      {[](ProfiloSmtp& x) { x.descrizione = " "; }, "Specificare un nome al profilo SMTP", "cNomeProfiloSMTP"},
      {[](ProfiloSmtp& x) { x.mittente = "segreteria@club"; }, "L'indirizzo email del mittente non è valido!",
       "tMittente"},
  };
  // A successful test is not enough. The test does not look at the description or at the form of
  // the sender's address, and the local server accepts segreteria@club, so these two checks belong
  // to the save.
  for (const auto& r : rifiuti) {
    ProfiloSmtp y = x;
    r.cambia(y);
    ASSERT_TRUE(profili.prova(y));
    EXPECT_FALSE(profili.salva(y));
    EXPECT_EQ(p.ultimoMessaggio(), QString::fromUtf8(r.messaggio));
    EXPECT_EQ(profili.campoDaCorreggere, r.campo);
  }
  // After the refusals above the table must still be empty; the insert checked next is therefore
  // the first.
  EXPECT_EQ(p.righe("select count(*) from SMTPserver"), "0");

  // Blanks around the name are to be trimmed and the apostrophe stored as a backtick.
  x.descrizione = " Segreteria d'ufficio ";
  ASSERT_TRUE(profili.prova(x));
  const auto id = profili.salva(x);
  ASSERT_TRUE(id);
  EXPECT_EQ(p.ultimoMessaggio(), "Inserimento effettuato!") << "a new profile is told as created";
  // Saving uses up the test: a further save needs a new one.
  EXPECT_FALSE(profili.testato());
  EXPECT_EQ(p.righe("select descrizione || '|' || ServerSMTP || '|' || SMTPport || '|' || mittente || '|' || "
                    "autenticazione || '|' || utente || '|' || pwd || '|' || SMTPssl || '|' || dataINS || '|' || "
                    "deleted from SMTPserver"),
            QString("Segreteria d`ufficio|127.0.0.1|%1|segreteria@club.it|1|segreteria|%2|0|2026-12-14 09:30:00|0")
                .arg(server.porta())
                .arg(password));
  // The log names the profile and its id but none of its connection data.
  EXPECT_EQ(p.log(), QString("Opzioni|+|Inserito nuovo profilo SMTP Segreteria d`ufficio [id: %1]").arg(*id));

  // Read back, tested and saved again: an update of the same row.
  auto letto = leggiProfiloSmtp(p.c.db, *id);
  ASSERT_TRUE(letto);
  EXPECT_EQ(letto->password, password);
  // A changed sender has to be tested again before the update is accepted.
  letto->mittente = "ufficio@club.it";
  ASSERT_TRUE(profili.prova(*letto));
  // The same id comes back, which shows that the row was updated and not inserted a second time.
  ASSERT_EQ(profili.salva(*letto), id);
  EXPECT_EQ(p.ultimoMessaggio(), "Modifiche effettuate!");
  EXPECT_EQ(p.righe("select mittente || '|' || dataMOD from SMTPserver"), "ufficio@club.it|2026-12-14 09:30:00");
  // Only the end is compared, because the entry of the first insert stands before it in the log.
  EXPECT_TRUE(p.log().endsWith(QString("Opzioni|!|Modificato profilo SMTP Segreteria d`ufficio [id: %1]").arg(*id)));

  // Two profiles may share a name; the list ends with the new-profile entry.
  ProfiloSmtp secondo = x;
  // Written with the backtick already in place, so that the stored name equals that of the first
  // profile and only the id tells the two apart.
  secondo.descrizione = "Segreteria d`ufficio";
  ASSERT_TRUE(profili.prova(secondo));
  const auto idSecondo = profili.salva(secondo);
  ASSERT_TRUE(idSecondo);
  EXPECT_EQ(profili.elenco().voci, (QList<VoceElenco>{{"Segreteria d`ufficio", int(*id)},
                                                      {"Segreteria d`ufficio", int(*idSecondo)},
                                                      {"<<nuovo profilo>>", 0}}));

  // The scripted answer is no, so the deletion is given up. The question must also have been asked
  // with noPredefinito set.
  p.c.interazione.risposte = {false};
  EXPECT_FALSE(profili.elimina(*id));
  EXPECT_TRUE(p.c.interazione.voci.last().noPredefinito);
  p.c.interazione.risposte = {true};
  ASSERT_TRUE(profili.elimina(*id));
  EXPECT_EQ(p.ultimoMessaggio(), "Il profilo è stato eliminato!");
  // Deleting marks the row and dates it; the row itself stays in the table.
  EXPECT_EQ(p.righe("select deleted || '|' || dataDEL from SMTPserver where id = " + QString::number(*id)),
            "1|2026-12-14 09:30:00");
  // What remains is the second profile and the closing entry for a new one.
  EXPECT_EQ(profili.elenco().voci.size(), 2);
  EXPECT_FALSE(p.scritto().contains("s3gr"));
}

TEST(ProfiliSmtp, SenzaIlDirittoDelleOpzioniNonSiSalvaNeSiElimina) {
  Posta p;
  p.c.impostazioni.loginRichiesto = true;
  // With login required, the digits of this string decide what the user may do. The ninth of the
  // fifteen is 0 and the others are 1, so the refusals below come from that one right.
  p.c.sessione.funzioniUtente = "111111110111111";
  test::ServerSmtpProva server;
  ProfiliSmtp profili(p.c.contesto());
  const ProfiloSmtp x = profiloDi(server, false, false);
  // The test succeeds first, so the refused save that follows cannot be due to a missing test.
  ASSERT_TRUE(profili.prova(x)) << "anyone may test";
  EXPECT_FALSE(profili.salva(x));
  EXPECT_EQ(p.ultimoMessaggio(), testoNonAutorizzatoModifiche);
  // There is no profile 1 in the table, yet the answer is about the missing right: the right is
  // checked before the row.
  EXPECT_FALSE(profili.elimina(1));
  EXPECT_EQ(p.ultimoMessaggio(), testoNonAutorizzatoModifiche);
  EXPECT_EQ(p.righe("select count(*) from SMTPserver"), "0");
}

// A server that never speaks: the send gives up after its second, as its
// own clock counts it (its reason says so), and the windows go on painting
// meanwhile. A timer of 50 ms beats fewer times on a busy machine, never
// more: 200 beats would be a wait of some ten seconds.
TEST(PostaCurl, UnServerMutoScadeNelTempoDato) {
  // It listens, so the connection is made, but nothing here ever sends the greeting an SMTP client
  // waits for. The send can end only by its time limit.
  QTcpServer muto;
  ASSERT_TRUE(muto.listen(QHostAddress::LocalHost, 0));
  int giri = 0;
  QTimer battito;
  QObject::connect(&battito, &QTimer::timeout, [&giri] { ++giri; });
  // The timer can fire only while the event loop runs, so its beats show that invia() keeps the
  // loop turning. One second at 50 ms gives about 20 beats on an idle machine, well inside the
  // limits of 2 and 200 checked below.
  battito.start(50);
  // The 1 that closes the server settings is the time limit in seconds; user and password are left
  // empty.
  const EsitoSemplice esito = PostaCurl().invia({"127.0.0.1", muto.serverPort(), false, false, {}, {}, 1},
                                                {"a@club.it", {"a@club.it"}, {}, "Prova", "Testo", false});
  EXPECT_FALSE(esito);
  EXPECT_EQ(esito.motivo(), "Il server SMTP non ha risposto in tempo");
  EXPECT_GE(giri, 2) << "the event loop ran while the send waited";
  EXPECT_LT(giri, 200) << "the send waited far longer than its second";
}
