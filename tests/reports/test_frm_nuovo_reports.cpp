// The designer's window driven as a user would: fields added by double
// click and buttons, the options mirrored, the model saved and opened again.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "controlli_prova.h"
#include "frm_nuovo_reports.h"

using namespace brivanto;

namespace {

// Drives the report designer on an empty model and on a saved one. Fields move from the lists of
// those available to lRepAna and lRepRic, where each entry is numbered by its place; testi() reads
// a list as it stands and doppioClic() sends the double click that adds or removes an entry. The
// first test composes and saves a model, then opens it by its id in a second window, so what that
// one shows comes from the database.
struct FinestraDesigner : ::testing::Test {
  template <typename T>
  static T* figlio(const QWidget& f, const char* nome) {
    T* w = f.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  static void doppioClic(QListWidget* lista, const QString& testo) {
    // MatchExactly is zero, so together the flags mean "ends with". The first match is taken, so a
    // text must be long enough to single out its entry.
    const QList<QListWidgetItem*> voci = lista->findItems(testo, Qt::MatchExactly | Qt::MatchEndsWith);
    // An ASSERT in a helper leaves only the helper: the test itself goes on after the failure.
    ASSERT_FALSE(voci.isEmpty()) << testo.toStdString();
    emit lista->itemDoubleClicked(voci.first());
  }
  static QStringList testi(const QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i) t << lista->item(i)->text();
    return t;
  }
  test::DatiAperti d{QDateTime(QDate(2026, 1, 20), QTime(10, 0))};
};

}  // namespace

TEST_F(FinestraDesigner, UnModelloCompostoESalvato) {
  // An id of 0 asks for a new model; the id of a saved one, as further down, opens it to be
  // changed.
  frmNuovoReports f(d.c.contesto(), 0);
  ASSERT_TRUE(f.caricato());
  EXPECT_EQ(f.windowTitle(), "Creazione di un nuovo report/export");
  EXPECT_TRUE(figlio<QRadioButton>(f, "oSourceRep0")->isChecked());
  EXPECT_TRUE(figlio<QRadioButton>(f, "oValRep0")->isChecked());
  auto* ana = figlio<QListWidget>(f, "lRepAna");
  auto* ric = figlio<QListWidget>(f, "lRepRic");
  EXPECT_FALSE(figlio<QPushButton>(f, "cmdRimuoviAna")->isEnabled());
  doppioClic(figlio<QListWidget>(f, "lCampiCollaboratori"), "Cognome");
  doppioClic(figlio<QListWidget>(f, "lCampiCollaboratori"), "CAP");
  EXPECT_EQ(testi(ana), QStringList({"01 Cognome", "02 CAP"}));
  EXPECT_TRUE(figlio<QPushButton>(f, "cmdRimuoviAna")->isEnabled());
  ana->setCurrentRow(1);
  figlio<QPushButton>(f, "cmdSuAna")->click();
  // The numbers follow the places, not the fields: CAP moves up and becomes 01, and the selection
  // moves with it.
  EXPECT_EQ(testi(ana), QStringList({"01 CAP", "02 Cognome"}));
  EXPECT_EQ(ana->currentRow(), 0);

  // "Dati Contrattuali" leaves "Centro sportivo" disabled.
  figlio<QRadioButton>(f, "oValRep2")->setChecked(true);
  EXPECT_FALSE(figlio<QRadioButton>(f, "oSourceRep1")->isEnabled());
  EXPECT_TRUE(figlio<QListWidget>(f, "lCampiContratti")->isVisibleTo(&f));
  EXPECT_FALSE(figlio<QListWidget>(f, "lCampiRicevute")->isVisibleTo(&f));
  doppioClic(figlio<QListWidget>(f, "lCampiContratti"), "Data di inizio");
  EXPECT_EQ(testi(ric), QStringList({"01 Data di inizio"}));
  // On the list of chosen fields a double click removes instead of adding.
  doppioClic(ric, "01 Data di inizio");
  EXPECT_TRUE(testi(ric).isEmpty());
  figlio<QPushButton>(f, "cmdAggiungiTuttiRic")->click();
  EXPECT_EQ(figlio<QListWidget>(f, "lCampiContratti")->count(), 0);
  EXPECT_GT(ric->count(), 1);
  // All the fields have moved to the report, so there is nothing left to add.
  EXPECT_FALSE(figlio<QPushButton>(f, "cmdAggiungiRic")->isEnabled());

  // The totals box asks; at No it stays as it was.
  figlio<QCheckBox>(f, "ckTotali")->click();
  EXPECT_FALSE(figlio<QCheckBox>(f, "ckTotali")->isChecked());
  EXPECT_GT(ric->count(), 0);

  figlio<QLineEdit>(f, "tTitolo")->setText("Contratti");
  // The Yes that the save needs; the window then closes as accepted.
  d.c.interazione.risposte = {true};
  figlio<QPushButton>(f, "cmdSalva")->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  // Read after the save, when the new model has its id.
  const qint64 id = f.logica().idReport();
  EXPECT_EQ(d.righe("select aggregazione || valori || ' ' || titolo from modelliReport where id = " + QString::number(id)),
            "DC Contratti");

  frmNuovoReports riaperto(d.c.contesto(), id);
  EXPECT_EQ(riaperto.windowTitle(), "Modifica report/export");
  EXPECT_EQ(figlio<QLineEdit>(riaperto, "tTitolo")->text(), "Contratti");
  EXPECT_TRUE(figlio<QRadioButton>(riaperto, "oValRep2")->isChecked());
  EXPECT_EQ(testi(figlio<QListWidget>(riaperto, "lRepAna")), QStringList({"01 CAP", "02 Cognome"}));
  // A new dialog's result() already equals Rejected, so it could not tell open from closed; the
  // signal can.
  bool chiuso = false;
  QObject::connect(&riaperto, &QDialog::rejected, [&chiuso] { chiuso = true; });
  // A No to the closing question keeps the window open, and the Yes set below lets it go.
  d.c.interazione.risposte = {false};
  figlio<QPushButton>(riaperto, "cmdChiudi")->click();
  EXPECT_FALSE(chiuso);
  d.c.interazione.risposte = {true};
  figlio<QPushButton>(riaperto, "cmdChiudi")->click();
  EXPECT_TRUE(chiuso);
}

// At the desktop's font and at 11 points, the designer fits an office
// screen of 1366 × 768 whole, and every caption in it reads whole.
TEST_F(FinestraDesigner, StaSulloSchermoEOgniTestoIntero) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    const test::CarattereDesktop carattere(punti);
    frmNuovoReports f(d.c.contesto(), 0);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.grab();  // laid out as it is drawn
    const QRect schermo = f.screen()->availableGeometry();
    // The limits below mean something only on a screen of this size, so the test stops on any
    // other.
    ASSERT_EQ(schermo.size(), QSize(1366, 768));
    // frameGeometry() counts the title bar and borders too, which also have to fit.
    EXPECT_LE(f.frameGeometry().width(), schermo.width());
    EXPECT_LE(f.frameGeometry().height(), schermo.height());
    EXPECT_EQ(test::testiTagliati(f), QStringList());
  }
}
