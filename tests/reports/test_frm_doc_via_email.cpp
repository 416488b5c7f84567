// The documents' mail windows on the demo data, driven as a user would:
// the list of a month, ticks refused on a bad address, the certificates'
// columns, the sending window's buttons and the texts' editor.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "cartella_dati.h"
#include "cartelle_lavoro.h"
#include "contesto_di_prova.h"
#include "controlli_prova.h"
#include "dati_demo.h"
#include "frm_doc_via_email.h"
#include "frm_invio_doc_email.h"
#include "frm_testo_email.h"
#include "registri.h"

using namespace brivanto;

namespace {

// Drives the windows that mail receipts and certificates on a generated demo database. The fixture
// generates the data, opens the database and runs checkDIR, in that order, inside a temporary
// folder and with the clock fixed on 14 December 2026. The tests find the widgets by object name
// through figlio(), choose and click as a user would, then read back the widgets, the rows held by
// logica() and the messages recorded in c.interazione. Where a test needs particular data it
// changes the rows with SQL before it builds the window.
struct FinestreEmail : ::testing::Test {
  FinestreEmail() {
    EXPECT_TRUE(demo::generaDatiDemo(cartella.path(), demo::Dimensioni{40, 120}, QDate(2026, 12, 14)));
    EXPECT_TRUE(c.db.apri(cartella.filePath(nomeFileDatabase)));
    EXPECT_TRUE(checkDIR(c.sessione, c.orologio.adesso(), false));
  }
  // Declared before c, which is built from its path; members are destroyed in reverse order, so
  // the context goes before the folder is removed.
  QTemporaryDir cartella;
  test::ContestoDiProva c{cartella.path(), 1, "PC", QDateTime(QDate(2026, 12, 14), QTime(9, 30))};
};

// A missing widget is reported by name but does not stop the test, which goes on with a null
// pointer: this failure is the one to read first.
template <typename T>
T* figlio(QWidget& w, const char* nome) {
  T* f = w.findChild<T*>(QLatin1String(nome));
  EXPECT_TRUE(f) << nome;
  return f;
}

}  // namespace

TEST_F(FinestreEmail, RicevuteDelMeseESpunteSoloSuIndirizziValidi) {
  // Blanks the address behind the first March receipt, so that the list has a row marked "Assente"
  // to try; the count of such rows further down proves that it was there.
  ASSERT_TRUE(c.db.strSQL3.esegui(QStringLiteral(
      "update dipendenti set email = '' where id = (select idDip from ricevute where annoRif = 2026 and "
      "NumMeseRif = 3 order by id limit 1)")));
  // The callback stands for opening the options, and the flag shows whether the window asked for
  // it.
  bool opzioni = false;
  frmDocViaEmail f(c.contesto(), [&] { opzioni = true; });
  auto* centri = figlio<QComboBox>(f, "cCentri");
  EXPECT_EQ(centri->currentIndex(), -1);
  f.riempiElenco();
  EXPECT_FALSE(figlio<QPushButton>(f, "cmdSel")->isEnabled()) << "no centre, no rows";
  centri->setCurrentIndex(centri->findData(1));
  // The list counts from 0, so index 2 is March.
  figlio<QComboBox>(f, "cMesi")->setCurrentIndex(2);
  f.riempiElenco();
  // The cast is unchecked: the list must keep a QStandardItemModel, whose items the test ticks
  // directly.
  auto* modello = static_cast<QStandardItemModel*>(figlio<QTreeView>(f, "listRicevute")->model());
  ASSERT_GT(modello->rowCount(), 2);
  // The month listed: "Seleziona tutti" ticks every row with a valid
  // address, "Deseleziona tutti" none.
  ASSERT_TRUE(figlio<QPushButton>(f, "cmdSel")->isEnabled());
  figlio<QPushButton>(f, "cmdSel")->click();
  EXPECT_GT(f.logica().numSelezionati(), 0);
  ASSERT_TRUE(figlio<QPushButton>(f, "cmdNOsel")->isEnabled());
  figlio<QPushButton>(f, "cmdNOsel")->click();
  EXPECT_EQ(f.logica().numSelezionati(), 0);
  int assenti = 0;
  // Ticks each row by hand. On a row without an address the window takes the tick off during
  // setCheckState(), so the state can be read straight after.
  for (int r = 0; r < modello->rowCount(); ++r) {
    QStandardItem* spunta = modello->item(r, 0);
    spunta->setCheckState(Qt::Checked);
    if (modello->item(r, 1)->text() == QStringLiteral("Assente")) {
      ++assenti;
      EXPECT_EQ(spunta->checkState(), Qt::Unchecked);
      EXPECT_EQ(modello->item(r, 1)->foreground().color(), QColor(200, 0, 0));
    }
  }
  EXPECT_GT(assenti, 0);
  // The refused ticks must not be counted either: the selected are the rows less those marked
  // "Assente".
  EXPECT_EQ(f.logica().numSelezionati(), modello->rowCount() - assenti);
  EXPECT_TRUE(figlio<QPushButton>(f, "cmdInvia")->isEnabled());
  // With every profile marked deleted there is nothing to send with, so "Invia" leads to the
  // options.
  ASSERT_TRUE(c.db.strSQL3.esegui(QStringLiteral("update SMTPserver set deleted = 1")));
  figlio<QPushButton>(f, "cmdInvia")->click();
  EXPECT_TRUE(opzioni);
}

// Choosing the centre moves type and month to its latest receipts, as the
// Libro Unico screen starts; the receipts already in the Libro Unico are
// not listed, and a line under the list says how many and where they go.
TEST_F(FinestreEmail, ParteDalleUltimeRicevuteEDiceQuelleNelLibroUnico) {
  const auto valore = [&](const QString& sql) { return test::elenco(c.db.connessione(), sql); };
  const QString delCentro = "ricevute.idContratto in (select id from contratti where idCentro = 1)";
  // Makes March 2026 the centre's latest month. Year times 100 plus month sorts as dates do: March
  // 2026 is 202603, April 202604, January 2027 202701.
  ASSERT_TRUE(c.db.strSQL3.esegui("update ricevute set deleted = 1 where annoRif * 100 + NumMeseRif > 202603 and " +
                                  delCentro));
  // The type expected is read from the data, as that of the March receipt with the highest id, so
  // the test does not depend on what the demo generates.
  const QString tipo = valore("select contratti.IDtipoContratto from ricevute join contratti on contratti.id = "
                              "ricevute.idContratto where ricevute.deleted = 0 and contratti.idCentro = 1 and "
                              "annoRif = 2026 and NumMeseRif = 3 order by ricevute.id desc limit 1");
  ASSERT_FALSE(tipo.isEmpty());
  // The same centre, type and month the window is to settle on, so the count can be compared with
  // its rows.
  const QString diMarzo = "ricevute.deleted = 0 and annoRif = 2026 and NumMeseRif = 3 and " + delCentro +
                          " and ricevute.idContratto in (select id from contratti where IDtipoContratto = " + tipo + ")";
  const int quante = valore("select count(*) from ricevute where " + diMarzo).toInt();
  // Two receipts are about to be marked as in the Libro Unico, so at least three are needed to
  // leave one listed.
  ASSERT_GT(quante, 2);
  ASSERT_TRUE(c.db.strSQL3.esegui("update ricevute set idLUL = 1 where id in (select id from ricevute where " + diMarzo +
                                  " order by id limit 2)"));

  frmDocViaEmail f(c.contesto(), [] {});
  auto* centri = figlio<QComboBox>(f, "cCentri");
  centri->setCurrentIndex(centri->findData(1));
  // Only the centre was chosen: type, year and month have moved by themselves.
  EXPECT_EQ(figlio<QComboBox>(f, "cTipiContratto")->currentData().toString(), tipo);
  EXPECT_EQ(figlio<QComboBox>(f, "cAnno")->currentText(), "2026");
  EXPECT_EQ(figlio<QComboBox>(f, "cMesi")->currentText(), "Marzo");
  EXPECT_EQ(f.logica().righe().size(), quante - 2);
  auto* riga = figlio<QLabel>(f, "lNelLibroUnico");
  // The window is never shown, so isVisible() would be false for any label; isHidden() tells
  // whether this one was hidden on purpose.
  EXPECT_FALSE(riga->isHidden());
  EXPECT_EQ(riga->text(), "2 ricevute del periodo sono già nel Libro Unico e non sono elencate qui: si inviano come "
                          "pagine del Libro Unico, attivando \"Libro Unico via email\" in \"Configurazioni\", scheda "
                          "\"Funzioni\".");
  c.impostazioni.opzEmailLUL = 1;
  // The line is written when the list is filled, so the changed option shows only after a new
  // call.
  f.riempiElenco();
  EXPECT_TRUE(riga->text().endsWith("si inviano come \"Bozze da vidimare\" o \"Cedolini vidimati\".")) << riga->text().toStdString();
  figlio<QComboBox>(f, "cMesi")->setCurrentIndex(1);
  EXPECT_TRUE(riga->isHidden()) << "none of February is in the Libro Unico";
}

TEST_F(FinestreEmail, LeCertificazioniCambianoColonneEPulsanti) {
  frmDocViaEmail f(c.contesto(), [] {});
  auto* tipi = figlio<QComboBox>(f, "cStato");
  ASSERT_EQ(tipi->count(), 2);
  // Changing the type is enough to show the certificates' box, swap headings and buttons and give
  // the notice; going back to 0 below must undo the headings, the hidden column and the caption.
  tipi->setCurrentIndex(1);
  EXPECT_FALSE(figlio<QGroupBox>(f, "frCU")->isHidden());
  EXPECT_FALSE(figlio<QPushButton>(f, "cmdStampa")->isEnabled());
  EXPECT_EQ(figlio<QPushButton>(f, "cmdInvia")->text(), QStringLiteral("Invia C.U."));
  auto* vista = figlio<QTreeView>(f, "listRicevute");
  EXPECT_EQ(vista->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Codice fiscale"));
  EXPECT_TRUE(vista->isColumnHidden(5));
  // Stops here if no message came, because the next line reads the first one.
  ASSERT_GE(c.interazione.voci.size(), 1);
  EXPECT_TRUE(c.interazione.voci[0].testo.startsWith(QStringLiteral("Verranno elencati solamente")));
  tipi->setCurrentIndex(0);
  EXPECT_EQ(vista->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Lordo"));
  EXPECT_FALSE(vista->isColumnHidden(5));
  EXPECT_EQ(figlio<QPushButton>(f, "cmdInvia")->text(), QStringLiteral("Invia ricevute"));
}

TEST_F(FinestreEmail, InvioSenzaProfiloSceltoETestoDellEmail) {
  // A second profile beside the demo's, so the list has two to choose from.
  ASSERT_TRUE(c.db.strSQL3.esegui(QStringLiteral("insert into SMTPserver (descrizione) values ('Seconda')")));
  frmInvioDocEmail invio(c.contesto(), {u'C', QStringLiteral("Marzo 2026"), {}, {}});
  EXPECT_EQ(figlio<QLabel>(invio, "lTitolo")->text(), QStringLiteral("Invio cedolini"));
  EXPECT_TRUE(figlio<QPushButton>(invio, "cmdCU")->isHidden());
  auto* profili = figlio<QComboBox>(invio, "cNomeProfiloSMTP");
  EXPECT_EQ(profili->count(), 2);
  // With no profile chosen, the click must end in the refusal and start no sending.
  profili->setCurrentIndex(-1);
  figlio<QPushButton>(invio, "cmdCDOinvio")->click();
  EXPECT_EQ(c.interazione.voci.last().testo, QStringLiteral("Specificare un profilo da utilizzare per l'invio!"));

  frmTestoEmail testo(c.contesto(), u'C');
  EXPECT_TRUE(figlio<QLineEdit>(testo, "tOggetto")->text().startsWith(QStringLiteral("BOZZA del cedolino")));
  auto* corpo = figlio<QPlainTextEdit>(testo, "tTesto");
  corpo->setPlainText(QStringLiteral("ab"));
  // textCursor() returns a copy: the move to position 1, between a and b, takes effect only with
  // setTextCursor().
  QTextCursor cursore = corpo->textCursor();
  cursore.setPosition(1);
  corpo->setTextCursor(cursore);
  auto* campi = figlio<QComboBox>(testo, "cCampiUnione");
  const int periodo = campi->findText(QStringLiteral("Periodo di riferimento"));
  // Emitted by hand because Qt sends activated only for a user's choice, not for
  // setCurrentIndex().
  emit campi->activated(periodo);
  // In the text itself the field has two backslashes on each side and a blank after it. The list
  // then goes back to no choice, so the same field can be picked again.
  EXPECT_EQ(corpo->toPlainText(), QStringLiteral("a\\\\PERIODO\\\\ b"));
  EXPECT_EQ(campi->currentIndex(), -1);
  EXPECT_TRUE(figlio<QPushButton>(testo, "cmdSalva")->isEnabled());
}

// At the desktop's font and at 11 points, the receipts of a month read
// whole: the collaborators' names and every other column, the window as
// wide as its list.
TEST_F(FinestreEmail, LeRicevuteSiLeggonoIntereAncheConUnCarattereGrande) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    // Made before the window, so that the window is built and measured with this font.
    const test::CarattereDesktop carattere(punti);
    frmDocViaEmail f(c.contesto(), [] {});
    auto* centri = figlio<QComboBox>(f, "cCentri");
    centri->setCurrentIndex(centri->findData(1));
    figlio<QComboBox>(f, "cMesi")->setCurrentIndex(2);
    f.riempiElenco();
    // An empty list would have no cell to cut, and the checks below would pass without proving
    // anything.
    ASSERT_GT(figlio<QTreeView>(f, "listRicevute")->model()->rowCount(), 2);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.grab();  // laid out as it is drawn
    EXPECT_EQ(test::testiTagliati(f), QStringList());
    EXPECT_EQ(test::celleTagliate(f), QStringList());
    EXPECT_GE(f.width(), f.minimumSizeHint().width()) << "the window holds the list whole";
  }
}
