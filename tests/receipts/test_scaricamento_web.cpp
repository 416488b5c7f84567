// The download tab against the fake web attendance service: attendance and
// amounts stored and confirmed one by one, records not in their format or
// for another row refused and counted apart, a database that refuses a
// record, a confirmation the service refuses, and a failing service.
#include <QFile>
#include <gtest/gtest.h>

#include "club_web.h"
#include "scaricamento_web.h"

using namespace brivanto;
using Guasto = test::ServizioPresenzeFinto::Guasto;

namespace {

// Rossi's rows 100 and 101 published as web contracts 77 and 78.
struct Scaricamento : test::ClubWEB {
  Scaricamento() { pubblicaRossi(7, 77, 78); }
  bool recupera(bool compensi = false, qint64 idCollaboratore = 1) {
    FiltriScaricamento f{1, -1, -1, idCollaboratore, 2026, 3, compensi};
    return logica.recupera(f, "NORD", [](int, int) {});
  }
  const NodoWEB& riga(int ramo, int riga) const { return logica.albero().at(ramo).qualifiche.at(riga); }
  // The web ids confirmed to the service, in order.
  QStringList confermati() const {
    QStringList id;
    for (const auto& r : servizio.richieste)
      if (r.percorso == "/setPresenze.php" || r.percorso == "/setTotale.php") id << r.query.split('&')[1].split('=')[1];
    return id;
  }

  ScaricamentoPresenzeWEB logica{c.contesto()};
};

const QString oreNuoto = "501|100|2026-03-02|1.5|9|0|10|30|hh|P|nota l'acqua|1|30|x";
const QString giornoTennis = "502|101|2026-03-03|0|0|0|0|0|gg|P||8|0|x";

}  // namespace

// An hour record and a day record with quantity 0 (one day, no hours): both
// stored as downloaded rows and confirmed; the rows show green with their
// count. A second download brings nothing new.
TEST(ScaricamentoWeb, PresenzeMemorizzateEConfermate) {
  Scaricamento f;
  f.servizio.presenze[77] = {oreNuoto};
  f.servizio.presenze[78] = {giornoTennis};
  ASSERT_TRUE(f.recupera());
  EXPECT_EQ(f.righe("select idDip || ';' || idCentro || ';' || idQualContr || ';' || giorno || ';' || "
                    "cast(totale * 10 as integer) || ';' || unitaMisura || ';' || tipo || ';' || noteAgg || ';' || "
                    "idPresenze || ';' || sorgente || ';' || ore || ';' || minuti || ';' || iOre || ';' || iMin || ';' || "
                    "fOre || ';' || fMin || ';' || deleted || ';' || incassato || ';' || idRicevuta from presenze "
                    "order by idPresenze"),
            "1;1;100;2026-03-02;15;hh;P;nota l`acqua;501;W;1;30;9;0;10;30;0;0;0,"
            "1;1;101;2026-03-03;10;gg;P;;502;W;0;0;0;0;0;0;0;0;0");
  EXPECT_EQ(f.confermati(), QStringList({"502", "501"})) << "by row: Allenatore, then Istruttore";
  ASSERT_EQ(f.logica.albero().size(), 1);
  EXPECT_EQ(f.logica.albero()[0].collaboratore.testo, "ROSSI Mario");
  EXPECT_EQ(f.riga(0, 0).testo, "Allenatore (Tennis / non definito)" + QString(15, ' ') +
                                    "Totale presenze recuperate: 1");
  EXPECT_EQ(f.riga(0, 1).testo.simplified(), "[PISCINA] Istruttore (Nuoto / Corsi adulti) Totale presenze recuperate: 1");
  EXPECT_EQ(f.riga(0, 0).colore, ColoreNodo::verde);
  EXPECT_TRUE(f.riga(0, 0).spuntato);
  EXPECT_EQ(f.righe("select descrizione from logOperazioni"), "Recupero delle presenze di Marzo 2026 per il centro NORD");
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());

  ASSERT_TRUE(f.recupera());
  EXPECT_EQ(f.righe("select count(*) from presenze"), "2");
  EXPECT_EQ(f.riga(0, 0).colore, ColoreNodo::rosso);
  EXPECT_TRUE(f.riga(0, 0).testo.endsWith("Totale presenze recuperate: 0"));
}

// Records of 13 and 15 fields, one with a day that is no date, one for
// another row and one whose web id is no number are not stored nor
// confirmed; each is logged and counted apart from the stored one.
TEST(ScaricamentoWeb, RecordFuoriFormatoScartatiEContatiAParte) {
  Scaricamento f;
  f.servizio.presenze[77] = {"503|100|2026-03-04|1|9|0|10|0|hh|P|tredici|1|0", oreNuoto,
                             "504|100|2026-03-05|1|9|0|10|0|hh|P|quindici|1|0|x|y",
                             "505|100|5 marzo|1|9|0|10|0|hh|P|giorno|1|0|x", "506|101|2026-03-06|1|9|0|10|0|hh|P|altra|1|0|x",
                             "abc|100|2026-03-07|1|9|0|10|0|hh|P|id|1|0|x"};
  ASSERT_TRUE(f.recupera(false, 1));
  EXPECT_EQ(f.righe("select idPresenze from presenze"), "501");
  EXPECT_EQ(f.confermati(), QStringList({"501"}));
  EXPECT_TRUE(f.riga(0, 1).testo.endsWith("Totale presenze recuperate: 1 - Record scartati: 5"));
  const QString log = f.righe("select descrizione from logOperazioni where tipoOperazione = '!' order by id");
  EXPECT_TRUE(log.startsWith("Non è stato possibile importare la presenza 503|100|2026-03-04|1|9|0|10|0|hh|P|tredici|1|0 "
                             "del collaboratore ROSSI Mario [id: 1]"))
      << log.toStdString();
  EXPECT_EQ(log.count("Non è stato possibile importare la presenza"), 5);
}

// A single record without its closing "*" is no record: nothing stored,
// nothing confirmed, 0 reported.
TEST(ScaricamentoWeb, UnRecordSenzaAsteriscoFinaleNonMemorizzaNulla) {
  Scaricamento f;
  f.servizio.file["getPresenze.php"] = ("START||" + oreNuoto + "|END").toUtf8();
  ASSERT_TRUE(f.recupera());
  EXPECT_EQ(f.righe("select count(*) from presenze"), "0");
  EXPECT_TRUE(f.confermati().isEmpty());
  EXPECT_TRUE(f.riga(0, 1).testo.endsWith("Totale presenze recuperate: 0"));
  EXPECT_EQ(f.riga(0, 1).colore, ColoreNodo::rosso);
}

// Bianchi's contract starts on 30 March: March is downloaded. A row never
// published is shown red and costs no request.
TEST(ScaricamentoWeb, ContrattoCheIniziaIlTrentaERigaNonPubblicata) {
  Scaricamento f;
  f.esegui("update dipendenti set okWeb = 1 where id = 2");
  f.esegui("update qualContr set idPresenze = 79 where id = 110");
  f.servizio.presenze[79] = {"507|110|2026-03-30|2|0|0|0|0|lz|P||0|0|x"};
  f.esegui("update qualContr set idPresenze = 0 where id = 101");
  ASSERT_TRUE(f.recupera(false, -1));
  ASSERT_EQ(f.logica.albero().size(), 2);
  EXPECT_EQ(f.logica.albero()[0].collaboratore.testo, "BIANCHI Anna");
  EXPECT_EQ(f.righe("select idQualContr || ' ' || cast(totale as integer) || ' ' || unitaMisura from presenze"),
            "110 2 lz");
  EXPECT_TRUE(f.riga(1, 0).testo.endsWith(QString(15, ' ') + "*** QUALIFICA NON ABILITATA ***"));
  EXPECT_EQ(f.riga(1, 0).colore, ColoreNodo::rosso);
  EXPECT_EQ(f.pagine().filter("getPresenze").size(), 2);
}

// A record the database refuses is not confirmed: it stays on the service
// for the next download.
TEST(ScaricamentoWeb, UnInserimentoRifiutatoNonEConfermato) {
  Scaricamento f;
  f.servizio.presenze[77] = {oreNuoto};
  test::rifiutaScritture(f.c.db.connessione(), "presenze", "insert");
  ASSERT_TRUE(f.recupera());
  EXPECT_TRUE(f.confermati().isEmpty());
  EXPECT_EQ(f.righe("select count(*) from presenze"), "0");
  EXPECT_EQ(f.servizio.presenze[77], QStringList({oreNuoto}));
  EXPECT_TRUE(f.messaggi().first().startsWith("Codice errore: ")) << f.messaggi().join('\n').toStdString();
  EXPECT_EQ(f.riga(0, 1).colore, ColoreNodo::rosso);
}

// A confirmation the service refuses removes the stored row again; the
// next download brings it back.
TEST(ScaricamentoWeb, UnaConfermaRifiutataToglieLaRiga) {
  Scaricamento f;
  f.servizio.presenze[77] = {oreNuoto};
  f.servizio.confermeRifiutate = {501};
  ASSERT_TRUE(f.recupera());
  EXPECT_EQ(f.righe("select count(*) from presenze"), "0");
  f.servizio.confermeRifiutate.clear();
  ASSERT_TRUE(f.recupera());
  EXPECT_EQ(f.righe("select idPresenze from presenze"), "501");
}

// A confirmation that gets no answer keeps the record: whether the service
// took it (and never sends it again) or not (and sends it again, when it is
// confirmed and not stored twice), the attendance is there once.
TEST(ScaricamentoWeb, UnaConfermaSenzaRispostaNonPerdeLaPresenza) {
  for (const bool presa : {true, false}) {
    Scaricamento f;
    f.servizio.presenze[77] = {oreNuoto};
    if (presa) {
      f.servizio.confermeSenzaRisposta = {501};
    } else {
      f.servizio.guasto = Guasto::connessioneCaduta;
      f.servizio.rispostePrimaDelGuasto = 3;  // row 101 downloaded and checked, row 100 downloaded
    }
    ASSERT_TRUE(f.recupera());
    EXPECT_EQ(f.righe("select idPresenze from presenze"), "501") << presa;
    EXPECT_EQ(f.servizio.presenze[77].isEmpty(), presa);
    f.servizio.guasto = Guasto::nessuno;
    f.servizio.confermeSenzaRisposta.clear();
    ASSERT_TRUE(f.recupera());
    EXPECT_EQ(f.righe("select idPresenze || ';' || deleted from presenze"), "501;0") << presa;
    EXPECT_TRUE(f.servizio.presenze[77].isEmpty()) << presa;
  }
}

// A busy service, a refused page and a dropped connection: the row red,
// the service's failure in the tree; after a page refused the run goes on,
// after a service busy or out of reach it asks nothing more.
TEST(ScaricamentoWeb, ServizioCheNonRispondeORifiuta) {
  const QString interrotto = "*** Non scaricata: recupero interrotto ***";
  const struct {
    Guasto guasto;
    QString coda;
    QString seconda;
  } casi[] = {{Guasto::mysql, "*** Errore: servizio non disponibile ***", interrotto},
              {Guasto::vietato, "*** Errore: Accesso negato al server ***", "*** Errore: Accesso negato al server ***"},
              {Guasto::connessioneCaduta, "*** Errore: servizio non disponibile ***", interrotto}};
  for (const auto& k : casi) {
    Scaricamento f;
    f.servizio.guasto = k.guasto;
    ASSERT_TRUE(f.recupera());
    EXPECT_TRUE(f.riga(0, 0).testo.endsWith(k.coda)) << f.riga(0, 0).testo.toStdString();
    EXPECT_TRUE(f.riga(0, 1).testo.endsWith(k.seconda)) << f.riga(0, 1).testo.toStdString();
    EXPECT_EQ(f.riga(0, 1).colore, ColoreNodo::rosso);
    EXPECT_EQ(f.righe("select count(*) from presenze"), "0");
  }
}

// A service that refuses, never answers or answers over the limit costs
// one request, not one time-out per row: the run stops there and the tree
// says what was not downloaded. One that stops answering after a record
// was confirmed keeps it; the records left stay on the service.
TEST(ScaricamentoWeb, IlRecuperoSiFermaAlPrimoGuasto) {
  const QString nonScaricata = "*** Errore: servizio non disponibile ***";
  const struct {
    Guasto guasto;
    int risposteBuone;
    int richieste;
    QString prima;
  } casi[] = {
      {Guasto::nessuno, 0, 0, nonScaricata},  // nothing listens
      {Guasto::lento, 0, 1, nonScaricata},
      {Guasto::enorme, 0, 1, nonScaricata},
      {Guasto::lento, 2, 3, "Totale presenze recuperate: 2 - Recupero interrotto"},
  };
  for (const auto& k : casi) {
    Scaricamento f;
    f.c.httpVero.impostaAttesa(1);
    f.servizio.guasto = k.guasto;
    f.servizio.ritardoMs = 5000;
    f.servizio.rispostePrimaDelGuasto = k.risposteBuone;
    f.servizio.presenze[77] = {oreNuoto};
    f.servizio.presenze[78] = {giornoTennis, "503|101|2026-03-04|0|0|0|0|0|gg|P||8|0|x"};
    if (k.guasto == Guasto::nessuno) f.c.sessione.urlPresenzeWeb = test::indirizzoSpento();
    ScaricamentoPresenzeWEB logica{f.c.contesto()};
    ASSERT_TRUE(logica.recupera({1, -1, -1, 1, 2026, 3, false}, "NORD", [](int, int) {}));
    EXPECT_EQ(f.servizio.richieste.size(), k.richieste);
    const QList<NodoWEB>& righe = logica.albero().at(0).qualifiche;
    ASSERT_EQ(righe.size(), 2);
    EXPECT_TRUE(righe[0].testo.endsWith(k.prima)) << righe[0].testo.toStdString();
    EXPECT_TRUE(righe[1].testo.endsWith("*** Non scaricata: recupero interrotto ***"));
    EXPECT_EQ(righe[1].colore, ColoreNodo::rosso);
    // The record whose confirmation timed out is kept: the service may have
    // taken it.
    EXPECT_EQ(f.righe("select idPresenze from presenze order by idPresenze"), k.risposteBuone ? "502,503" : "");
    EXPECT_EQ(f.messaggi().size(), 1);
  }
}

// A service that fails tells it once for the whole run, with why; the
// next run tells it again.
TEST(ScaricamentoWeb, UnGuastoSiDiceUnaVoltaPerRecupero) {
  const struct {
    Guasto guasto;
    const char* messaggio;
  } casi[] = {
      {Guasto::connessioneCaduta,
       "Richiesta al server delle presenze online non riuscita: connessione chiusa dal server."},
      {Guasto::enorme,
       "Richiesta al server delle presenze online non riuscita: la risposta supera il limite di 512 kB."},
      {Guasto::mysql, "In questo momento il server è occupato. Si prega di riprovare più tardi."},
  };
  for (const auto& k : casi) {
    Scaricamento f;
    f.servizio.guasto = k.guasto;
    ASSERT_TRUE(f.recupera());
    EXPECT_EQ(f.messaggi(), QStringList({k.messaggio}));
    ASSERT_TRUE(f.recupera());
    EXPECT_EQ(f.messaggi(), QStringList(2, k.messaggio));
  }
}

// Amounts, where the installation records them online: stored with the
// month, the note with a backtick, shown with both amounts; the receipts
// are offered them.
TEST(ScaricamentoWeb, CompensiMemorizzatiConIlMese) {
  Scaricamento f;
  f.c.impostazioni.opzCompensiWeb = 1;
  EXPECT_EQ(f.logica.elencoTipi().voci.size(), 2);
  EXPECT_EQ(f.logica.elencoTipi().selezionata, 1);
  f.servizio.compensi[77] = {"601|100|120.50|10.00|nota l'extra|x", "602|100|12,5|0|virgola|x"};
  ASSERT_TRUE(f.recupera(true));
  EXPECT_EQ(f.righe("select idCompenso || ';' || idDip || ';' || idCentro || ';' || idQualContr || ';' || anno || ';' || "
                    "mese || ';' || importo || ';' || rimborso || ';' || noteAgg || ';' || idRicevuta from compensiWEB"),
            "601;1;1;100;2026;3;1205000;100000;nota l`extra;0");
  EXPECT_EQ(f.confermati(), QStringList({"601"}));
  EXPECT_TRUE(f.riga(0, 1).testo.endsWith("Compenso: 120,50 - Rimborso: 10,00 - Record scartati: 1"));
  EXPECT_EQ(f.riga(0, 1).colore, ColoreNodo::verde);
  EXPECT_EQ(f.riga(0, 0).colore, ColoreNodo::rosso) << "no amount";
}

// "Stop!" confirmed ends the run after the row under way; the log line is
// written all the same.
TEST(ScaricamentoWeb, LoStopConfermatoFerma) {
  Scaricamento f;
  f.c.interazione.risposte = {true};
  FiltriScaricamento filtri{1, -1, -1, 1, 2026, 3, false};
  ASSERT_TRUE(f.logica.recupera(filtri, "NORD", [&f](int fatti, int) {
    if (fatti == 1) f.logica.richiediStop();
  }));
  EXPECT_EQ(f.messaggi(), QStringList({"Sei sicuro di voler interrompere il recupero delle presenze?"}));
  EXPECT_EQ(f.logica.albero()[0].qualifiche.size(), 1);
  EXPECT_EQ(f.righe("select count(*) from logOperazioni"), "1");
}

TEST(ScaricamentoWeb, SenzaCentroNonParte) {
  Scaricamento f;
  EXPECT_FALSE(f.logica.recupera({-1, -1, -1, -1, 2026, 3, false}, "", [](int, int) {}));
  EXPECT_EQ(f.messaggi(), QStringList({"Specificare un centro sportivo!"}));
  EXPECT_TRUE(f.servizio.richieste.isEmpty());
}

// A record of a hundred thousand characters on one line is refused like
// any other, and the log quotes only its start.
TEST(ScaricamentoWeb, UnRecordLunghissimoSiAnnotaInBreve) {
  Scaricamento f;
  f.c.sessione.debugAttivo = true;
  f.servizio.presenze[77] = {"507|100|" + QString(100000, u'x')};
  ASSERT_TRUE(f.recupera(false, 1));
  EXPECT_EQ(f.righe("select count(*) from presenze"), "0");
  EXPECT_TRUE(f.riga(0, 1).testo.endsWith("Record scartati: 1"));
  EXPECT_TRUE(f.righe("select descrizione from logOperazioni where tipoOperazione = '!'")
                  .startsWith("Non è stato possibile importare la presenza 507|100|xxx"));
  QFile traccia(f.c.traccia.fileDelGiorno());
  ASSERT_TRUE(traccia.open(QIODevice::ReadOnly));
  const QByteArray righe = traccia.readAll();
  ASSERT_TRUE(righe.contains("507|100|xxx"));
  for (const QByteArray& riga : righe.split('\n')) EXPECT_LT(riga.size(), 500) << riga.left(100).toStdString();
}
