// The receipts tab of the collaborator card as the user drives it: a
// contract chosen, the gross typed into its one row, computed, stored, and
// listed with the total row.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "frm_ricevuta_collaboratore.h"

using namespace brivanto;

namespace {

// Anna Neri's one contract of 2026 at the centre NORD, one qualification
// row at 15,00.
void annaNeri(test::DatiAperti& f) {
  f.c.sessione.idUtenteCorrente = 1;
  f.esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')");
  f.esegui("insert into dipendenti (id, nome, cognome, addREG, addCOM) values (1, 'Anna', 'Neri', '1,5', '0,8')");
  f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  f.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, compLordo, "
           "totQualifiche) values (1, 1, 1, 1, '2026-01-01', '2026-12-31', '2026-12-31', 1, 1)");
  f.esegui("insert into qualContr (idContratto, idSede, idQualifica, idDisciplina, idCcosti, compenso) values "
           "(1, 1, 1, 1, 1, 150000)");
}

// The receipts tab on Anna's contract.
void scegliContratto(SchedaRicevute& scheda) {
  scheda.prepara(1, false, "Anna", "Neri");
  scheda.mostra();
  auto* contratti = scheda.findChild<QComboBox*>("cContrattiRIF");
  ASSERT_EQ(contratti->count(), 1);
  contratti->setCurrentIndex(0);
  emit contratti->activated(0);
}

}  // namespace

TEST(FinestraRicevute, UnaRicevutaDallInserimentoAllElenco) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  annaNeri(f);
  SchedaRicevute scheda(f.c.contesto());
  scegliContratto(scheda);
  EXPECT_EQ(scheda.findChild<QTableView*>("gridCompensi")->model()->rowCount(), 1);
  auto* lordo = scheda.findChild<QLineEdit*>("tCompLordo");
  lordo->clear();
  QTest::keyClicks(lordo, "250");
  EXPECT_EQ(scheda.findChild<QTableView*>("gridCompensi")->model()->index(0, 2).data().toString(), "250,00");
  scheda.findChild<QLineEdit*>("tDataPag")->setText("10/12/2026");
  scheda.findChild<QPushButton*>("cmdCalcola")->click();
  EXPECT_EQ(scheda.findChild<QLineEdit*>("tNetto")->text(), "250,00");
  auto* inserisci = scheda.findChild<QPushButton*>("cmdInsRicevuta");
  ASSERT_TRUE(inserisci->isEnabled());
  f.c.interazione.risposte = {true, false};
  inserisci->click();
  EXPECT_EQ(f.righe("select numRic || '|' || totCompenso || '|' || frmSource from ricevute"),
            "1|" + QString::number(Money::daEuro(250).decimillesimi()) + "|C");
  auto* elenco = scheda.findChild<QTreeWidget*>("listRicevute");
  ASSERT_EQ(elenco->topLevelItemCount(), 2);
  EXPECT_EQ(elenco->topLevelItem(1)->text(0), "TOTALE 1 RICEVUTE");
  EXPECT_EQ(elenco->topLevelItem(1)->text(2), "250,00");
  EXPECT_FALSE(inserisci->isEnabled()) << "the tab is empty again";
}

// The gross typed key by key as the program writes it, and a quantity
// typed in the grid with the keypad's point, reach the stored receipt as
// they read.
TEST(FinestraRicevute, LImportoDigitatoArrivaComeSiLegge) {
  const struct {
    const char* nome;
    std::function<void(SchedaRicevute&)> gesti;
    qint64 lordo;
  } casi[] = {
      {"1.000,50 in the gross",
       [](SchedaRicevute& s) {
         auto* lordo = s.findChild<QLineEdit*>("tCompLordo");
         lordo->setFocus();
         lordo->selectAll();
         QTest::keyClicks(lordo, "1.000,50");
       },
       10005000},
      {"2.5 in the grid's quantity, at 15,00",
       [](SchedaRicevute& s) {
         auto* griglia = s.findChild<QTableView*>("gridCompensi");
         griglia->setFocus();
         const QModelIndex cella = griglia->model()->index(0, 1);
         griglia->setCurrentIndex(cella);
         griglia->edit(cella);
         auto* editor = griglia->viewport()->findChild<QLineEdit*>();
         ASSERT_TRUE(editor);
         editor->selectAll();
         QTest::keyClicks(editor, "2.5");
         QTest::keyClick(editor, Qt::Key_Return);
         QApplication::processEvents();  // the grid commits the cell after the key
       },
       375000},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.nome);
    test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    annaNeri(f);
    SchedaRicevute scheda(f.c.contesto());
    scheda.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
    scegliContratto(scheda);
    k.gesti(scheda);
    scheda.findChild<QLineEdit*>("tDataPag")->setText("10/12/2026");
    scheda.findChild<QPushButton*>("cmdCalcola")->click();
    f.c.interazione.risposte = {true, false};
    scheda.findChild<QPushButton*>("cmdInsRicevuta")->click();
    EXPECT_EQ(f.righe("select totCompenso from ricevute"), QString::number(k.lordo));
    EXPECT_EQ(f.righe("select totCompenso from qualRic"), QString::number(k.lordo));
  }
}
