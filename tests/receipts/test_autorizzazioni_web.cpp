// The enablement tab against the fake web attendance service: listing with
// each row's state on the service, the ticks, saving them (publishing what
// the service does not know yet), and a service that does not answer or
// answers for someone else.
#include <gtest/gtest.h>

#include "autorizzazioni_web.h"
#include "club_web.h"

using namespace brivanto;
using Guasto = test::ServizioPresenzeFinto::Guasto;

namespace {

struct Autorizzazioni : test::ClubWEB {
  // The rows of NORD, as "Verifica" lists them.
  void verifica(FiltriAutorizzazioni f = {}) {
    f.idCentro = 1;
    logica.verifica(f, "NORD", [this](int fatti, int) { ultimoPasso = fatti; });
  }
  const NodoWEB& nodo(int ramo, int riga = -1) const {
    const RamoWEB& r = logica.albero().at(ramo);
    return riga < 0 ? r.collaboratore : r.qualifiche.at(riga);
  }
  // "rosso", "verde+": the node's colour and tick.
  QString stato(int ramo, int riga = -1) const {
    const NodoWEB& n = nodo(ramo, riga);
    const char* colore = n.colore == ColoreNodo::verde ? "verde" : n.colore == ColoreNodo::rosso ? "rosso" : "nero";
    return QString::fromLatin1(colore) + (n.spuntato ? "+" : "");
  }
  QString collegamenti(const char* tabella, qint64 id) {
    return righe(QStringLiteral("select okWeb || '/' || idPresenze from %1 where id = %2").arg(tabella).arg(id));
  }
  // Row 101 registered on the service, its web id.
  qint64 registraRiga101() {
    return PresenzeWEB(c.http, c.interazione, indirizziWEB(c.contesto()))
        .insContrattoWEB(5, 7, "q", "", "", "", "", "gg", 0, 101)
        .section('|', 1, 1)
        .toLongLong();
  }

  AutorizzazioniWEB logica{c.contesto()};
  int ultimoPasso = 0;
};

}  // namespace

// Nothing published yet: every row red. Ticking Rossi and saving publishes
// the centre, him and his rows (and his rows' manager), enables them on the
// service and stores their ids; Bianchi, left unticked, is registered but
// not enabled. The listing after the save shows Rossi's rows green.
TEST(AutorizzazioniWeb, PubblicaVerificaESalva) {
  Autorizzazioni f;
  f.c.impostazioni.opzPasswordWEB = "segreta";
  f.verifica();
  ASSERT_EQ(f.logica.albero().size(), 3) << "Bianchi, Rossi, Verdi; no flat-rate refund, no other centre";
  EXPECT_EQ(f.nodo(1).testo, "ROSSI Mario");
  EXPECT_TRUE(f.nodo(1).grassetto);
  EXPECT_EQ(f.stato(1), "nero") << "not enabled yet";
  EXPECT_EQ(f.nodo(1, 0).testo, "Allenatore (Tennis / non definito 30/06/2026)");
  EXPECT_EQ(f.nodo(1, 1).testo.simplified(),
            "[PISCINA] Istruttore (Nuoto / Corsi adulti 30/06/2026) (Resp.: VERDI L.)");
  EXPECT_EQ(f.nodo(1, 1).testo.indexOf("(Resp."), 110);
  EXPECT_EQ(f.stato(1, 0) + f.stato(1, 1), "rossorosso");
  EXPECT_TRUE(f.servizio.richieste.isEmpty()) << "rows never published cost no request";
  EXPECT_EQ(f.ultimoPasso, 4);
  EXPECT_FALSE(f.logica.salvaPossibile());
  EXPECT_EQ(f.righe("select descrizione from logOperazioni"),
            "Verifica online delle abilitazioni dei collaboratori per il centro NORD");

  f.logica.spunta("C1", true);
  EXPECT_EQ(f.stato(1, 1), "rosso+");
  EXPECT_TRUE(f.logica.salvaPossibile());
  f.logica.salva({1}, [](int, int) {});

  EXPECT_EQ(f.righe("select idPresenze from centriSportivi where id = 1"), "101");
  const QString idRossi = f.righe("select idPresenze from dipendenti where id = 1");
  EXPECT_EQ(f.collegamenti("dipendenti", 1), "1/" + idRossi);
  EXPECT_NE(f.righe("select idPresenze from dipendenti where id = 3"), "0") << "the manager of row 100";
  EXPECT_EQ(f.righe("select okWeb from dipendenti where id = 2"), "0");
  EXPECT_NE(f.righe("select idPresenze from dipendenti where id = 2"), "0");
  const auto statoWeb = [&f](int riga) {
    return f.servizio.statoContratto(f.righe(QStringLiteral("select idPresenze from qualContr where id = %1").arg(riga))
                                         .toLongLong());
  };
  EXPECT_EQ(statoWeb(100) + statoWeb(101) + statoWeb(110), "ANANDN");
  EXPECT_EQ(f.righe("select okWeb from qualContr where id in (100, 101, 110) order by id"), "1,1,0");
  EXPECT_EQ(f.stato(1, 0) + f.stato(1, 1), "verde+verde+");
  EXPECT_EQ(f.stato(0, 0), "rosso") << "disabled on the service";
  EXPECT_EQ(f.nodo(1).testo, "ROSSI Mario [ID presenza: " + idRossi + "]");
  EXPECT_FALSE(f.logica.salvaPossibile());
  const auto& chiusura = f.c.interazione.voci.last();
  EXPECT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(chiusura.titolo, "Abilitazione presenze online");
  EXPECT_EQ(chiusura.testo, "I collaboratori abilitati potranno collegarsi all'indirizzo " + f.servizio.base() +
                                " e utilizzare delle credenziali d'accesso personali.\r\n\r\nCREDENZIALI D'ACCESSO PER I "
                                "NUOVI COLLABORATORI\r\nNome utente: <<il proprio codice fiscale>>\r\nPassword: segreta");
  EXPECT_FALSE(f.righe("select descrizione from logOperazioni").contains("segreta"));
}

TEST(AutorizzazioniWeb, LeSpunteScendonoAlleRigheESalgonoAlCollaboratore) {
  Autorizzazioni f;
  f.verifica();
  f.logica.spunta("Q101", true);
  EXPECT_EQ(f.stato(1) + ' ' + f.stato(1, 0) + ' ' + f.stato(1, 1), "nero+ rosso+ rosso");
  f.logica.spunta("Q101", false);
  EXPECT_EQ(f.stato(1), "nero+") << "unticking a row leaves its collaborator";
  f.logica.spunta("C1", false);
  EXPECT_EQ(f.stato(1) + ' ' + f.stato(1, 0) + ' ' + f.stato(1, 1), "nero rosso rosso");
  f.logica.spuntaTutti(true);
  for (int ramo = 0; ramo < 3; ++ramo) EXPECT_EQ(f.stato(ramo, 0), "rosso+");
}

// A row's state on the service decides whether it is listed under each
// choice of "Autorizzati"; a row the service does not know is red whatever
// the choice.
TEST(AutorizzazioniWeb, LoStatoSulServizioEIlFiltroAutorizzati) {
  Autorizzazioni f;
  PresenzeWEB web(f.c.http, f.c.interazione, indirizziWEB(f.c.contesto()));
  const qint64 abilitata = web.insContrattoWEB(5, 7, "q", "", "", "", "", "hh", 0, 100).section('|', 1, 1).toLongLong();
  const qint64 disabilitata = f.registraRiga101();
  web.setContrattoWEB(disabilitata, "D", "N");
  f.pubblicaRossi(7, abilitata, disabilitata);
  const struct {
    int autorizzati;
    const char* righe;
  } casi[] = {{2, "Q101 rosso,Q100 verde+"}, {1, "Q100 verde+"}, {0, "Q101 rosso"}};
  FiltriAutorizzazioni filtri;
  filtri.idCollaboratore = 1;
  for (const auto& k : casi) {
    filtri.autorizzati = k.autorizzati;
    f.verifica(filtri);
    QStringList righe;
    for (int i = 0; i < f.logica.albero().at(0).qualifiche.size(); ++i)
      righe << f.nodo(0, i).chiave + ' ' + f.stato(0, i);
    EXPECT_EQ(righe.join(','), k.righe) << k.autorizzati;
  }
  f.esegui("update qualContr set idPresenze = 999 where id = 101");
  filtri.autorizzati = 1;
  f.verifica(filtri);
  ASSERT_EQ(f.logica.albero().at(0).qualifiche.size(), 2);
  EXPECT_EQ(f.nodo(0, 0).chiave + ' ' + f.stato(0, 0), "Q101 rosso");
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());
}

// An error of the service ends the listing there, with its text.
TEST(AutorizzazioniWeb, UnErroreDelServizioFermaLaVerifica) {
  Autorizzazioni f;
  f.pubblicaRossi(7, 77, 78);
  f.servizio.file["checkContratto.php"] = "START|KO|9|Licenza scaduta|END";
  f.verifica();
  EXPECT_EQ(f.messaggi(), QStringList({"Errore riscontrato: Licenza scaduta"}));
  ASSERT_EQ(f.logica.albero().size(), 2);
  EXPECT_TRUE(f.logica.albero()[1].qualifiche.isEmpty()) << "ended at Rossi's first row";
  EXPECT_FALSE(f.logica.inCorso());
}

// "Stop!" answered yes ends the listing after the row under way.
TEST(AutorizzazioniWeb, LoStopChiedeConfermaEFermaDopoLaRiga) {
  Autorizzazioni f;
  f.c.interazione.risposte = {true};
  FiltriAutorizzazioni filtri;
  filtri.idCentro = 1;
  f.logica.verifica(filtri, "NORD", [&f](int fatti, int) {
    if (fatti == 2) f.logica.chiediStop();
  });
  EXPECT_EQ(f.messaggi(), QStringList({"Sei sicuro di voler interrompere la verifica?"}));
  EXPECT_TRUE(f.c.interazione.voci.first().noPredefinito);
  ASSERT_EQ(f.logica.albero().size(), 2);
  EXPECT_EQ(f.logica.albero()[1].qualifiche.size(), 1);
}

// A service that times out, or answers with a page not its own, while the
// ticks are saved leaves every link as it was, names the collaborators it
// did not confirm, and tells a time-out once.
TEST(AutorizzazioniWeb, SenzaRispostaDelServizioICollegamentiRestano) {
  for (const Guasto guasto : {Guasto::lento, Guasto::nonIncorniciata}) {
    Autorizzazioni f;
    const qint64 riga = f.registraRiga101();
    f.pubblicaRossi(7, 0, riga);
    FiltriAutorizzazioni filtri;
    filtri.idDisciplina = 3;
    f.verifica(filtri);
    ASSERT_EQ(f.logica.albero().size(), 1);
    f.logica.spuntaTutti(false);
    f.c.httpVero.impostaAttesa(1);
    f.servizio.ritardoMs = 2500;
    f.servizio.guasto = guasto;
    f.logica.salva(filtri, [](int, int) {});
    EXPECT_EQ(f.collegamenti("dipendenti", 1), "1/7") << int(guasto);
    EXPECT_EQ(f.collegamenti("qualContr", 101), "1/" + QString::number(riga)) << int(guasto);
    const QStringList m = f.messaggi();
    EXPECT_EQ(m.filter("incongruenza").size(), 0) << int(guasto);
    // The time-out is told once for the whole save, not once per request.
    EXPECT_EQ(m.filter("tempo di attesa scaduto (1 secondo)").size(), guasto == Guasto::lento ? 1 : 0)
        << m.join('\n').toStdString();
    ASSERT_EQ(m.filter("non ha risposto").size(), 1) << m.join('\n').toStdString();
    EXPECT_TRUE(m.filter("non ha risposto").first().contains("\r\nROSSI Mario\r\n"));
  }
}

// A service that knows the collaborator by another id: the message, and
// his stored id is not kept.
TEST(AutorizzazioniWeb, UnIdDiversoDalServizioScollegaConMessaggio) {
  Autorizzazioni f;
  f.pubblicaRossi(7, 0, 0);
  FiltriAutorizzazioni filtri;
  filtri.idCollaboratore = 1;
  f.verifica(filtri);
  f.logica.salva(filtri, [](int, int) {});
  EXPECT_EQ(f.messaggi().first(),
            "E' stata riscontrata un'incongruenza con la piattaforma online per il collaboratore Rossi Mario\r\n con "
            "codice fiscale RSSMRA80A01H501U. Contattare il supporto tecnico per una verifica.");
  EXPECT_NE(f.righe("select idPresenze from dipendenti where id = 1"), "7");
}

// While the register's download tab waits for the service, "Verifica"
// lists nothing; once it has finished the listing runs.
TEST(AutorizzazioniWeb, AttendeLaFineDelDownload) {
  Autorizzazioni f;
  bool download = true;
  f.logica.altroLavoroWEB([&download] { return download; });
  f.verifica();
  EXPECT_TRUE(f.logica.albero().isEmpty());
  EXPECT_TRUE(f.messaggi().isEmpty());
  download = false;
  f.verifica();
  EXPECT_EQ(f.logica.albero().size(), 3);
}
