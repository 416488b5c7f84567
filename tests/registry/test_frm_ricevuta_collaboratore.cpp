// The receipts tab of the collaborator card as the user drives it: a
// contract chosen, the gross typed into its one row, computed, stored, and
// listed with the total row.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "frm_ricevuta_collaboratore.h"

using namespace brivanto;

TEST(FinestraRicevute, UnaRicevutaDallInserimentoAllElenco) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  f.c.sessione.idUtenteCorrente = 1;
  f.esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')");
  f.esegui("insert into dipendenti (id, nome, cognome, addREG, addCOM) values (1, 'Anna', 'Neri', '1,5', '0,8')");
  f.esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
  f.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, dataFineEFF, compLordo, "
           "totQualifiche) values (1, 1, 1, 1, '2026-01-01', '2026-12-31', '2026-12-31', 1, 1)");
  f.esegui("insert into qualContr (idContratto, idSede, idQualifica, idDisciplina, idCcosti, compenso) values "
           "(1, 1, 1, 1, 1, 150000)");
  SchedaRicevute scheda(f.c.contesto());
  scheda.prepara(1, false, "Anna", "Neri");
  scheda.mostra();
  auto* contratti = scheda.findChild<QComboBox*>("cContrattiRIF");
  ASSERT_EQ(contratti->count(), 1);
  contratti->setCurrentIndex(0);
  emit contratti->activated(0);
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
