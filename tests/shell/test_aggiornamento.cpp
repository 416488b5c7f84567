#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "aggiornamento.h"
#include "contesto_di_prova.h"
#include "controllo_in_sottofondo.h"
#include "finestra_registrata.h"
#include "impostazioni.h"
#include "servizio_presenze_finto.h"
#include "versione_programma.h"
#include "momenti_prova.h"

using namespace brivanto;

namespace {

using test::lunediMattina;

// The start-up's update check on a database of its own, against two update
// servers of ours: the primary and the secondary.
struct Verifica : test::DatiAperti {
  Verifica() : test::DatiAperti(lunediMattina) {
    c.impostazioni.opzUrlUpdate = primario.base();
    c.impostazioni.opzUrlUpdate2 = secondario.base() + "_LiveUpdate";
    c.impostazioni.opzLastUpd = "2026-11-30";
  }
  bool controlla() {
    const auto campi = chiediUltimaVersione(c.http, c.impostazioni.opzUrlUpdate, c.impostazioni.opzUrlUpdate2,
                                            [this](int secondi) {
                                              secondiAttesi += secondi;
                                              return true;
                                            });
    return ControlloAggiornamenti(c.contesto(), stato, finestra).esitoControllo(campi);
  }
  QString lastUpd() { return righe("select valore from setup where chiave = 'OPZ_LASTUPD'"); }
  QStringList domande() const {
    QStringList d;
    for (const auto& v : c.interazione.voci)
      if (v.domanda) d << v.testo;
    return d;
  }

  StatoFinestraPrincipale stato;
  test::FinestraRegistrata finestra;
  test::ServizioPresenzeFinto primario, secondario;
  int secondiAttesi = 0;
};

ClienteHttp::Risposta risposta(const QByteArray& corpo, int stato = 200) {
  ClienteHttp::Risposta r;
  r.ricevuta = true;
  r.stato = stato;
  r.corpo = corpo;
  return r;
}

}  // namespace

TEST(ControlloAggiornamenti, LaDomandaElencaLeNovita) {
  EXPECT_EQ(domandaAggiornamento({"2.12.000 (beta)", "Nuovo F24", "Correzioni alla CU"}),
            "Esiste un nuovo aggiornamento di Brivanto (versione 2.12.000) che comprende: \r\n\r\n- Nuovo F24\r\n- "
            "Correzioni alla CU\r\n\r\nVuoi scaricarlo ora?");
  EXPECT_EQ(domandaAggiornamento({"10.00.000"}),
            "Esiste un nuovo aggiornamento di Brivanto (versione 10.00.000)\r\n\r\nVuoi scaricarlo ora?");
}

// An announcement on one line of a hundred thousand characters: the offer
// quotes the start of each of the first twenty changes; a run of digits as
// long is no version.
TEST(ControlloAggiornamenti, UnAnnuncioLunghissimoDaUnaDomandaBreve) {
  const QString molte = domandaAggiornamento(QStringList{"10.00.000"} + QStringList(20000, "Correzione"));
  EXPECT_EQ(molte.count("\r\n- Correzione"), 20);
  EXPECT_TRUE(molte.endsWith("- Correzione\r\n- ...\r\n\r\nVuoi scaricarlo ora?"));
  EXPECT_LT(domandaAggiornamento({"10.00.000", QString(100000, u'x')}).size(), 400);
  EXPECT_FALSE(leggiUltimaVersione(risposta(QByteArray(100000, '1') + ".00.000")));
  EXPECT_FALSE(leggiUltimaVersione(risposta("12345.00.000")));
  EXPECT_TRUE(leggiUltimaVersione(risposta("1234.00.000")));

  Verifica v;
  v.primario.file["brivanto/linux/lastver.txt"] = "99.00.000|" + QByteArray(100000, 'x');
  ASSERT_TRUE(v.controlla());
  ASSERT_EQ(v.domande().size(), 1);
  EXPECT_LT(v.domande()[0].size(), 400);
}

TEST(ControlloAggiornamenti, SoloUnaRispostaConUnaVersioneSiLegge) {
  EXPECT_EQ(leggiUltimaVersione(risposta("2.12.000 (beta)|Nuovo F24|\r\n")),
            (QStringList{"2.12.000 (beta)", "Nuovo F24"}));
  const struct {
    const char* nome;
    ClienteHttp::Risposta r;
  } illeggibili[] = {
      {"nessuna risposta", {}},
      {"pagina HTML", risposta("<html><body>2.12.000</body></html>")},
      {"pagina non trovata", risposta("2.12.000 This Page Could Not Be Found")},
      {"vuota", risposta(" \r\n")},
      {"errore HTTP", risposta("2.12.000", 500)},
      {"senza versione", risposta("Servizio sospeso|riprova")},
  };
  for (const auto& c : illeggibili) EXPECT_FALSE(leggiUltimaVersione(c.r)) << c.nome;
}

// The check reads lastver.txt where the updater reads it: in the release
// folder brivanto/linux/ under the same base addresses.
TEST(ControlloAggiornamenti, LaVersioneSiLeggeDoveLaLeggeLAggiornatore) {
  EXPECT_EQ(indirizzoUltimaVersione("http://update.brivanto.it/LiveUpdate").toString(),
            "https://update.brivanto.it/LiveUpdate/brivanto/linux/lastver.txt");
  EXPECT_EQ(indirizzoUltimaVersione(Impostazioni().opzUrlUpdate2).toString(),
            "https://www.brivanto.it/_LiveUpdate/brivanto/linux/lastver.txt");
  EXPECT_EQ(indirizzoUltimaVersione("http://127.0.0.1:8080/x/").toString(),
            "http://127.0.0.1:8080/x/brivanto/linux/lastver.txt");
  EXPECT_EQ(indirizzoUltimaVersione("http://127.example.com/x/").toString(),
            "https://127.example.com/x/brivanto/linux/lastver.txt");
}

// The announced version is the running one: up to date, OPZ_LASTUPD is today.
TEST(ControlloAggiornamenti, AggiornatoSegnaLaData) {
  Verifica v;
  v.primario.file["brivanto/linux/lastver.txt"] = versioneProgramma().toUtf8() + " |Novità già installate";
  ASSERT_TRUE(v.controlla());
  EXPECT_EQ(v.lastUpd(), "2026-12-14");
  EXPECT_EQ(v.c.impostazioni.opzLastUpd, "2026-12-14");
  EXPECT_TRUE(v.c.interazione.voci.isEmpty());
  EXPECT_TRUE(v.secondario.richieste.isEmpty());
}

// The primary server answers with an HTML page: the secondary is asked two
// seconds later. The offer declined 14 days after the last successful check
// only turns the version label red; 15 days after, the user is warned too
// and shown the release notes.
TEST(ControlloAggiornamenti, DeclinataAvvisaDopoQuindiciGiorni) {
  for (const auto& [ultimo, avviso] : {std::pair{"2026-11-30", false}, std::pair{"2026-11-29", true}}) {
    Verifica v;
    v.primario.guasto = test::ServizioPresenzeFinto::Guasto::nonIncorniciata;
    v.secondario.file["_LiveUpdate/brivanto/linux/lastver.txt"] = "10.00.000|Nuovo F24|Correzioni";
    v.c.impostazioni.opzLastUpd = ultimo;
    ASSERT_TRUE(v.controlla());
    ASSERT_EQ(v.secondario.richieste.size(), 1);
    EXPECT_EQ(v.secondario.richieste[0].percorso, "/_LiveUpdate/brivanto/linux/lastver.txt");
    EXPECT_EQ(v.secondiAttesi, 2);
    EXPECT_EQ(v.domande(), QStringList{domandaAggiornamento({"10.00.000", "Nuovo F24", "Correzioni"})});
    EXPECT_TRUE(v.finestra.versioneRossa);
    EXPECT_EQ(v.c.interazione.voci.size(), avviso ? 2 : 1) << ultimo;
    EXPECT_EQ(v.c.azioni.eventi, avviso ? QStringList{"apri https://www.brivanto.it/novita"} : QStringList{}) << ultimo;
    EXPECT_EQ(v.lastUpd(), "");
  }
}

// Accepted, the installed updater starts and the program ends; when it
// cannot start, the user is told where it is and the program goes on.
TEST(ControlloAggiornamenti, AccettataAvviaLAggiornatore) {
  for (const bool avviabile : {true, false}) {
    Verifica v;
    v.primario.file["brivanto/linux/lastver.txt"] = "99.00.000";
    v.c.interazione.risposte = {true};
    v.c.azioni.aggiornatoreAvviabile = avviabile;
    EXPECT_EQ(v.controlla(), !avviabile);
    EXPECT_TRUE(v.c.sessione.aggiornamentoAvviato);
    EXPECT_EQ(v.domande().size(), 1) << "nessuna seconda domanda dopo il sì all'offerta";
    if (avviabile) {
      EXPECT_EQ(v.c.azioni.eventi, (QStringList{"aggiornatore", "termina"}));
    } else {
      EXPECT_EQ(v.c.azioni.eventi, QStringList{"aggiornatore"});
      EXPECT_TRUE(v.c.interazione.voci.last().testo.startsWith(
          "Impossibile effettuare l'aggiornamento automatico. Eseguire ZEMOliveUpdate direttamente dalla cartella "
          "del programma:\r\n"));
      EXPECT_TRUE(v.finestra.abilitata);
    }
  }
}

// No server answers: nothing is asked and nothing stored.
TEST(ControlloAggiornamenti, SenzaServerNonSuccedeNulla) {
  Verifica v;
  v.primario.guasto = v.secondario.guasto = test::ServizioPresenzeFinto::Guasto::pagina404;
  ASSERT_TRUE(v.controlla());
  EXPECT_TRUE(v.c.interazione.voci.isEmpty());
  EXPECT_EQ(v.lastUpd(), "");
  EXPECT_FALSE(v.finestra.versioneRossa);
}

// The check of the start-up in a thread of its own: what the server says
// comes back through the event loop. Stopped while the primary server
// keeps its request hanging, or in the pause after a primary that refuses,
// it lets go at once (each request may wait ten minutes), asks nothing
// more and never answers.
TEST(ControlloAggiornamenti, InSottofondoRispondeOSiFermaSubito) {
  using Guasto = test::ServizioPresenzeFinto::Guasto;
  const test::FabbricaClienteLocale clienti;
  {
    test::ServizioPresenzeFinto server;
    server.file["brivanto/linux/lastver.txt"] = "99.00.000|Novità";
    ControlloInSottofondo controllo(clienti);
    std::optional<std::optional<QStringList>> risposta;
    controllo.avvia(server.base(), server.base(), 600, [&](const std::optional<QStringList>& campi) { risposta = campi; });
    EXPECT_TRUE(controllo.inCorso());
    ASSERT_TRUE(QTest::qWaitFor([&] { return risposta.has_value(); }, 20000));
    EXPECT_EQ(*risposta, (QStringList{"99.00.000", QString::fromUtf8("Novità")}));
    EXPECT_FALSE(controllo.inCorso());
  }
  for (const Guasto guasto : {Guasto::lento, Guasto::pagina404}) {
    test::ServizioPresenzeFinto primario, secondario;
    primario.guasto = guasto;
    primario.ritardoMs = 600000;
    secondario.file["_LiveUpdate/brivanto/linux/lastver.txt"] = "99.00.000";
    ControlloInSottofondo controllo(clienti);
    bool risposto = false;
    controllo.avvia(primario.base(), secondario.base() + "_LiveUpdate", 600,
                    [&](const std::optional<QStringList>&) { risposto = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !primario.richieste.isEmpty(); }, 20000));
    controllo.ferma();
    EXPECT_FALSE(controllo.inCorso());
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(risposto) << int(guasto);
    EXPECT_TRUE(secondario.richieste.isEmpty()) << int(guasto);
  }
}

// The button refuses while another PC is online, and lists the PCs.
TEST(ControlloAggiornamenti, IlPulsanteRifiutaConAltriPcCollegati) {
  Verifica v;
  v.stato.utentiOnline = 2;
  v.stato.descrizioneUtentiOnline = "PC1;PC2";
  EXPECT_TRUE(ControlloAggiornamenti(v.c.contesto(), v.stato, v.finestra).Command7_Click());
  ASSERT_EQ(v.c.interazione.voci.size(), 2);
  EXPECT_EQ(v.c.interazione.voci[0].testo,
            "Per poter procedere all'aggiornamento è necessario che non ci siano altri utenti collegati!");
  EXPECT_EQ(v.c.interazione.voci[1].testo, " PC1\r\nPC2");
  EXPECT_TRUE(v.c.azioni.eventi.isEmpty());
}

// An install stopped half way left its journal: Brivanto does not start
// from that folder. Yes starts the updater, which puts the old program
// back; No says what to run. Without the journal nothing is asked.
TEST(ControlloAggiornamenti, UnAggiornamentoInterrottoFermaLAvvio) {
  QTemporaryDir programma;
  test::RegistroInterazione interazione;
  test::AzioniRegistrate azioni;
  EXPECT_TRUE(avvioConsentitoDopoAggiornamento(programma.path(), interazione, azioni));
  EXPECT_TRUE(interazione.voci.isEmpty());

  ASSERT_TRUE(QDir(programma.path()).mkpath("LIVEbak"));
  QFile giornale(programma.filePath("LIVEbak/giornale.txt"));
  ASSERT_TRUE(giornale.open(QIODevice::WriteOnly));
  giornale.close();
  for (const bool avvia : {true, false}) {
    interazione.voci.clear();
    azioni.eventi.clear();
    interazione.risposte = {avvia};
    EXPECT_FALSE(avvioConsentitoDopoAggiornamento(programma.path(), interazione, azioni));
    ASSERT_FALSE(interazione.voci.isEmpty());
    EXPECT_TRUE(interazione.voci[0].domanda);
    EXPECT_TRUE(interazione.voci[0].testo.startsWith("Un aggiornamento di Brivanto si è interrotto prima della fine"));
    if (avvia) {
      EXPECT_EQ(azioni.eventi, QStringList{"aggiornatore"});
      EXPECT_EQ(interazione.voci.size(), 1);
    } else {
      EXPECT_TRUE(azioni.eventi.isEmpty());
      ASSERT_EQ(interazione.voci.size(), 2);
      EXPECT_EQ(interazione.voci[1].testo,
                "Prima di usare Brivanto avviare ZEMOliveUpdate dalla cartella del programma:\r\n" + programma.path());
    }
  }
  // An updater that cannot start: the user learns where it is.
  interazione.voci.clear();
  interazione.risposte = {true};
  azioni.aggiornatoreAvviabile = false;
  EXPECT_FALSE(avvioConsentitoDopoAggiornamento(programma.path(), interazione, azioni));
  EXPECT_TRUE(interazione.voci.last().testo.startsWith("Impossibile avviare ZEMOliveUpdate"));
}
