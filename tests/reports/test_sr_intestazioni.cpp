// The SportRick headings window's logic against a service of our own:
// which headings are offered, and that a SportRick id gets one live centre
// however often and from however many PCs it is imported.
#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "servizio_sportrick_finto.h"
#include "sr_intestazioni.h"

using namespace brivanto;

namespace {

struct Intestazioni : ::testing::Test {
  Intestazioni() {
    d.c.impostazioni.opzSRConn = servizio.base();
    servizio.documenti[richiestaIntestazioni.percorso] = test::documentoSR(
        "ArrayOfIntestazione", "Intestazione",
        {test::intestazioneSR("11", "Polisportiva Zeta Venticinque"), test::intestazioneSR("12", "Accademia Nuoto"),
         test::intestazioneSR("13", "Vecchia", "1"), test::intestazioneSR("14", "Tennis Club")});
    d.esegui("insert into centriSportivi (ragioneSociale, nomeCentro, idSportRick, deleted) values "
             "('Tennis srl', 'Tennis', '14', 1)");
  }
  QString centri() {
    return d.righe("select idSportRick || '|' || ragioneSociale || '|' || sigla from centriSportivi where deleted = 0 "
                   "order by idSportRick");
  }
  test::DatiAperti d{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
  test::ServizioSportRickFinto servizio;
};

}  // namespace

TEST_F(Intestazioni, OffreLeNuoveEImportaLeSpuntate) {
  IntestazioniSportRick i(d.c.contesto());
  ASSERT_TRUE(i.recupera());
  ASSERT_EQ(i.righe().size(), 3);
  EXPECT_EQ(i.righe()[0].nome, "Accademia Nuoto");
  EXPECT_TRUE(i.righe()[0].spuntata);
  // A centre flagged deleted still marks its heading as known.
  EXPECT_EQ(i.righe()[2].nome, "Tennis Club");
  EXPECT_FALSE(i.righe()[2].spuntata);
  EXPECT_EQ(i.righe()[2].note, "Centro Sportivo già inserito con ragione sociale TENNIS SRL");
  EXPECT_EQ(i.totale(), "Totale intestazioni da recuperare: 2");
  EXPECT_TRUE(i.importabile());
  EXPECT_EQ(i.importa(), 2);
  EXPECT_EQ(centri(), "11|Polisportiva Zeta Venticinque|Polisporti,12|Accademia Nuoto|Accademia ");
  EXPECT_EQ(d.righe("select count(*) from logOperazioni where sezione = 'Centri Sportivi' and tipoOperazione = '+'"),
            "1");
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Importazione eseguita correttamente!");
}

TEST_F(Intestazioni, UnaIntestazioneGiaImportataNonDaUnSecondoCentro) {
  IntestazioniSportRick primo(d.c.contesto()), secondo(d.c.contesto());
  ASSERT_TRUE(primo.recupera());
  ASSERT_TRUE(secondo.recupera());
  EXPECT_EQ(primo.importa(), 2);
  // Offered as new before the first import, ticked by hand after a new fetch.
  EXPECT_EQ(secondo.importa(), 0);
  ASSERT_TRUE(secondo.recupera());
  for (int r = 0; r < secondo.righe().size(); ++r) secondo.spunta(r, true);
  EXPECT_FALSE(secondo.importabile());
  EXPECT_EQ(secondo.importa(), 1);  // only the heading whose centre is deleted
  EXPECT_EQ(d.righe("select count(*) from centriSportivi where deleted = 0"), "3");
  const auto& voci = d.c.interazione.voci;
  EXPECT_TRUE(std::any_of(voci.begin(), voci.end(), [](const auto& v) {
    return v.testo.contains("già collegate") && v.testo.contains("Accademia Nuoto");
  }));
}

TEST_F(Intestazioni, DuePostazioniCheImportanoInsiemeCreanoUnCentroPerIntestazione) {
  QProcess uno, due;
  for (QProcess* p : {&uno, &due}) p->start(IMPORTATORE_SPORTRICK, {d.cartella.path(), servizio.base()});
  // The service answers from this process's event loop.
  for (QProcess* p : {&uno, &due})
    while (p->state() != QProcess::NotRunning) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  int creati = 0;
  for (QProcess* p : {&uno, &due}) {
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    creati += p->readAllStandardOutput().trimmed().toInt();
  }
  EXPECT_EQ(creati, 2);
  EXPECT_EQ(centri(), "11|Polisportiva Zeta Venticinque|Polisporti,12|Accademia Nuoto|Accademia ");
}

TEST_F(Intestazioni, SenzaIlDirittoNonImporta) {
  d.c.impostazioni.loginRichiesto = true;
  d.c.sessione.funzioniUtente = QString(16, u'0');
  IntestazioniSportRick i(d.c.contesto());
  ASSERT_TRUE(i.recupera());
  EXPECT_EQ(i.importa(), 0);
  EXPECT_EQ(d.righe("select count(*) from centriSportivi where deleted = 0"), "0");
}

TEST_F(Intestazioni, UnRecuperoFallitoLoDiceENonOffreNulla) {
  IntestazioniSportRick i(d.c.contesto());
  ASSERT_TRUE(i.recupera());
  servizio.guasto = test::ServizioSportRickFinto::Guasto::errore500;
  EXPECT_FALSE(i.recupera());
  EXPECT_TRUE(i.righe().isEmpty());
  EXPECT_FALSE(i.importabile());
  EXPECT_TRUE(d.c.interazione.voci.last().testo.contains("HTTP 500"));
  EXPECT_EQ(i.importa(), 0);
}

// The second centre refused by the database: the first is not kept either,
// and the user is told that nothing was imported.
TEST_F(Intestazioni, UnCentroRifiutatoNonImportaNullaELoDice) {
  test::rifiutaScritture(d.c.db.connessione(), "centriSportivi", "insert", "new.idSportRick = '11'");
  IntestazioniSportRick i(d.c.contesto());
  ASSERT_TRUE(i.recupera());
  EXPECT_EQ(i.importa(), 0);
  EXPECT_EQ(centri(), "");
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Nessuna intestazione è stata importata.");
}
