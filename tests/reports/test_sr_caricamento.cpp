// The SportRick loader against a service of our own on 127.0.0.1: what a
// good reply stores, and that a failed or unreadable one changes nothing.
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "servizio_sportrick_finto.h"
#include "sr_caricamento.h"

using namespace brivanto;
using test::ServizioSportRickFinto;

namespace {

// Each test puts a document on the local service, loads it through caricaSportRick and reads the
// resulting table back through d as one string, with columns joined by '|' and rows by a comma.
// The members are built before the constructor body runs, so the service already has an address
// when the body writes it into the settings that the loader's context is taken from.
struct Caricamento : ::testing::Test {
  Caricamento() { d.c.impostazioni.opzSRConn = servizio.base(); }
  Esito<int> carica(const RichiestaSR& r, const QUrlQuery& q = {}) { return caricaSportRick(d.c.contesto(), r, q); }
  // Replies are kept by request path, so serving the same request again replaces the earlier
  // document; tests use this to change the reply between two loads.
  void servi(const RichiestaSR& r, const QByteArray& documento) { servizio.documenti[r.percorso] = documento; }
  test::DatiAperti d{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
  ServizioSportRickFinto servizio;
};

// Wraps the fields of a single record, so a load that goes well must count exactly 1.
QByteArray operatore(const QByteArray& campi) { return test::documentoSR("ArrayOfOperatore", "Operatore", {campi}); }

}  // namespace

TEST_F(Caricamento, UnaRispostaBuonaRiempieLaTabellaConLeSueColonne) {
  const QByteArray lunga300 = QByteArray(300, 'x');
  servi(richiestaOperatori,
        operatore("<id>7</id><cognome>D'Amico</cognome><nome>Anna\r\nMaria</nome><note>" + lunga300 +
                  "</note><indirizzo>" + lunga300 + "</indirizzo><recapito><via>A</via><civico>1</civico></recapito>"
                  "<sconosciuto>z</sconosciuto><email attributo=\"a\">a@b.it</email>"));
  const Esito<int> e = carica(richiestaOperatori, QUrlQuery(QStringLiteral("intestazioneid=5")));
  ASSERT_TRUE(e) << e.motivo().toStdString();
  EXPECT_EQ(*e, 1);
  // What is stored differs from what was sent: the apostrophe becomes a backtick, the line break
  // inside the name becomes one space, and note goes into noteAgg cut from 300 to 250 characters
  // while indirizzo keeps all 300. The nested recapito, the unknown element and the attribute on
  // email must neither fail the load nor end up in a column.
  EXPECT_EQ(d.righe("select id || '|' || cognome || '|' || nome || '|' || length(noteAgg) || '|' || "
                    "length(indirizzo) || '|' || email from SR_operatori"),
            "7|D`Amico|Anna Maria|250|300|a@b.it");
  // An assertion rather than an expectation, because the lines below index the first request and
  // would read past the end of an empty list.
  ASSERT_EQ(servizio.richieste.size(), 1);
  EXPECT_EQ(servizio.richieste[0].percorso, "Compensi/getOperatori");
  EXPECT_EQ(servizio.richieste[0].valori.queryItemValue("intestazioneid"), "5");
}

TEST_F(Caricamento, IValoriDelleRichiesteVannoCodificati) {
  servi(richiestaCompensi, test::documentoSR("ArrayOfCompenso", "Compenso", {}));
  QUrlQuery q;
  // The value carries a query separator on purpose. Sent unencoded, it would split into
  // intestazioneid=5 and a second anno=1999, and the service would see two years; encoded, it
  // arrives whole and anno has the single value 2026.
  q.addQueryItem(QStringLiteral("intestazioneid"), QStringLiteral("5&anno=1999"));
  q.addQueryItem(QStringLiteral("anno"), QStringLiteral("2026"));
  ASSERT_TRUE(carica(richiestaCompensi, q));
  ASSERT_EQ(servizio.richieste.size(), 1);
  EXPECT_EQ(servizio.richieste[0].valori.queryItemValue("intestazioneid", QUrl::FullyDecoded), "5&anno=1999");
  EXPECT_EQ(servizio.richieste[0].valori.allQueryItemValues("anno"), QStringList{"2026"});
}

TEST_F(Caricamento, UnaRispostaSenzaRecordSvuotaLaTabella) {
  servi(richiestaIntestazioni, test::documentoSR("ArrayOfIntestazione", "Intestazione",
                                                 {test::intestazioneSR("1", "Nord"), test::intestazioneSR("2", "Sud")}));
  ASSERT_TRUE(carica(richiestaIntestazioni));
  EXPECT_EQ(d.righe("select id || '|' || nome || '|' || deleted from SR_intestazioni order by ordine"), "1|Nord|0,2|Sud|0");
  // An empty list is a valid answer, unlike an empty body: the load succeeds with 0 and the two
  // rows stored before must go, because a load replaces the table's contents instead of adding to
  // them.
  servi(richiestaIntestazioni, test::documentoSR("ArrayOfIntestazione", "Intestazione", {}));
  const Esito<int> e = carica(richiestaIntestazioni);
  ASSERT_TRUE(e);
  EXPECT_EQ(*e, 0);
  EXPECT_EQ(d.righe("select count(*) from SR_intestazioni"), "0");
}

// Whatever went wrong, the rows of the last good load stay and the caller
// learns why, in a few lines: a reply on one line of megabytes is quoted
// only around the place where it went wrong.
TEST_F(Caricamento, UnaRispostaCattivaNonToccaLaTabella) {
  servi(richiestaIntestazioni,
        test::documentoSR("ArrayOfIntestazione", "Intestazione", {test::intestazioneSR("1", "Nord")}));
  // This one good load provides the row 1|Nord that every case below must find untouched; it is
  // not repeated between cases, so a failure that altered the table would show from that case on.
  ASSERT_TRUE(carica(richiestaIntestazioni));
  struct Caso {
    const char* nome;
    QByteArray corpo;
    ServizioSportRickFinto::Guasto guasto;
    // Matched as a part of the message, so a case gives only the words and positions that matter
    // to it.
    const char* motivo;
  };
  // Columns count from 1 and point just past the offending text: the root tag takes 21 characters,
  // the bad \x01 is the 22nd, and column 23 is reported. On the long line, 40000 records of 47
  // characters make 1880000, the root tag adds 21 and the broken record 35, which gives 1880057.
  // The document of 32 MB of spaces passes the limit by its two tags alone, 43 bytes.
  const Caso casi[] = {
      {"malformata", "<?xml version=\"1.0\"?>\n<ArrayOfIntestazione>\n<Intestazione><id>2</id>\n",
       ServizioSportRickFinto::Guasto::nessuno,
       "non leggibile: il documento si interrompe prima della fine\r\nLinea "},
      // The reader's reasons in Italian, never its English ("Start tag
      // expected.").
      {"testo semplice", "Servizio sospeso", ServizioSportRickFinto::Guasto::nessuno,
       "non leggibile: era atteso un elemento XML\r\nLinea 1, colonna 2\r\nServizio sospeso"},
      {"carattere non ammesso", "<ArrayOfIntestazione>\x01</ArrayOfIntestazione>",
       ServizioSportRickFinto::Guasto::nessuno, "non leggibile: carattere o testo inatteso\r\nLinea 1, colonna 23"},
      {"vuota", "", ServizioSportRickFinto::Guasto::nessuno, "vuota"},
      {"malformata su una riga",
       "<ArrayOfIntestazione>" + test::intestazioneSR("1", "Nord").repeated(40000) + "<Intestazione><id>2</id></Intestaz>" +
           test::intestazioneSR("3", "Sud").repeated(40000) + "</ArrayOfIntestazione>",
       ServizioSportRickFinto::Guasto::nessuno,
       "un elemento si chiude con un nome diverso da quello con cui si apre\r\nLinea 1, colonna 1880057\r\n"
       "...id>2</id></Intestaz><id>3</id>"},
      {"altro documento", "<html><body>manutenzione</body></html>", ServizioSportRickFinto::Guasto::nessuno,
       "inatteso"},
      {"errore del server", "", ServizioSportRickFinto::Guasto::errore500, "HTTP 500"},
      {"connessione caduta", "", ServizioSportRickFinto::Guasto::connessioneCaduta, "contattare"},
      // Once one call deeper per level: the stack ran out long before the end.
      {"annidata", "<ArrayOfIntestazione>" + QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000) +
                       "</ArrayOfIntestazione>",
       ServizioSportRickFinto::Guasto::nessuno, "non leggibile: elementi annidati oltre 64 livelli"},
      {"enorme", "<ArrayOfIntestazione>" + QByteArray(32 * 1024 * 1024, ' ') + "</ArrayOfIntestazione>",
       ServizioSportRickFinto::Guasto::nessuno, "non leggibile: supera i 32 MB"},
      {"40 MB compressi", "", ServizioSportRickFinto::Guasto::compresso40MB, "non leggibile: supera i 32 MB"},
  };
  for (const Caso& k : casi) {
    servi(richiestaIntestazioni, k.corpo);
    // Set on every round, also to nessuno, so that the fault of one case does not carry over into
    // the next.
    servizio.guasto = k.guasto;
    const Esito<int> e = carica(richiestaIntestazioni);
    EXPECT_FALSE(e) << k.nome;
    EXPECT_TRUE(e.motivo().contains(QLatin1String(k.motivo))) << k.nome << ": " << e.motivo().left(300).toStdString();
    // Keeps the message short whatever the size of the reply; the long line has well over three
    // million characters.
    EXPECT_LT(e.motivo().size(), 400) << k.nome;
    EXPECT_EQ(d.righe("select id || '|' || nome from SR_intestazioni"), "1|Nord") << k.nome;
  }
  d.c.impostazioni.opzSRConn.clear();
  EXPECT_FALSE(carica(richiestaIntestazioni));
}

TEST_F(Caricamento, LeTabelleDiLavoroSonoDiQuestaConnessione) {
  servi(richiestaIntestazioni,
        test::documentoSR("ArrayOfIntestazione", "Intestazione", {test::intestazioneSR("1", "Nord")}));
  ASSERT_TRUE(carica(richiestaIntestazioni));
  // A second context opens the same database through the same configuration, as another
  // workstation would. Its load of an empty list clears its own SR_intestazioni only; if the table
  // were shared, the first connection would lose 1|Nord here.
  test::ContestoDiProva altro(d.cartella.path(), 2, QStringLiteral("PC2"), d.c.orologio.adesso());
  ASSERT_TRUE(altro.db.apri(d.cartella.configurazione()));
  altro.impostazioni.opzSRConn = servizio.base();
  servi(richiestaIntestazioni, test::documentoSR("ArrayOfIntestazione", "Intestazione", {}));
  ASSERT_TRUE(caricaSportRick(altro.contesto(), richiestaIntestazioni));
  EXPECT_EQ(d.righe("select id || '|' || nome from SR_intestazioni"), "1|Nord");
}
