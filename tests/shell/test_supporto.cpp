// The support request: the HTML mail through the help desk's mailbox (a
// real mail server on 127.0.0.1 with TLS), the SMS alert through a gateway
// of ours, and the dialog that keeps the text when sending fails.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTcpServer>

#include "contesto_di_prova.h"
#include "frm_supporto.h"
#include "impostazioni.h"
#include "server_smtp_prova.h"
#include "servizio_presenze_finto.h"
#include "supporto.h"
#include "momenti_prova.h"

using namespace brivanto;
using Modo = test::ServerSmtpProva::Modo;

namespace {

using test::lunedi;

// Opens the test data at the moment `lunedi` and points the SMS address at the fixture's own
// gateway, so an alert never leaves the machine. The mail settings are not part of it: a test that
// sends must call helpDesk() with a running server first.
struct Assistenza : test::DatiAperti {
  Assistenza() : test::DatiAperti(lunedi) {
    c.impostazioni.opzCliente = "BRV042";
    // The gateway is declared last in the struct but is already built here, since members are
    // constructed before the constructor's body runs.
    c.impostazioni.opzUrlSMS = gateway.base();
  }
  // The help desk's mailbox on the test's server, TLS from the first byte.
  void helpDesk(const test::ServerSmtpProva& server) {
    Impostazioni& i = c.impostazioni;
    i.opzHdServer = "127.0.0.1";
    i.opzHdPorta = server.porta();
    i.opzHdSSL = 1;
    i.opzHdUtente = "helpdesk";
    i.opzHdPassword = "hd-segreta";
    i.opzHdMittente = "helpdesk@brivanto.test";
    i.opzHdRisposta = "risposte@brivanto.test";
    i.opzHdEmail = "assistenza@brivanto.test";
    c.posta.fidati(server.certificato());
  }
  // An empty list gives a null string, so a test that expected a message fails on the comparison
  // instead of calling last() on an empty list.
  QString ultimoMessaggio() const { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
  // Joins the three columns with '|' in order of id, so that an entry can be compared as one
  // string, such as "Opzioni|N|Richiesta assistenza tecnica OK".
  QString log() {
    return righe("select sezione || '|' || tipoOperazione || '|' || descrizione from logOperazioni order by id");
  }

  test::ServizioPresenzeFinto gateway;
};

// The text carries what each channel must protect: '<', '>' and '&' for the HTML mail, and those
// plus the spaces and the newline for the query of the SMS address.
const RichiestaAssistenza richiesta{"Il programma dice <errore> & si chiude\nda ieri è lento", "Mario Rossi",
                                    "333 1234567"};

}  // namespace

TEST(Supporto, LaRichiestaArrivaAllHelpDeskConIlTestoProtetto) {
  Assistenza a;
  // The user and password must be the same as the ones helpDesk() writes in the settings.
  test::ServerSmtpProva server(Modo::ssl, "helpdesk", "hd-segreta");
  ASSERT_GT(server.porta(), 0);
  a.helpDesk(server);
  QSqlQuery q(a.c.db.connessione());
  // The '<', '&' and '>' in the company name check that data read from the database is escaped
  // too, not just what the user typed.
  ASSERT_TRUE(
      q.exec("insert into centriSportivi (NomeCentro, Sigla, ragionesociale, IDcomune, deleted) values "
             "('Polisportiva Nord', 'NORD', 'Nord <A&B> ASD', (select id from cities where nome = 'Milano'), 0)"));
  // The newest centre, deleted, still names the organisation.
  ASSERT_TRUE(
      q.exec("insert into centriSportivi (NomeCentro, Sigla, ragionesociale, IDcomune, deleted) values "
             "('Vecchio Centro', 'VEC', 'Vecchia ASD', (select id from cities where nome = 'Roma'), 1)"));
  Supporto supporto(a.c.contesto());
  QList<bool> attese;
  ASSERT_TRUE(supporto.invia(richiesta, "Brivanto - Utente: segreteria", [&](bool s) { attese << s; }));
  // The callback runs twice: true when the sending begins, false when it is over.
  EXPECT_EQ(attese, (QList<bool>{true, false}));

  const auto lettere = server.lettere();
  ASSERT_EQ(lettere.size(), 1);
  const auto& l = lettere.first();
  EXPECT_TRUE(l.tls);
  EXPECT_EQ(l.intestazioni.value("Subject"), "*** HELPDESK *** BRV042 Vecchia ASD - Roma");
  EXPECT_EQ(l.intestazioni.value("From"), "helpdesk@brivanto.test");
  EXPECT_EQ(l.intestazioni.value("To"), "assistenza@brivanto.test");
  EXPECT_EQ(l.intestazioni.value("Reply-To"), "risposte@brivanto.test");
  EXPECT_EQ(l.intestazioni.value("MIME-Version"), "1.0");
  EXPECT_EQ(l.tipo, "text/html");
  // Mail lines end in CR LF, while the expected texts below hold a bare newline.
  const QString corpo = QString(l.corpo).remove('\r');
  // The centres come newest first, the deleted one included. The values are escaped, the tags
  // around them are not.
  EXPECT_TRUE(
      corpo.startsWith("<b>Brivanto - Utente: segreteria - Postazione: PC</b><br><br>"
                       "<b>Nome del centro:</b><br>Vecchio Centro<br><b>Ragione sociale</b>:<br>Vecchia ASD"
                       "<br><b>Città:</b><br>Roma<br><br><b>Nome del centro:</b><br>Polisportiva Nord"
                       "<br><b>Ragione sociale</b>:<br>Nord &lt;A&amp;B&gt; ASD<br><b>Città:</b><br>Milano"))
      << corpo.toStdString();
  // The newline typed by the user stays a newline: it does not become a <br>.
  EXPECT_TRUE(
      corpo.endsWith("<b>Descrizione della richiesta:</b><br>Il programma dice &lt;errore&gt; &amp; si "
                     "chiude\nda ieri è lento<br><b>Persona di riferimento:</b><br>Mario Rossi<br>"
                     "<b>Recapito telefonico:</b><br>333 1234567"))
      << corpo.toStdString();

  ASSERT_EQ(a.gateway.richieste.size(), 1);
  const auto& sms = a.gateway.richieste.first();
  EXPECT_EQ(sms.percorso, "/sendSMS/sms.php");
  // Looks at the query still encoded: a bare '&' would end the `messaggio` parameter there and cut
  // the text short.
  for (const char* codificato : {"%3Cerrore%3E", "%26", "%0A", "%20"})
    EXPECT_TRUE(sms.query.contains(codificato)) << codificato << " in " << sms.query.toStdString();
  // Decoded, the SMS is plain text with '<', '>' and '&' as typed: the HTML escaping belongs to
  // the mail alone.
  EXPECT_EQ(sms.valori.queryItemValue("messaggio", QUrl::FullyDecoded),
            "*** HELPDESK *** BRV042 Vecchia ASD - Roma - Il programma dice <errore> & si chiude\nda ieri è lento - "
            "Mario Rossi 333 1234567");

  EXPECT_EQ(a.log(), "Opzioni|N|Richiesta assistenza tecnica OK");
  EXPECT_EQ(a.ultimoMessaggio(), "Richiesta inviata correttamente! Sarete ricontattati nel più breve tempo possibile.");
  EXPECT_EQ(a.c.interazione.voci.last().titolo, "Richiesta assistenza");
}

TEST(Supporto, ControlliPrimaDellInvioERichiestaSenzaCentri) {
  Assistenza a;
  Supporto supporto(a.c.contesto());
  // Each row spoils one field and leaves the others valid. Blanks and newlines alone count as
  // empty, as the first two rows show.
  const struct {
    RichiestaAssistenza r;
    const char* messaggio;
    const char* campo;
  } rifiuti[] = {
      {{" \n", "Mario", "333"},
       "Per poter inviare una richiesta di assistenza è necessario indicare una descrizione del problema",
       "tDescrHelp"},
      {{"Errore", " ", "333"}, "Specificare il nome della persona da ricontattare", "txtRefContatto"},
      {{"Errore", "Mario", ""},
       "Specificare un recapito telefonico o una email per essere ricontattati",
       "txtTelContatto"},
  };
  for (const auto& r : rifiuti) {
    EXPECT_FALSE(supporto.pronta(r.r));
    EXPECT_EQ(a.ultimoMessaggio(), QString::fromUtf8(r.messaggio));
    // The names are those of the dialog's widgets, the same ones the dialog's test looks up with
    // findChild.
    EXPECT_EQ(supporto.campoDaCorreggere, r.campo);
  }
  // One answer for each call of pronta() below: the first declines the question about the
  // connection, the second accepts it.
  a.c.interazione.risposte = {false, true};
  EXPECT_FALSE(supporto.pronta(richiesta));
  EXPECT_TRUE(a.c.interazione.voci.last().domanda);
  EXPECT_EQ(a.ultimoMessaggio(),
            "Prima di inviare la richiesta accertarsi che il collegamento ad internet sia "
            "attivo. Vuoi procedere con l'invio? ");
  EXPECT_TRUE(supporto.pronta(richiesta));

  const TestiAssistenza t = testiAssistenza(richiesta, {}, "BRV042", "Brivanto", "PC");
  EXPECT_EQ(t.oggetto, "*** HELPDESK *** BRV042");
  EXPECT_FALSE(t.corpo.contains("Nome del centro"));
  // With no centre the name between the code and the dash is empty, which leaves two spaces after
  // BRV042.
  EXPECT_TRUE(t.sms.startsWith("*** HELPDESK *** BRV042  - Il programma"));
}

// Sending fails: the dialog stays open with what was typed; once the help
// desk answers it closes, emptied.
TEST(Supporto, IlDialogoTieneIlTestoSeLInvioFallisce) {
  Assistenza a;
  test::ServerSmtpProva server(Modo::ssl, "helpdesk", "hd-segreta");
  ASSERT_GT(server.porta(), 0);
  a.helpDesk(server);
  QTcpServer chiuso;
  // Port 0 lets the system pick a free one. The number must be read before close(), because a
  // server that is not listening reports 0; once closed, nothing answers there and the connection
  // fails.
  chiuso.listen(QHostAddress::LocalHost, 0);
  a.c.impostazioni.opzHdPorta = chiuso.serverPort();
  chiuso.close();

  frmSupporto dialogo(a.c.contesto(), "Brivanto");
  dialogo.findChild<QAbstractButton*>("cmdMessaggio")->click();
  auto* descrizione = dialogo.findChild<QPlainTextEdit*>("tDescrHelp");
  // 311 characters go in: "l'archivio " is 11 of them, so the limit of 250 leaves room for 239 of
  // the 300 x.
  descrizione->setPlainText("l'archivio " + QString(300, u'x'));
  EXPECT_EQ(descrizione->toPlainText(), "l`archivio " + QString(239, u'x')) << "250 characters, apostrophe as backtick";
  dialogo.findChild<QLineEdit*>("txtRefContatto")->setText("Mario Rossi");
  dialogo.findChild<QLineEdit*>("txtTelContatto")->setText("333 1234567");
  a.c.interazione.risposte = {true};
  dialogo.findChild<QAbstractButton*>("cmdInvia")->click();
  EXPECT_EQ(a.ultimoMessaggio(),
            "Non è stato possibile inoltrare la richiesta di assistenza. Verificare la connessione "
            "internet e le impostazioni del firewall/antivirus!");
  EXPECT_EQ(a.c.interazione.voci.last().icona, Icona::errore);
  EXPECT_NE(dialogo.result(), QDialog::Accepted);
  // The form must take input again after the failure, or the user could not retry with the text it
  // kept.
  EXPECT_TRUE(dialogo.isEnabled());
  EXPECT_EQ(descrizione->toPlainText().size(), 250);
  EXPECT_EQ(a.log(), "Opzioni|N|Richiesta assistenza tecnica KO");

  // The dialog is already open, so this also checks that the port is read at each sending and not
  // once when the dialog is built.
  a.c.impostazioni.opzHdPorta = server.porta();
  // The first click used up its answer, and the second asks about the connection again.
  a.c.interazione.risposte = {true};
  dialogo.findChild<QAbstractButton*>("cmdInvia")->click();
  EXPECT_EQ(dialogo.result(), QDialog::Accepted);
  EXPECT_TRUE(descrizione->toPlainText().isEmpty());
  // One letter in all: the failed attempt is not delivered later beside the successful one.
  EXPECT_EQ(server.lettere().size(), 1);
  EXPECT_TRUE(a.c.posta.rifiutati.isEmpty());
}
