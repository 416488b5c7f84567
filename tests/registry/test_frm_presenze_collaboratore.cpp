// The attendance tab of the collaborator card: the month's contracts and
// attendance as the register reads them, the calendar view, a ticked row
// deleted; read-only, nothing is deleted.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "controlli_prova.h"
#include "frm_presenze_collaboratore.h"

using namespace brivanto;
using test::controllo;

namespace {

// Mario Rossi's contract 10 at NORD for the season, paid by the hour, with
// two hours on 2 March 2026.
struct FinestraPresenzeCollaboratore : test::DatiAperti, ::testing::Test {
  // The rows form a chain that must agree on its ids: collaborator 1, contract 10, qualification
  // row 100, attendance 1. The session's current collaborator has to be the same 1, since the tab
  // is given no id by the tests. The date passed to the base lies in March 2026, the month of the
  // attendance row and the one the first test expects to find selected.
  FinestraPresenzeCollaboratore() : test::DatiAperti(QDateTime(QDate(2026, 3, 14), QTime(9, 0))) {
    c.sessione.idDipCorrente = 1;
    esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')");
    esegui("insert into dipendenti (id, nome, cognome) values (1, 'Mario', 'Rossi')");
    esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, totQualifiche) "
           "values (10, 1, 1, 1, '2025-09-01', '2026-06-30', '2026-06-30', 1)");
    // Amounts are stored in ten-thousandths of a euro, so 200000 is 20,00.
    esegui("insert into qualContr (id, idContratto, idSede, idQualifica, idDisciplina, idCcosti, idUMcompenso, "
           "compenso, percentuale, deleted) values (100, 10, 1, 1, 1, 1, 1, 200000, 0, 0)");
    esegui("insert into presenze (id, idDip, idCentro, idQualContr, giorno, totale, unitaMisura, sorgente) values "
           "(1, 1, 1, 100, '2026-03-02', 2, 'hh', 'M')");
  }
  // The list's model, whose rows the tab fills.
  static QStandardItemModel* modello(SchedaPresenze& f) {
    // The cast gives null if the view holds another kind of model.
    return qobject_cast<QStandardItemModel*>(controllo<QTreeView>(f, "listPresenze")->model());
  }
  // Ticks the first row, clicks it (which enables deleting) and deletes,
  // answering Yes.
  void eliminaLaPrima(SchedaPresenze& f) {
    // A tick marks the row but does not enable the button, which the next check proves before the
    // click.
    modello(f)->item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_FALSE(controllo<QPushButton>(f, "cmdEliminaP")->isEnabled()) << "until a row is clicked";
    // The signal is emitted directly because the second test never shows the window, so there is
    // no drawn row to click with the mouse.
    emit controllo<QTreeView>(f, "listPresenze")->clicked(modello(f)->index(0, 0));
    c.interazione.risposte = {true};
    controllo<QPushButton>(f, "cmdEliminaP")->click();
  }
  // Initialised after the base that holds c but before the constructor's body, so the context is
  // made before the session's collaborator and the rows are set.
  Contesto contesto = c.contesto();
};

}  // namespace

TEST_F(FinestraPresenzeCollaboratore, IlMeseDelCollaboratoreEUnaRigaEliminata) {
  SchedaPresenze f(contesto);
  f.show();
  f.prepara(false);
  EXPECT_EQ(controllo<QComboBox>(f, "cCentriP")->currentText(), "NORD");
  // The months count from zero, so March is 2.
  EXPECT_EQ(controllo<QComboBox>(f, "cMesiP")->currentIndex(), 2);
  EXPECT_EQ(controllo<QComboBox>(f, "cAnniP")->currentText(), "2026");
  auto* contratti = controllo<QComboBox>(f, "cContrattiP");
  ASSERT_EQ(contratti->count(), 1);
  EXPECT_EQ(contratti->currentIndex(), 0) << "the only contract is chosen";
  auto* righeMese = modello(f);
  ASSERT_NE(righeMese, nullptr);
  ASSERT_EQ(righeMese->rowCount(), 1);
  // 2 March 2026 is a Monday; the row shows the weekday and the day without the month.
  EXPECT_EQ(righeMese->item(0, 0)->text(), "lunedì, 2");
  EXPECT_GE(controllo<QTreeView>(f, "listRiepPresenze")->model()->rowCount(), 1);
  EXPECT_TRUE(controllo<QPushButton>(f, "cmdStampaPresenze")->isEnabled());

  controllo<QPushButton>(f, "cmdCalendario")->click();
  // isVisible is true only inside a shown window, so this test needs the show() above.
  EXPECT_TRUE(controllo<QTableView>(f, "gridPresenzeMese")->isVisible());
  EXPECT_FALSE(controllo<QTreeView>(f, "listPresenze")->isVisible());
  controllo<QPushButton>(f, "cmdTabella")->click();
  EXPECT_TRUE(controllo<QTreeView>(f, "listPresenze")->isVisible());

  eliminaLaPrima(f);
  // Deleting only sets the flag: the row stays in the table, while the list drops it and, left
  // empty, disables printing.
  EXPECT_EQ(righe("select deleted from presenze where id = 1"), "1");
  EXPECT_EQ(righeMese->rowCount(), 0);
  EXPECT_FALSE(controllo<QPushButton>(f, "cmdStampaPresenze")->isEnabled());
}

TEST_F(FinestraPresenzeCollaboratore, InSolaLetturaNienteSiElimina) {
  SchedaPresenze f(contesto);
  f.prepara(true);
  auto* righeMese = modello(f);
  ASSERT_EQ(righeMese->rowCount(), 1);
  // The button is enabled by the click here too; read-only shows itself as a refusal when it is
  // pressed, and both the stored row and the list stay as they were.
  eliminaLaPrima(f);
  EXPECT_EQ(c.interazione.voci.last().testo, testoSchedaSolaLettura);
  EXPECT_EQ(righe("select deleted from presenze where id = 1"), "0");
  EXPECT_EQ(righeMese->rowCount(), 1);
}
