/*
 * Drives PresenzeWEB over HTTP, through the curl client, against a fake service that keeps the
 * requests it receives and can be told to fail in a chosen way. A test sets the fake's fault,
 * records or replies, makes the call, then checks the value returned, the latest request and the
 * messages gathered in interazione. Two outcomes are kept apart throughout: a failure told to the
 * user, and one that only comes back to the caller as a result. The fake and the recorder keep
 * their state between calls, so the order of calls within a test matters.
 */
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "cliente_http_curl.h"
#include "presenze_web.h"
#include "registri.h"
#include "servizio_presenze_finto.h"

using namespace brivanto;
using Guasto = test::ServizioPresenzeFinto::Guasto;

namespace {

// The busy text shared by most of the operations; deleting a contract and changing a tax code have
// their own in the expected list further down.
const QString occupato = "In questo momento il server è occupato. Si prega di riprovare più tardi.";

// The framework builds a new fixture for each test, so a fault, a credit or a message left by one
// test does not reach the next.
class PresenzeWeb : public ::testing::Test {
 protected:
  // This and ultimaPagina() look at the newest request only and need at least one to have been
  // made. An operation that sends two requests shows just the second.
  QByteArray ultimaQuery() const { return servizio.richieste.last().query; }
  QString ultimaPagina() const { return servizio.richieste.last().percorso; }
  QStringList messaggi() const {
    QStringList m;
    for (const auto& v : interazione.voci) m << v.testo;
    return m;
  }

  // Members are built in the order they are declared. web must stay last, because its initialiser
  // uses the client, the recorder and the address of a fake service that already exists.
  test::ServizioPresenzeFinto servizio;
  test::RegistroInterazione interazione;
  // The 2 is the wait in seconds; the timeout message checked below names the same number.
  ClienteHttpCurl http{2};
  // The first address is the attendance service's and the second the SMS gateway's. Both point to
  // the same fake here, so gateway calls appear in richieste too. The last two values are sent as
  // "chiave" and "codlicenza".
  PresenzeWEB web{http, interazione, {servizio.base(), servizio.base(), "kiave", "CLUB01"}};
};

}  // namespace

TEST_F(PresenzeWeb, OgniOperazioneChiedeLaSuaPaginaConLeChiaviInOrdine) {
  struct Caso {
    std::function<void()> chiamata;
    const char* pagina;
    // Compared as the raw query string, so the order of the parameters and their percent-encoding
    // are part of what is checked.
    const char* query;
  };
  // Some rows show values changed on the way: "[] Istruttore" is sent without its brackets, "+39
  // 333" loses the prefix and keeps the blank as "%20333", " rssmra80 " is trimmed and put in
  // capitals, and month 3 becomes "03". The second insCentroWEB row, with true and 77, adds
  // "operazione=M" and "idpresenza=77". The free SMS message carries neither key nor licence.
  const Caso casi[] = {
      {[&] { web.insCentroWEB("Piscina", "01234567890", 3, false, 0, 0); }, "/insCentro.php",
       "chiave=kiave&nome=Piscina&codfiscale=01234567890&idcentro=3&stato=A&codlicenza=CLUB01&iddirettore=0"},
      {[&] { web.insCentroWEB("Piscina", "0123", 3, true, 77, 9); }, "/insCentro.php",
       "chiave=kiave&nome=Piscina&codfiscale=0123&idcentro=3&stato=A&codlicenza=CLUB01&iddirettore=9&operazione=M&"
       "idpresenza=77"},
      {[&] { web.insUtenteWEB("Mario", "Rossi", "RSSMRA", "m@r.it", "+39 333"); }, "/insUtente.php",
       "chiave=kiave&nome=Mario&cognome=Rossi&codfiscale=RSSMRA&email=m%40r.it&cellulare=%20333&codlicenza=CLUB01"},
      {[&] { web.insContrattoWEB(1, 2, "[] Istruttore", "Nuoto", "Sede", "2026-01-01", "2026-12-31", "hh", 0, 55); },
       "/insContratto.php",
       "chiave=kiave&idcentro=1&idcoll=2&qualifica=Istruttore&settore=Nuoto&centrocosto=Sede&inizio=2026-01-01&"
       "fine=2026-12-31&unita=hh&idcollresp=0&idqualcontr=55&codlicenza=CLUB01"},
      {[&] { web.setContrattoWEB(8, "A", "N"); }, "/setContratto.php",
       "chiave=kiave&id=8&stato=A&deleted=N&codlicenza=CLUB01"},
      {[&] { web.eliminaContrattoWEB(8); }, "/setContratto.php",
       "chiave=kiave&codlicenza=CLUB01&id=8&stato=D&deleted=S"},
      {[&] { web.setDateContrattoWEB(8, "2026-01-01", "2026-06-30", "gg"); }, "/setDateContratto.php",
       "chiave=kiave&codlicenza=CLUB01&id=8&inizio=2026-01-01&fine=2026-06-30&unita=gg"},
      {[&] { web.checkContrattoWEB(-4); }, "/checkContratto.php", "chiave=kiave&id=-4&codlicenza=CLUB01"},
      {[&] { web.cambiaCodFiscaleWEB(5, " rssmra80 "); }, "/changeCF.php", "chiave=kiave&id=5&codfiscale=RSSMRA80"},
      {[&] { web.inviaEmailCredenziali(5); }, "/sendEMAIL_Credenziali.php", "chiave=kiave&codlicenza=CLUB01&idutente=5"},
      {[&] { web.scaricaPresenzeWEB(8, 2026, 3); }, "/getPresenze.php",
       "chiave=kiave&idcontratto=8&anno=2026&mese=03&codlicenza=CLUB01"},
      {[&] { web.scaricaCompensiWEB(8, 2026, 11); }, "/getTotali.php",
       "chiave=kiave&idContratto=8&anno=2026&mese=11&codlicenza=CLUB01"},
      {[&] { web.setPresenzaWEB(31); }, "/setPresenze.php", "chiave=kiave&idpresenza=31&codlicenza=CLUB01"},
      {[&] { web.setTotaleWEB(32); }, "/setTotale.php", "chiave=kiave&idImporto=32&codlicenza=CLUB01"},
      {[&] { web.creditoResiduoSMS(); }, "/sendSMS/creditoResiduoSMS.php", "chiave=kiave&codlicenza=CLUB01"},
      {[&] { web.inviaSmsNotifica("Richiesta di assistenza"); }, "/sendSMS/sms.php",
       "messaggio=Richiesta%20di%20assistenza"},
  };
  // The calls run one after another on the same client, and each is checked before the next one
  // replaces it as the last request.
  for (const Caso& c : casi) {
    c.chiamata();
    EXPECT_EQ(ultimaPagina(), c.pagina);
    EXPECT_EQ(ultimaQuery(), c.query) << c.pagina;
  }
  EXPECT_TRUE(interazione.voci.isEmpty()) << messaggi().join("\n").toStdString();
}

// The name holds characters that mean something in a URL. A bare "&" would split it into two
// parameters and a bare "#" would end the query there.
TEST_F(PresenzeWeb, IValoriSonoCodificatiEIlServizioLiRileggeInteri) {
  const QString nome = "Sport & Salute #1 l'aquila è";
  const QString payload = web.insCentroWEB(nome, "X", 1, false, 0, 0);
  EXPECT_TRUE(payload.startsWith("OK|"));
  // A reference into the list of recorded requests: it must not be used after another call, which
  // may move the list's elements.
  const QUrlQuery& q = servizio.richieste.last().valori;
  EXPECT_EQ(q.queryItemValue("nome", QUrl::FullyDecoded), nome);
  // Seven is the number of parameters of a new centre, as in the first row of the test above; an
  // "&" left as it is would make more.
  EXPECT_EQ(q.queryItems().size(), 7);
}

TEST_F(PresenzeWeb, IdStabiliDelServizio) {
  const QString primo = web.insUtenteWEB("Mario", "Rossi", "RSSMRA80A01H501U", "", "");
  // Sending the same person again must give the identical reply, id included, so a repeated call
  // makes no second user.
  EXPECT_EQ(web.insUtenteWEB("Mario", "Rossi", "RSSMRA80A01H501U", "", ""), primo);
  const QString contratto = web.insContrattoWEB(1, 2, "Istruttore", "", "", "2026-01-01", "2026-12-31", "hh", 0, 9);
  // The reply's fields are separated by "|" and the second is the service's id, which the later
  // calls need in place of the local one.
  const qint64 idWeb = contratto.split('|')[1].toLongLong();
  EXPECT_EQ(web.checkContrattoWEB(idWeb), "OK|A|stato");
  EXPECT_EQ(web.eliminaContrattoWEB(idWeb), "OK|OK|Contratto aggiornato");
  // Deleting sends stato=D and deleted=S, and the fake gives the two letters back joined as "DS".
  EXPECT_EQ(servizio.statoContratto(idWeb), "DS");
  // The service's answer for an unknown id is returned as it came, with no "KO" in front.
  EXPECT_EQ(web.checkContrattoWEB(999), "contratto non trovato");
}

// A busy service is told with each page's own message; a request that got
// no reply, with why.
TEST_F(PresenzeWeb, ServizioOccupatoOIrraggiungibile) {
  const QString caduta =
      "Richiesta al server delle presenze online non riuscita: connessione chiusa dal server.";
  // A tax code that did not reach the service keeps the advice to have it
  // changed by hand.
  QStringList conCodiceFiscale(9, caduta);
  // Index 4 is the tax code change, the fifth call in the loop below. Moving the calls there means
  // moving the entries in both lists of messages.
  conCodiceFiscale[4] += " Contattare il supporto tecnico per procedere con l'aggiornamento manuale del codice "
                         "fiscale!";
  const struct {
    Guasto guasto;
    QStringList messaggi;
  } casi[] = {
      {Guasto::mysql,
       {occupato, occupato, occupato,
        "Verificare la connessione ad internet perché non è stato possibile collegarsi al server delle presenze "
        "online.",
        "In questo momento il server è occupato. Contattare il supporto tecnico per procedere con l'aggiornamento "
        "manuale del codice fiscale!",
        occupato, occupato, occupato, occupato}},
      {Guasto::connessioneCaduta, conCodiceFiscale},
      {Guasto::troncata, conCodiceFiscale},
  };
  for (const auto& k : casi) {
    servizio.guasto = k.guasto;
    // Without this the second fault would be compared with the messages of the first as well.
    interazione.voci.clear();
    // The value for "no result" differs by operation: an empty string for the inserts, the check
    // and the deletion, a full "KO|0|" line for the tax code, a bare "KO" for e-mail and SMS, and
    // "0" in fallimento for a download.
    EXPECT_EQ(web.insCentroWEB("a", "b", 1, false, 0, 0), "");
    EXPECT_EQ(web.insUtenteWEB("a", "b", "c", "", ""), "");
    EXPECT_EQ(web.checkContrattoWEB(1), "");
    EXPECT_EQ(web.eliminaContrattoWEB(1), "");
    EXPECT_EQ(web.cambiaCodFiscaleWEB(1, "x"), "KO|0|Errore di collegamento al server");
    EXPECT_EQ(web.inviaEmailCredenziali(1), "KO");
    EXPECT_EQ(web.inviaSmsCredenziali(1), "KO");
    EXPECT_EQ(web.scaricaPresenzeWEB(1, 2026, 1).fallimento, "0");
    EXPECT_FALSE(web.setPresenzaWEB(1));
    // A credit the gateway did not give is unknown, not nil: it comes with
    // why, and is not told here.
    const Esito<qint64> credito = web.creditoResiduoSMS();
    // Stops the test here if a credit did come, since motivo() is read next and only a failure has
    // one.
    ASSERT_FALSE(credito);
    EXPECT_TRUE(credito.motivo().startsWith(k.guasto == Guasto::mysql ? "Il gateway SMS non ha indicato il credito: "
                                                                        : "Richiesta al gateway SMS non riuscita: "))
        << credito.motivo().toStdString();
    // Ten calls were made but nine messages are expected, because the credit request adds none.
    EXPECT_EQ(messaggi(), k.messaggi);
    for (const auto& v : interazione.voci) {
      EXPECT_EQ(v.titolo, "Attenzione!");
      EXPECT_EQ(v.icona, Icona::errore);
    }
  }
}

// A refused connection and a reply past the limit each say so, for the
// service and for the SMS gateway.
TEST_F(PresenzeWeb, UnaRichiestaNonRiuscitaDiceIlPerche) {
  const QString spento = test::indirizzoSpento();

  // Each of these two clients has just one dead address, so the message shows which of the two was
  // being called.
  PresenzeWEB senzaServizio{http, interazione, {spento, servizio.base(), "kiave", "CLUB01"}};
  EXPECT_EQ(senzaServizio.setDateContrattoWEB(1, "", "", "hh"), "");
  PresenzeWEB senzaGateway{http, interazione, {servizio.base(), spento, "kiave", "CLUB01"}};
  EXPECT_EQ(senzaGateway.inviaSmsCredenziali(5), "KO");
  // The fault is set on the live fake, so it affects web and not the two refused calls above,
  // whose messages come first in the list.
  servizio.guasto = Guasto::enorme;
  EXPECT_EQ(web.checkContrattoWEB(1), "");
  EXPECT_EQ(messaggi(), QStringList({"Richiesta al server delle presenze online non riuscita: connessione rifiutata.",
                                     "Richiesta al gateway SMS non riuscita: connessione rifiutata.",
                                     "Richiesta al server delle presenze online non riuscita: la risposta supera il "
                                     "limite di 512 kB."}));
}

// Within a run only the first failure is told; the next run tells again.
TEST_F(PresenzeWeb, InUnaSerieSoloIlPrimoGuastoSiDice) {
  servizio.guasto = Guasto::connessioneCaduta;
  for (int giro = 0; giro < 2; ++giro) {
    // The run lasts as long as this object. It is destroyed at the end of each pass, so the second
    // pass is a new run and tells its first failure again: two passes, two messages.
    const PresenzeWEB::Serie serie(web);
    EXPECT_EQ(web.scaricaPresenzeWEB(1, 2026, 1).fallimento, "0");
    // The kind of failure changes in mid-run, to show that a different one stays silent as well.
    servizio.guasto = Guasto::mysql;
    EXPECT_EQ(web.checkContrattoWEB(1), "");
    EXPECT_FALSE(web.setPresenzaWEB(1));
    // Put back so that the next pass also begins with the dropped connection; the expected list is
    // the same text twice.
    servizio.guasto = Guasto::connessioneCaduta;
  }
  EXPECT_EQ(messaggi(),
            QStringList(2, "Richiesta al server delle presenze online non riuscita: connessione chiusa dal server."));
  // No Serie is alive here and the fault is still the dropped connection, so this call adds the
  // third message.
  web.checkContrattoWEB(1);
  EXPECT_EQ(messaggi().size(), 3) << "out of a run every failure is told";
}

// Here a reply does arrive, but not one in the form the client expects. The reason goes back to
// the caller in the result, and the user is told nothing. The same page gives different texts by
// operation: a 404 is "Errore di ricezione" for an insert, a missing page for a check and a
// firewall hint for a download.
TEST_F(PresenzeWeb, RisposteSenzaCornice) {
  const struct {
    Guasto guasto;
    const char* singola;
    const char* verifica;
    const char* scarica;
  } casi[] = {
      {Guasto::pagina404, "KO|0|Errore di ricezione", "KO|0|La pagina richiesta non è più disponibile",
       "KO|0|Mancato collegamento al server. Verificare le impostazioni del firewall e dell'antivirus."},
      {Guasto::vietato, "KO|0|Errore di ricezione", "KO|0|Accesso negato al server", "KO|0|Accesso negato al server"},
      {Guasto::nonIncorniciata, "KO|0|Errore di ricezione",
       "KO|0|Mancato collegamento al server. Verificare le impostazioni del firewall e dell'antivirus.",
       "KO|0|Mancato collegamento al server. Verificare le impostazioni del firewall e dell'antivirus."},
  };
  for (const auto& c : casi) {
    servizio.guasto = c.guasto;
    EXPECT_EQ(web.insContrattoWEB(1, 1, "q", "", "", "", "", "hh", 0, 1), c.singola);
    EXPECT_EQ(web.cambiaCodFiscaleWEB(1, "x"), c.singola);
    // An empty optional means the outcome is unknown, which is not the same as a refusal.
    EXPECT_EQ(web.setTotaleWEB(1), std::nullopt) << "a page not the service's may hide a confirmation taken";
    EXPECT_EQ(web.checkContrattoWEB(1), c.verifica);
    EXPECT_EQ(web.scaricaCompensiWEB(1, 2026, 1).fallimento, c.scarica);
    EXPECT_EQ(web.inviaEmailCredenziali(1), "KO");
  }
  EXPECT_TRUE(interazione.voci.isEmpty());
}

TEST_F(PresenzeWeb, ScaricamentiConRecordDaScartare) {
  // A record is kept when it has exactly 14 fields, as 31 and 32 do; 33 has 3 and 34 has 15. The
  // note of 31 holds an apostrophe, "END" and "&", none of which may cut it short.
  servizio.presenze[8] = {"31|55|2026-03-02|1.5|9|0|10|30|hh|P|nota l'END & co|1|30|x",
                          "32|55|2026-03-03|2|9|0|11|0|hh|P|breve|2|0|x",
                          "33|55|pochi campi",
                          "34|55|2026-03-04|1|9|0|10|0|hh|P|troppi|1|0|x|y"};
  const ScaricamentoWEB s = web.scaricaPresenzeWEB(8, 2026, 3);
  EXPECT_TRUE(s.fallimento.isEmpty());
  // Discarded records are handed back whole and do not turn the download into a failure.
  EXPECT_EQ(s.scartati, QStringList({"33|55|pochi campi", "34|55|2026-03-04|1|9|0|10|0|hh|P|troppi|1|0|x|y"}));
  ASSERT_EQ(s.record.size(), 2);
  EXPECT_EQ(s.record[0][10], "nota l'END & co");
  EXPECT_EQ(s.record[1][0], "32");
  // A pay record has 6 fields, so the two downloads do not share one length.
  servizio.compensi[8] = {"41|55|120.50|10.00|nota|x"};
  const ScaricamentoWEB c = web.scaricaCompensiWEB(8, 2026, 3);
  ASSERT_EQ(c.record.size(), 1);
  EXPECT_EQ(c.record[0][2], "120.50");
  // A contract with nothing to download gives an empty list.
  EXPECT_TRUE(web.scaricaCompensiWEB(9, 2026, 3).record.isEmpty());
}

TEST_F(PresenzeWeb, CredenzialiECreditoSMS) {
  servizio.creditoSMS = 3;
  EXPECT_EQ(*web.creditoResiduoSMS(), 3);
  // A successful send makes a further request that takes one from the credit, 3 to 2. That is why
  // the last page recorded is the one that decreases it.
  EXPECT_EQ(web.inviaSmsCredenziali(5), "OK");
  EXPECT_EQ(servizio.creditoSMS, 2);
  EXPECT_EQ(servizio.richieste.last().percorso, "/sendSMS/decrementaSMS.php");
  // With this code in the gateway's reply the send counts as failed, and the credit must stay at
  // 2.
  servizio.rispostaSms = "Array ( [CODE_RESPONSE] => 07 )";
  EXPECT_EQ(web.inviaSmsCredenziali(5), "KO");
  EXPECT_EQ(servizio.creditoSMS, 2);

  // The service's success text is turned into "OK", while a "KO" line is passed on with its
  // reason.
  servizio.rispostaEmail = "Email Inviata";
  EXPECT_EQ(web.inviaEmailCredenziali(5), "OK");
  servizio.rispostaEmail = "KO|4|Indirizzo e-mail mancante";
  EXPECT_EQ(web.inviaEmailCredenziali(5), "KO|4|Indirizzo e-mail mancante");

  servizio.creditoSMS = 0;
  // A credit of zero is a valid result holding 0, unlike the failed result for a credit that could
  // not be read.
  EXPECT_EQ(*web.creditoResiduoSMS(), 0);
  EXPECT_TRUE(interazione.voci.isEmpty());
}

// A reply that comes after the wait of 2 seconds is given up when the
// client's own clock says the wait is over, never sooner: its message names
// that wait, and the reply, sent at 5 seconds, is not taken.
TEST_F(PresenzeWeb, UnaRispostaTroppoLentaScadeNelTempoDato) {
  servizio.guasto = Guasto::lento;
  servizio.ritardoMs = 5000;
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(web.setDateContrattoWEB(1, "", "", "hh"), "");
  // The bound is 100 ms under the wait, which leaves room for two clocks that do not agree
  // exactly. There is no upper bound, so a slow machine does not fail the test.
  EXPECT_GE(t.elapsed(), 1900);
  EXPECT_EQ(messaggi(),
            QStringList({"Richiesta al server delle presenze online non riuscita: tempo di attesa scaduto (2 secondi)."}));
}

// A reply on one line of hundreds of kilobytes: what a page answers is
// quoted short to the caller, who shows it; beyond what a page may answer
// (512 kB) the reply is given up as one that never came, the SMS
// gateway's too.
TEST_F(PresenzeWeb, UnaRispostaLunghissimaSuUnaRigaNonArrivaIntera) {
  // 200,000 characters stay under the 512 kB limit, so the reply is accepted and only shortened:
  // its beginning survives and the whole is under 300 characters.
  servizio.rispostaEmail = "KO|4|" + QString(200000, u'x');
  const QString esito = web.inviaEmailCredenziali(5);
  EXPECT_TRUE(esito.startsWith("KO|4|xxxxx")) << esito.left(20).toStdString();
  EXPECT_LT(esito.size(), 300);
  EXPECT_TRUE(interazione.voci.isEmpty());

  // 600 × 1024 is 614,400 characters, past the limit of 524,288, so the reply is dropped and a
  // bare "KO" is left.
  servizio.rispostaEmail = "KO|4|" + QString(600 * 1024, u'x');
  EXPECT_EQ(web.inviaEmailCredenziali(5), "KO");
  // The code stands after the filler, beyond the limit, so a client that stops reading there never
  // meets it.
  servizio.rispostaSms = QString(600 * 1024, u'x') + "[CODE_RESPONSE] => 01";
  EXPECT_EQ(web.inviaSmsCredenziali(5), "KO");
  // The credit is not set in this test; 5 is what the fake starts with.
  EXPECT_EQ(servizio.creditoSMS, 5) << "no SMS counted for a reply given up";
  EXPECT_EQ(messaggi(),
            QStringList(2, "Richiesta al server delle presenze online non riuscita: la risposta supera il limite di "
                           "512 kB."));
}
