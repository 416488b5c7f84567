/*
 * Drives the update window with the test installation's ports and reads its labels, button and bar
 * by object name. One test runs a whole update, with avvia first and esegui after it; the others
 * call the display methods directly, without a run, and check text, colour and visibility. The
 * test installation is declared before the window, so it outlives it.
 */
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include "frm_live_update.h"
#include "cliente_http_curl.h"
#include "impianto_prova.h"

namespace brivanto::test {
namespace {

// The version given here is the one the window title shows, as in [V.3.00.000].
ImpiantoLiveUpdate impianto(const ImpiantoProva& p) {
  return {p.cartellaProgramma(), p.dati.path(), {}, QStringLiteral("3.00.000"), chiavePubblicaProva()};
}

// The window of a whole update: it shows each step as the run tells it.
TEST(FrmMAIN, MostraIPassiDellAggiornamentoEPoiSiChiude) {
  ImpiantoProva p;
  FrmMAIN finestra(impianto(p), PortiLiveUpdate{*p.http, *p.zip, p.interazione, p.azioni, p.orologio, p.postazione,
                                                 [&p](const QString& programma) {
                                                   // Records the program instead of starting it, and
                                                   // reports success so that the run ends normally.
                                                   p.programmiAvviati << programma;
                                                   return riuscito();
                                                 }});
  ASSERT_TRUE(finestra.avvia());
  // The two blanks surround the place of the product name, still empty before the run; afterwards
  // BRIVANTO stands between them.
  EXPECT_EQ(finestra.windowTitle(), QStringLiteral("LiveUpdate  [V.3.00.000]"));
  const auto* server = finestra.findChild<QLabel*>(QStringLiteral("labServer"));
  EXPECT_EQ(server->text(), QStringLiteral("[   ] Collegamento al server..."));
  EXPECT_EQ(finestra.findChild<QLabel*>(QStringLiteral("LblDLD"))->text(), QStringLiteral("[   ] Download files"));
  // isVisibleTo asks whether the widget would show if the window did, so the answer does not
  // depend on the window being on screen.
  EXPECT_FALSE(finestra.findChild<QPushButton*>(QStringLiteral("CmdAGGIORNA"))->isVisibleTo(&finestra));
  EXPECT_FALSE(finestra.findChild<QLabel*>(QStringLiteral("infoRecord"))->isVisibleTo(&finestra));

  // Returns the exit code once the update is over. The window is then hidden but not destroyed, so
  // its widgets can still be read below.
  EXPECT_EQ(finestra.esegui(), 0);
  EXPECT_FALSE(finestra.isVisible());
  EXPECT_EQ(finestra.windowTitle(), QStringLiteral("LiveUpdate BRIVANTO [V.3.00.000]"));
  EXPECT_EQ(server->text(), QStringLiteral("[ v ] Server: SERVER-K"));
  EXPECT_TRUE(server->styleSheet().contains(QStringLiteral("rgb(0, 128, 0)")));
  const auto* aggiornamento = finestra.findChild<QLabel*>(QStringLiteral("LblUPD"));
  EXPECT_EQ(aggiornamento->text(), QStringLiteral("[ v ] Aggiornamento files"));
  EXPECT_EQ(finestra.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value(), 0);
  EXPECT_EQ(p.programmiAvviati.size(), 1);
}

TEST(FrmMAIN, IColoriDeiPassi) {
  ImpiantoProva p;
  // The empty launcher is enough here: no run is started, so no program has to be.
  FrmMAIN finestra(impianto(p), PortiLiveUpdate{*p.http, *p.zip, p.interazione, p.azioni, p.orologio, p.postazione, {}});
  const auto* inf = finestra.findChild<QLabel*>(QStringLiteral("LblINF"));
  finestra.mostraPasso(PassoLiveUpdate::informazioni, {QStringLiteral("[ . ] Lettura informazioni"), StatoPasso::inCorso});
  EXPECT_EQ(inf->text(), QStringLiteral("[ . ] Lettura informazioni"));
  EXPECT_TRUE(inf->styleSheet().contains(QStringLiteral("rgb(255, 128, 0)")));
  // Going back from in progress to not started shows that the colour follows the state passed in,
  // not the order of the calls.
  finestra.mostraPasso(PassoLiveUpdate::informazioni, {QStringLiteral("[   ] Lettura informazioni"), StatoPasso::nonIniziato});
  EXPECT_TRUE(inf->styleSheet().contains(QStringLiteral("rgb(0, 0, 128)")));
}

// The counter of a data load shows beside the bar only while it counts.
TEST(FrmMAIN, IlContatoreDelCaricamento) {
  ImpiantoProva p;
  FrmMAIN finestra(impianto(p), PortiLiveUpdate{*p.http, *p.zip, p.interazione, p.azioni, p.orologio, p.postazione, {}});
  const auto* contatore = finestra.findChild<QLabel*>(QStringLiteral("infoRecord"));
  finestra.mostraContatore(QStringLiteral("1.234"));
  EXPECT_TRUE(contatore->isVisibleTo(&finestra));
  EXPECT_EQ(contatore->text(), QStringLiteral("1.234"));
  // An empty text is the signal to hide the counter.
  finestra.mostraContatore({});
  EXPECT_FALSE(contatore->isVisibleTo(&finestra));
}

}  // namespace
}  // namespace brivanto::test
