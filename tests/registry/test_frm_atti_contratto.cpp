// "Prolungamento contratto" / "Cessazione contratto": the acts listed, a
// refusal that focuses its date, an act recorded into the card's edit, the
// other operation chosen on the same window.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "contratto_prova.h"
#include "controlli_prova.h"
#include "frm_atti_contratto.h"

using namespace brivanto;
using test::controllo;

TEST(FinestraAttiContratto, ProlungamentoRifiutatoPoiRegistrato) {
  test::ContrattoDiProva f;
  ModificaContratto modifica{f.date()};
  {
    frmScadContratti d(f.c.contesto(), 10, u'P', modifica, "Compensi [Sportivi] ", "Mario Rossi");
    d.show();
    EXPECT_EQ(d.windowTitle(), "Prolungamento contratto");
    EXPECT_EQ(controllo<QPushButton>(d, "cmdOperazione")->text(), "Prolunga");
    EXPECT_EQ(controllo<QTreeWidget>(d, "listaScadenze")->topLevelItemCount(), 0);
    auto* data = controllo<QLineEdit>(d, "tDataContratto");
    auto* scadenza = controllo<QLineEdit>(d, "tdataScadenza");
    EXPECT_EQ(data->text(), "14/12/2026") << "today";
    data->setText(QStringLiteral("01/06/2025"));
    scadenza->setText(QStringLiteral("30/06/2025"));
    controllo<QPushButton>(d, "cmdOperazione")->click();
    EXPECT_EQ(f.ultimo(), "E' già presente un contratto successivo o uguale alla data di scadenza indicata");
    EXPECT_EQ(d.focusWidget(), scadenza);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(modifica.scadenzeModificate);

    scadenza->setText(QStringLiteral("01/07/2025"));
    f.c.interazione.risposte = {true};
    controllo<QPushButton>(d, "cmdOperazione")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  EXPECT_EQ(modifica.date.fineEffettiva, QDate(2025, 7, 1));
  EXPECT_EQ(modifica.precFine, QDate(2025, 6, 30));
  EXPECT_TRUE(modifica.scadenzeModificate);

  // Opened again: the act is listed; the cessation is chosen on the window.
  frmScadContratti d(f.c.contesto(), 10, u'P', modifica, "Compensi [Sportivi] ", "Mario Rossi");
  auto* elenco = controllo<QTreeWidget>(d, "listaScadenze");
  ASSERT_EQ(elenco->topLevelItemCount(), 1);
  EXPECT_EQ(elenco->topLevelItem(0)->text(0) + elenco->topLevelItem(0)->text(1) + elenco->topLevelItem(0)->text(2),
            "P01/06/202501/07/2025");
  EXPECT_FALSE(controllo<QPushButton>(d, "cmdElimina")->isEnabled());
  controllo<QRadioButton>(d, "oScadenza1")->click();
  EXPECT_EQ(d.windowTitle(), "Cessazione contratto");
  EXPECT_EQ(controllo<QPushButton>(d, "cmdOperazione")->text(), "Cessa");
}

// At the desktop's font and at 11 points, the acts listed read whole, their
// headings included.
TEST(FinestraAttiContratto, GliAttiSiLeggonoInteriAncheConUnCarattereGrande) {
  test::ContrattoDiProva f;
  ModificaContratto modifica{f.date()};
  f.esegui("insert into scadContratti (idContratto, tipoOperazione, dataContratto, nuovaScadenza) values "
           "(10, 'P', '2025-06-01', '2025-07-01')");
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    const test::CarattereDesktop carattere(punti);
    frmScadContratti d(f.c.contesto(), 10, u'C', modifica, "Compensi [Sportivi] ", "Mario Rossi");
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.grab();  // laid out as it is drawn
    EXPECT_EQ(test::testiTagliati(d), QStringList());
    EXPECT_EQ(test::celleTagliate(d), QStringList());
  }
}
