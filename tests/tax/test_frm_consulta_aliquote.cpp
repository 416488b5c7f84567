/*
 * Drives the rates dialog through its widgets, found by object name, on a prepared database with a
 * fixed clock and a recorder for outside actions. Changing a combo box, radio button or tick box
 * runs the dialog's own handlers, and the tests read the outcome back from labels, grid models,
 * the settings table and the session thresholds. Where a test needs to see what one dialog saved,
 * it builds another on the same settings.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

#include "controlli_prova.h"
#include "frm_consulta_aliquote.h"
#include "impostazioni.h"
#include "registri.h"
#include "schema.h"
#include "sessione.h"
#include "valori_prova.h"

using namespace brivanto;

namespace {

struct FormAliquote : ::testing::Test {
  void SetUp() override {
    const EsitoSemplice schema = preparaSchema(*p.db, "3.00.000");
    ASSERT_TRUE(schema) << schema.motivo().toStdString();
    p.esegui("insert into aliquote (anno, irpef, irpef2) values (2017, 23, 23), (2026, 23, 23)");
    // The surcharge and the exemption carry the cadastral code F205, by which the tables of 2026
    // are searched. The one band from 0 to 900.000 makes the grid show a flat rate.
    p.esegui("insert into addCOM (anno, codCatastale, minimo, massimo, aliquota) values (2026, 'F205', 0, ?, 0.8)",
             {test::euro("900.000").valoreSQL()});
    p.esegui("insert into esenzioniCOM (anno, codCatastale, importo, imponibile) values (2026, 'F205', ?, 1)",
             {test::euro("23.000").valoreSQL()});
    // The program's thresholds, as the start set them for this year.
    sessione.sogliaEsenzione = impostaSoglie(2026).sogliaEsenzione;
    sessione.sogliaMassima = impostaSoglie(2026).sogliaMassima;
  }
  // findChild returns null when name or type does not match, so renaming a widget in the form
  // breaks these tests at its first use.
  template <class T>
  T* w(frmAliquote& f, const char* nome) {
    return f.findChild<T*>(nome);
  }
  // The settings saved, besides the upgrade counter of a new database.
  QString setup() {
    return test::elenco(p.db->connessione(),
                        "select chiave || '=' || valore from setup where chiave <> 'OPZ_GENFIX' order by chiave");
  }

  test::DatabaseDiProva p{"3.00.000"};
  Sessione sessione;
  Impostazioni imp;
  test::OrologioFisso orologio{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
};

}  // namespace

TEST_F(FormAliquote, UnAltroAnnoNonCambiaLeSoglieDelProgramma) {
  frmAliquote f(sessione, *p.db, imp, orologio, p.azioni);
  auto* anni = w<QComboBox>(f, "cAnni");
  EXPECT_EQ(anni->currentText(), "2026");
  EXPECT_EQ(w<QLabel>(f, "labImposta")->text(), "(importi € 10.000,00 -  € 30.658,28)");
  // Setting the index from code emits currentIndexChanged but not activated, so the dialog has to
  // react to the former.
  anni->setCurrentIndex(anni->findText("2017"));
  EXPECT_EQ(w<QLabel>(f, "labImposta")->text(), "(importi € 7.500,00 -  € 28.158,28)");
  EXPECT_EQ(w<QLabel>(f, "labAcconto")->text(), "(importi maggiori di  € 28.158,28)");
  EXPECT_EQ(w<QLineEdit>(f, "tImposta")->text(), "23");
  // The captions moved to the limits of 2017, but the session keeps those of 2026.
  EXPECT_EQ(sessione.sogliaEsenzione, test::euro("10.000"));
  EXPECT_EQ(sessione.sogliaMassima, test::euro("30.658,28"));
  f.reject();
  EXPECT_EQ(sessione.sogliaEsenzione, test::euro("10.000"));
}

TEST_F(FormAliquote, LaProvinciaSceglieIlCapoluogoEneMostraLeAliquote) {
  frmAliquote f(sessione, *p.db, imp, orologio, p.azioni);
  auto* regioni = w<QComboBox>(f, "cRegioni");
  auto* province = w<QComboBox>(f, "cProvince");
  auto* comuni = w<QComboBox>(f, "cComuni");
  EXPECT_FALSE(province->isEnabled());
  regioni->setCurrentIndex(regioni->findText("Lombardia"));
  EXPECT_TRUE(province->isEnabled());
  EXPECT_FALSE(comuni->isEnabled());
  // Choosing the province selects its chief town among the municipalities, and that selection in
  // turn fills the grid and the exemption note.
  province->setCurrentIndex(province->findText("Milano"));
  EXPECT_TRUE(comuni->isEnabled());
  EXPECT_EQ(comuni->currentText(), "Milano");
  // The model pointer is used again at the end of the test, so the dialog must empty and refill
  // this model and not replace it.
  const QAbstractItemModel* griglia = w<QTableView>(f, "gridAddCOM")->model();
  ASSERT_EQ(griglia->rowCount(), 1);
  EXPECT_EQ(griglia->index(0, 0).data().toString(), "0,80 %");
  EXPECT_EQ(griglia->index(0, 1).data().toString(), "Aliquota");
  EXPECT_EQ(griglia->index(0, 2).data().toString(), "unica");
  EXPECT_EQ(griglia->headerData(2, Qt::Horizontal).toString(), "Massimo");
  EXPECT_EQ(w<QLabel>(f, "infoEsenzione")->text(), "N.B.: Esenzione fino a € 23.000,00 imponibile");

  // The box starts ticked, so the first click turns the municipal part off and the second turns it
  // on again.
  w<QCheckBox>(f, "ckAddCOM")->click();
  EXPECT_FALSE(w<QWidget>(f, "frameAddCOM")->isEnabled());
  w<QCheckBox>(f, "ckAddCOM")->click();
  EXPECT_TRUE(w<QWidget>(f, "frameAddCOM")->isEnabled());
  EXPECT_EQ(comuni->count(), 0) << "ticking again chooses the region again";
  EXPECT_EQ(griglia->rowCount(), 0);
}

TEST_F(FormAliquote, SalvaConIlPulsanteOEscENonConLaChiusura) {
  {
    frmAliquote f(sessione, *p.db, imp, orologio, p.azioni);
    EXPECT_TRUE(w<QRadioButton>(f, "oDataPagamento")->isChecked());
    w<QRadioButton>(f, "oDataPrestazione")->click();
    // Closing the window discards the choice: nothing is written to the setup table.
    f.close();
    EXPECT_EQ(setup(), "");
  }
  {
    frmAliquote f(sessione, *p.db, imp, orologio, p.azioni);
    w<QRadioButton>(f, "oDataPrestazione")->click();
    w<QCheckBox>(f, "ckAddCOM")->click();
    // A QDialog rejects on Escape by default; this one accepts and saves, as the result and the
    // two stored rows show.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(setup(), "OPZ_CALCOLO=1,OPZ_SICOM=0");
  }
  // A third dialog on the same settings object starts from the saved choices.
  frmAliquote f(sessione, *p.db, imp, orologio, p.azioni);
  EXPECT_TRUE(w<QRadioButton>(f, "oDataPrestazione")->isChecked());
  EXPECT_FALSE(w<QCheckBox>(f, "ckAddCOM")->isChecked());
  EXPECT_FALSE(w<QWidget>(f, "frameAddCOM")->isEnabled());
  w<QPushButton>(f, "Command1")->click();
  EXPECT_EQ(p.azioni.eventi.size(), 1);
  EXPECT_TRUE(p.azioni.eventi.value(0).endsWith("sceltaregione.htm?cm=&anno=2026"));
}

// At the desktop's font and at 11 points, Lombardia's bands up to the
// last one's 900.000,00 € read whole.
TEST_F(FormAliquote, LeFasceSiLeggonoIntereAncheConUnCarattereGrande) {
  const QString lombardia = test::elenco(p.db->connessione(), "select id from regions where nome = 'Lombardia'");
  for (const auto& [minimo, massimo, aliquota] :
       {std::tuple{"0", "15.000", 1.23}, {"15.000", "28.000", 1.58}, {"28.000", "50.000", 1.72}, {"50.000", "900.000", 1.73}})
    p.esegui("insert into addREG (anno, idREG, minimo, massimo, aliquota) values (2026, ?, ?, ?, ?)",
             {lombardia, test::euro(minimo).valoreSQL(), test::euro(massimo).valoreSQL(), aliquota});
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    // Declared before the dialog, so the font is in place when the widgets are built and is
    // released after they are gone.
    const test::CarattereDesktop carattere(punti);
    frmAliquote f(sessione, *p.db, imp, orologio, p.azioni);
    auto* regioni = w<QComboBox>(f, "cRegioni");
    regioni->setCurrentIndex(regioni->findText("Lombardia"));
    auto* province = w<QComboBox>(f, "cProvince");
    province->setCurrentIndex(province->findText("Milano"));
    // Makes sure the longest amount is really in the grid, since an empty grid would pass the
    // clipping checks below.
    ASSERT_EQ(w<QTableView>(f, "gridAddREG")->model()->index(3, 2).data().toString(), "900.000,00 €");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.grab();  // laid out as it is drawn
    EXPECT_EQ(test::testiTagliati(f), QStringList());
    EXPECT_EQ(test::celleTagliate(f), QStringList());
  }
}
