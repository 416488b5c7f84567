// Credentials by SMS and e-mail against the fake service: who is listed
// (each collaborator once), marking, sending with and without credit.
#include <gtest/gtest.h>

#include "credenziali_prova.h"

using namespace brivanto;
using test::Credenziali;

TEST(CredenzialiSmsEmail, IlPrefissoInternazionaleSiToglie) {
  const std::pair<const char*, const char*> casi[] = {
      {"+393331234567", "3331234567"}, {"00393331234567", "3331234567"}, {"3331234567", "3331234567"}, {"", ""}};
  for (const auto& [numero, atteso] : casi) EXPECT_EQ(senzaPrefisso(numero), atteso) << numero;
}

TEST(CredenzialiSmsEmail, OgniUtenteWebUnaVoltaEINonPubblicatiInCoda) {
  Credenziali f;
  ASSERT_TRUE(f.logica.filtra(1, -1, -1, -1));
  EXPECT_EQ(f.nomi(), QStringList({"BIANCHI Anna", "ROSSI Mario", "VERDI Luca"}));
  EXPECT_EQ(f.logica.righe()[1].cellulare, "3331234567");
  EXPECT_EQ(f.logica.righe()[2].cellulare, "3471112233");
  // A sector manager's filter leaves Verdi out of the first list, not of
  // the second.
  ASSERT_TRUE(f.logica.filtra(1, 3, -1, -1));
  EXPECT_EQ(f.nomi(), QStringList({"ROSSI Mario", "BIANCHI Anna", "VERDI Luca"}));
  f.logica.segnaTuttiSMS(true);
  EXPECT_EQ(f.logica.didascaliaSMS(), "Cellulari (SMS da inviare: 2)");
  f.logica.cliccaEmail(1);
  EXPECT_EQ(f.logica.righe()[1].invioEmail, "");
  EXPECT_EQ(f.logica.didascaliaEmail(), "Email (messaggi da inviare: 0)");
  ASSERT_TRUE(f.logica.filtra(2, -1, -1, -1));
  EXPECT_EQ(f.logica.didascaliaSMS(), "Cellulari (SMS da inviare: 0)");
  f.c.interazione.voci.clear();
  EXPECT_FALSE(f.logica.invia());
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Selezionare almeno un collaboratore");
}

// Collaborators enabled for the web but without a web id yet are one row
// each, and a sending that worked dates only the collaborator it was for.
TEST(CredenzialiSmsEmail, SenzaIdWebUnaRigaPerCollaboratore) {
  Credenziali f;
  f.esegui("update dipendenti set idPresenze = 0 where id in (2, 3)");
  f.esegui("update dipendenti set idPresenze = 0, okWeb = 1, email = 'carla@neri.it' where id = 4");
  ASSERT_TRUE(f.logica.filtra(1, -1, -1, -1));
  EXPECT_EQ(f.nomi(), QStringList({"BIANCHI Anna", "ROSSI Mario", "VERDI Luca", "NERI Carla"}));
  f.logica.cliccaEmail(2);
  ASSERT_EQ(f.logica.righe()[2].invioEmail, "Si");
  ASSERT_TRUE(f.logica.invia());
  EXPECT_EQ(f.righe("select coalesce(lastEMAIL, '') from dipendenti order by id"), ",,14/03/2026,");
}

TEST(CredenzialiSmsEmail, InvioConESenzaCredito) {
  Credenziali f;
  f.servizio.creditoSMS = 1;
  f.logica.leggiCredito();
  ASSERT_TRUE(f.logica.filtra(1, -1, -1, -1));
  f.logica.segnaTuttiSMS(true);
  f.logica.segnaTutteEmail(true);
  ASSERT_TRUE(f.logica.invia());
  EXPECT_TRUE(f.c.interazione.voci[f.c.interazione.voci.size() - 2].testo.startsWith(
      "Il credito SMS non è sufficiente per inviare 2 messaggi"));
  EXPECT_FALSE(f.pagine().contains("sendSMS_Credenziali.php"));
  EXPECT_EQ(f.pagine().count("sendEMAIL_Credenziali.php"), 2);
  EXPECT_EQ(f.logica.righe()[1].invioEmail, "OK");
  EXPECT_EQ(f.logica.righe()[1].esitoEmail, EsitoCella::riuscito);
  EXPECT_EQ(f.righe("select coalesce(lastEMAIL, '') from dipendenti order by id"), "14/03/2026,,14/03/2026,");
  // The SMS the credit did not cover stay marked: a second run checks them
  // against the credit again, and the counter counts them.
  f.c.interazione.voci.clear();
  ASSERT_TRUE(f.logica.invia());
  EXPECT_TRUE(f.c.interazione.voci[0].testo.startsWith("Il credito SMS non è sufficiente per inviare 2 messaggi"));
  EXPECT_FALSE(f.pagine().contains("sendSMS_Credenziali.php"));
  f.logica.cliccaSMS(1);
  EXPECT_EQ(f.logica.didascaliaSMS(), "Cellulari (SMS da inviare: 1)");

  f.servizio.creditoSMS = 5;
  f.logica.leggiCredito();
  ASSERT_TRUE(f.logica.filtra(1, -1, -1, -1));
  f.logica.cliccaSMS(1);
  ASSERT_TRUE(f.logica.invia());
  EXPECT_EQ(f.logica.righe()[1].invioSMS, "OK");
  EXPECT_EQ(f.righe("select coalesce(lastSMS, '') from dipendenti where id = 1"), "14/03/2026");
  EXPECT_EQ(*f.logica.credito(), 4);
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Operazione completata. Verificare l'esito di invio di ogni collaboratore");
}

// A service that drops every request: one message for the whole sending,
// with why, and every marked row failed.
TEST(CredenzialiSmsEmail, UnGuastoSiDiceUnaVoltaPerInvio) {
  Credenziali f;
  f.logica.leggiCredito();
  ASSERT_TRUE(f.logica.filtra(1, -1, -1, -1));
  f.logica.segnaTuttiSMS(true);
  f.logica.segnaTutteEmail(true);
  f.servizio.guasto = test::ServizioPresenzeFinto::Guasto::connessioneCaduta;
  ASSERT_TRUE(f.logica.invia());
  QStringList messaggi;
  for (const auto& v : f.c.interazione.voci) messaggi << v.testo;
  EXPECT_EQ(messaggi, QStringList({"Richiesta al server delle presenze online non riuscita: connessione chiusa dal "
                                   "server.",
                                   "Operazione completata. Verificare l'esito di invio di ogni collaboratore"}));
  int falliti = 0;
  for (const RigaCredenziali& r : f.logica.righe())
    falliti += (r.esitoSMS == EsitoCella::fallito) + (r.esitoEmail == EsitoCella::fallito);
  EXPECT_EQ(falliti, 4);
}

// A gateway that refuses, never answers, answers over the limit or in a
// compression not asked for: the credit is unknown, not nil. The window
// says so, the sending asks it again, says why it could not, sends no SMS
// and offers no purchase; the e-mails go.
TEST(CredenzialiSmsEmail, UnCreditoCheNonSiLeggeNonENulla) {
  using Guasto = test::ServizioPresenzeFinto::Guasto;
  for (const Guasto guasto : {Guasto::nessuno, Guasto::lento, Guasto::enorme, Guasto::compressa}) {
    Credenziali f;
    f.c.httpVero.impostaAttesa(1);
    test::ServizioPresenzeFinto gateway;
    gateway.guasto = guasto;
    gateway.ritardoMs = 5000;
    // Guasto::nessuno: the gateway's address where nothing listens.
    const QString indirizzo = guasto == Guasto::nessuno ? test::indirizzoSpento() : gateway.base();
    PresenzeWEB web{f.c.http, f.c.interazione, {f.servizio.base(), indirizzo, "kiave", "CLUB01"}};
    CredenzialiSmsEmail logica{f.c.contesto(), web};
    logica.leggiCredito();
    EXPECT_EQ(logica.testoCredito(), "non disponibile");
    ASSERT_TRUE(logica.filtra(1, -1, -1, -1));
    logica.segnaTuttiSMS(true);
    logica.segnaTutteEmail(true);
    ASSERT_TRUE(logica.invia());
    ASSERT_EQ(f.c.interazione.voci.size(), 2);
    const QString avviso = f.c.interazione.voci[0].testo;
    EXPECT_TRUE(avviso.startsWith("Richiesta al gateway SMS non riuscita: ")) << avviso.toStdString();
    EXPECT_TRUE(avviso.endsWith("\r\nIl credito SMS non è noto, pertanto verranno inviate solamente le comunicazioni "
                                "via email (se selezionate)."))
        << avviso.toStdString();
    EXPECT_FALSE(f.pagine().contains("sendSMS_Credenziali.php"));
    EXPECT_EQ(f.pagine().count("sendEMAIL_Credenziali.php"), 2);
    if (guasto != Guasto::nessuno) {
      EXPECT_EQ(gateway.richieste.size(), 3) << "at the opening, the sending, the end";
    }
  }
}
