// The reports window on the demo data, driven as a user would: the SEPA
// file of a centre's month, its F24 and the contracts of a month.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "cartella_dati.h"
#include "cartelle_lavoro.h"
#include "contesto_di_prova.h"
#include "controlli_prova.h"
#include "dati_demo.h"
#include "f24_ritenute.h"
#include "frm_reports_stampe.h"
#include "interazione_widget.h"
#include "risposta_dialogo.h"
#include "scelta_col_mouse.h"
#include "schema_cbi.h"

using namespace brivanto;

namespace {

struct FinestraDemo : ::testing::Test {
  FinestraDemo() {
    EXPECT_TRUE(demo::generaDatiDemo(cartella.path(), demo::Dimensioni{40, 120}, QDate(2026, 12, 14)));
    EXPECT_TRUE(c.db.apri(cartella.filePath(nomeFileDatabase)));
    EXPECT_TRUE(checkDIR(c.sessione, c.orologio.adesso(), false));
  }
  QString valore(const QString& sql) { return test::elenco(c.db.connessione(), sql); }
  // Highlights the built-in report of that number in its list.
  void scegli(frmReports& f, int numero) {
    auto* lista = f.findChild<QListWidget*>("lRepStandard");
    for (int i = 0; i < lista->count(); ++i) {
      QListWidgetItem* voce = lista->item(i);
      if (valore(QString("select idReport from modelliReport where id = %1").arg(voce->data(Qt::UserRole).toLongLong())) ==
          QString::number(numero)) {
        lista->setCurrentItem(voce);
        return;
      }
    }
    ADD_FAILURE() << "report " << numero;
  }
  void periodo(frmReports& f, qint64 centro, int mese, int anno) {
    auto* centri = f.findChild<QComboBox*>("cCentri");
    centri->setCurrentIndex(centri->findData(int(centro)));
    f.findChild<QComboBox*>("cAnni")->setCurrentIndex(f.findChild<QComboBox*>("cAnni")->findData(anno));
    f.findChild<QComboBox*>("cMesi")->setCurrentIndex(mese);
    f.findChild<QRadioButton*>("oRiferimento")->setChecked(true);
  }
  // The year and month of centre 1's latest receipt with IRPEF.
  QStringList ultimoMeseConIrpef() {
    return valore("select ricevute.annoRif || '|' || ricevute.NumMeseRif from ricevute, contratti where "
                  "ricevute.idContratto = contratti.id and ricevute.deleted = 0 and contratti.deleted = 0 and "
                  "contratti.idCentro = 1 and ricevute.irpef + ricevute.irpef2 > 0 order by ricevute.annoRif desc, "
                  "ricevute.NumMeseRif desc limit 1")
        .split('|');
  }
  QStringList file(const QString& cartella) {
    QStringList nomi;
    for (QDirIterator it(cartella, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
      nomi << QFileInfo(it.next()).fileName();
    return nomi;
  }

  QTemporaryDir cartella;
  test::ContestoDiProva c{cartella.path(), 1, "PC", QDateTime(QDate(2026, 12, 14), QTime(9, 30))};
};

}  // namespace

// The SEPA file of the demo as the secretary's guide makes it: "Bonifici
// SEPA", the centre, the month the window proposes by payment date
// ("Cassa", as it opens) and today's execution date, then "Crea XML". The
// demo as generated pays every transfer from the centre's default account
// to an IBAN the bank takes: one file, with every receipt, and no warning.
TEST_F(FinestraDemo, BonificiSEPADelMeseComeNellaGuida) {
  frmReports f(c.contesto());
  scegli(f, 12);
  EXPECT_EQ(f.findChild<QPushButton*>("cmdVisualizza")->text(), "Crea XML");
  EXPECT_TRUE(f.findChild<QRadioButton*>("oDataPagamento")->isChecked());
  auto* centri = f.findChild<QComboBox*>("cCentri");
  centri->setCurrentIndex(centri->findData(1));
  EXPECT_EQ(f.findChild<QComboBox*>("cMesi")->currentText(), "dicembre");
  EXPECT_EQ(f.findChild<QComboBox*>("cAnni")->currentData().toInt(), 2026);
  c.interazione.risposte = {true};
  f.findChild<QPushButton*>("cmdVisualizza")->click();
  // The question, then the run's end naming the file it wrote: no warning.
  ASSERT_EQ(c.interazione.voci.size(), 2) << c.interazione.voci.last().testo.toStdString();
  EXPECT_TRUE(c.interazione.voci[0].testo.startsWith("Confermi la creazione del file XML"));
  EXPECT_TRUE(c.interazione.voci[1].testo.startsWith("È stato creato il file SEPA:\r\n- SepaBPM-"))
      << c.interazione.voci[1].testo.toStdString();
  EXPECT_EQ(c.interazione.voci[1].icona, Icona::informazione);
  const QString cartellaSEPA = QDir(c.sessione.cartellaExport).filePath("BonificiSEPA");
  const QStringList scritti = file(cartellaSEPA);
  EXPECT_EQ(scritti.filter(QRegularExpression("^SepaBPM-.*\\.xml$")).size(), 1) << scritti.join(' ').toStdString();
  EXPECT_EQ(scritti.filter(QRegularExpression("^SepaBPM-.*\\.HTML$")).size(), 1) << "the bank order page";
  for (QDirIterator it(cartellaSEPA, {"*.xml"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString xml = it.next();
    EXPECT_EQ(test::erroriSchemaCBI(xml), "") << xml.toStdString();
  }
  const QString pagate = valore("select count(*) from ricevute where idBonificoSEPA like 'SepaBPM-%'");
  EXPECT_EQ(pagate, valore("select count(*) from ricevute, contratti where ricevute.idContratto = contratti.id and "
                           "contratti.idCentro = 1 and ricevute.pagamento = 'B' and ricevute.deleted = 0 and "
                           "contratti.deleted = 0 and ricevute.dataPag like '2026-12-%'"));
  EXPECT_NE(pagate, "0");
  EXPECT_EQ(valore("select count(*) from logOperazioni where descrizione = 'Stampa report Bonifici SEPA'"), "1");
}

// A centre picked with the mouse, the SEPA file made, and the same click on
// the list again: the list opens where it did, with the same entries, so
// the click picks the same centre (it opened with the chosen centre under
// the pointer, and the same click picked the next one). The question
// before the file names the centre, the month, the account and the
// transfers' number and total, which the file then carries.
TEST_F(FinestraDemo, LoStessoClicSceglieLoStessoCentroDopoIlFileSEPA) {
  frmReports f(c.contesto());
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  scegli(f, 12);
  auto* centri = f.findChild<QComboBox*>("cCentri");
  const int voci = centri->count();
  ASSERT_GE(voci, 3) << "two centres at least, and the blank entry";
  QPoint punto;  // on screen, where the user clicks the list's second entry
  const auto clic = [&] { return test::sceltaColMouse(*centri, punto, 1); };
  ASSERT_EQ(clic(), 1);
  const QString centro = centri->currentText();
  const int idCentro = centri->currentData().toInt();
  c.interazione.risposte = {true};
  QTest::mouseClick(f.findChild<QPushButton*>("cmdVisualizza"), Qt::LeftButton);
  ASSERT_FALSE(c.interazione.voci.isEmpty());
  const QString domanda = c.interazione.voci[0].testo;
  EXPECT_EQ(centri->count(), voci);
  EXPECT_EQ(centri->currentIndex(), 1) << "the choice stays as it was";

  EXPECT_EQ(clic(), 1);
  EXPECT_EQ(centri->currentText(), centro);
  EXPECT_EQ(centri->count(), voci);

  QStringList scritti;
  for (QDirIterator it(QDir(c.sessione.cartellaExport).filePath("BonificiSEPA"), {"*.xml"}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    scritti << it.next();
  ASSERT_EQ(scritti.size(), 1) << domanda.toStdString();
  QFile file(scritti[0]);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString testo = QString::fromUtf8(file.readAll());
  const QRegularExpressionMatch figure =
      QRegularExpression("<NbOfTxs>(\\d+)</NbOfTxs>\\s*<CtrlSum>(\\d+)\\.(\\d\\d)</CtrlSum>").match(testo);
  ASSERT_TRUE(figure.hasMatch());
  const QString totale = QLocale(QLocale::Italian).toString(figure.captured(2).toLongLong()) + ',' + figure.captured(3);
  const QString conto = valore(QString("select upper(sigla) from contiCorrenti where contoDEF = 1 and idCentro = %1")
                                   .arg(idCentro));
  EXPECT_EQ(domanda, "Confermi la creazione del file XML per effettuare i pagamenti tramite bonifici SEPA\r\n"
                     "per il centro sportivo " + centro + "\r\n"
                     "per il mese di dicembre 2026 con riferimento Cassa (data di pagamento delle ricevute)\r\n"
                     "con data di esecuzione lunedì 14 dicembre 2026?\r\n\r\n"
                     "- conto corrente " + conto + ": " + figure.captured(1) + " bonifici per un totale di € " + totale);
}

// The dates of the period and of the transfers' execution read whole, at
// the desktop's font and at 11 points.
TEST_F(FinestraDemo, LeDateSiLeggonoIntere) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    const test::CarattereDesktop carattere(punti);
    frmReports f(c.contesto());
    scegli(f, 12);
    for (const char* data : {"tDataDAL", "tDataAL", "tDataBonifico"})
      f.findChild<QLineEdit*>(data)->setText("28/12/2026");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.grab();  // laid out as it is drawn
    EXPECT_EQ(test::testiTagliati(f), QStringList());
  }
}

// The export folder and "Sfoglia" follow the box's tick: a folder chosen
// with the box clear would not be used.
TEST_F(FinestraDemo, LaCartellaESfogliaSoloConLaSpunta) {
  frmReports f(c.contesto());
  auto* spunta = f.findChild<QCheckBox*>("ckCSV");
  auto* cartella = f.findChild<QLineEdit*>("txtFileCSV");
  auto* sfoglia = f.findChild<QPushButton*>("cmdSfoglia");
  for (const auto& [numero, spuntata] : {std::pair{22, true}, std::pair{12, false}, std::pair{14, false},
                                         std::pair{2, false}}) {
    SCOPED_TRACE(numero);
    scegli(f, numero);
    ASSERT_TRUE(spunta->isEnabled());
    EXPECT_EQ(spunta->isChecked(), spuntata);
    for (bool spuntato : {spuntata, !spuntata}) {
      EXPECT_EQ(sfoglia->isEnabled(), spuntato);
      EXPECT_EQ(cartella->isEnabled(), spuntato);
      EXPECT_EQ(cartella->text().isEmpty(), !spuntato);
      spunta->click();
    }
  }
}

// The F24 of a demo centre's month: the centre's default account comes
// chosen; left blank it is refused with the focus on its list; the centre's
// own account pays it, and the telematic file carries its IBAN. On a
// desktop with no program to open anything, the run ends with one message
// naming what it wrote, the withholding-tax report included. A month with
// nothing to pay writes nothing.
TEST_F(FinestraDemo, F24DelMeseColContoDelCentro) {
  c.impostazioni.opzF24Ritenute = 1;
  const QStringList ultimo = ultimoMeseConIrpef();
  ASSERT_EQ(ultimo.size(), 2);
  frmReports f(c.contesto());
  scegli(f, 4);
  periodo(f, 1, ultimo[1].toInt(), ultimo[0].toInt());
  f.findChild<QLineEdit*>("tDataF24")->setText("16/12/2026");
  auto* conti = f.findChild<QComboBox*>("cContiCorrenti");
  EXPECT_EQ(conti->currentText(), "BPM") << "the centre's default account comes chosen";
  conti->setCurrentIndex(-1);
  f.findChild<QPushButton*>("cmdVisualizza")->click();
  ASSERT_EQ(c.interazione.voci.size(), 1);
  EXPECT_EQ(c.interazione.voci[0].testo, contoF24Mancante);
  EXPECT_EQ(f.focusWidget(), conti);
  const QString cartellaTel = QDir(c.sessione.cartellaExport).filePath("F24");
  EXPECT_TRUE(QDir(cartellaTel).entryList({"*.tel"}, QDir::Files).isEmpty());

  conti->setCurrentIndex(conti->findText("BPM"));
  ASSERT_GE(conti->currentIndex(), 0);
  c.interazione.voci.clear();
  c.azioni.senzaProgrammi = &c.interazione;
  f.findChild<QPushButton*>("cmdVisualizza")->click();
  c.azioni.senzaProgrammi = nullptr;
  const QStringList tel = QDir(cartellaTel).entryList({"*.tel"}, QDir::Files);
  ASSERT_EQ(tel.size(), 1) << c.interazione.voci.last().testo.toStdString();
  ASSERT_EQ(c.interazione.voci.size(), 1) << c.interazione.voci.last().testo.toStdString();
  EXPECT_EQ(c.interazione.voci[0].titolo, "Modulo F24");
  EXPECT_TRUE(c.interazione.voci[0].testo.contains(QDir::toNativeSeparators(QDir(cartellaTel).filePath(tel[0]))));
  const QStringList report = QDir(c.sessione.cartellaReports).entryList({"repRitenuteFiscali_*"}, QDir::Files);
  ASSERT_EQ(report.size(), 1);
  const QString percorsoReport = QDir(c.sessione.cartellaReports).filePath(report[0]);
  EXPECT_TRUE(c.interazione.voci[0].testo.contains(QDir::toNativeSeparators(percorsoReport)));
  EXPECT_TRUE(c.azioni.eventi.contains("apri " + QUrl::fromLocalFile(percorsoReport).toString()))
      << "the report still opens where the desktop can";
  QFile file(QDir(cartellaTel).filePath(tel[0]));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> record = file.readAll().split('\n');
  ASSERT_GE(record.size(), 4);
  ASSERT_TRUE(record[1].startsWith('M'));
  EXPECT_EQ(record[1].mid(1740, 27), valore("select iban from contiCorrenti where idCentro = 1").toLatin1());
  EXPECT_EQ(record[1].mid(1740, 2), "IT");

  c.interazione.voci.clear();
  periodo(f, 1, 1, 2022);
  f.findChild<QLineEdit*>("tDataF24")->setText("16/02/2022");
  conti->setCurrentIndex(conti->findText("BPM"));
  f.findChild<QPushButton*>("cmdVisualizza")->click();
  ASSERT_FALSE(c.interazione.voci.isEmpty());
  EXPECT_EQ(c.interazione.voci[0].testo,
            "Nel periodo scelto non ci sono ritenute da versare: il modulo F24 non è stato creato.");
  EXPECT_EQ(QDir(cartellaTel).entryList({"*.tel"}, QDir::Files), tel);
}

// The F24 of a month made with a click on "Visualizza": its message closed
// with Enter, a second Enter makes nothing (it made the F24 again, the same
// files replaced, and one more report). Once the user chooses something
// else, Enter runs the report again.
TEST_F(FinestraDemo, InvioDopoLF24NonLoRifa) {
  c.impostazioni.opzF24Ritenute = 1;
  const QStringList ultimo = ultimoMeseConIrpef();
  ASSERT_EQ(ultimo.size(), 2);
  InterazioneWidget finestre;
  const Contesto contesto{c.sessione, c.db,          c.impostazioni, finestre, c.azioni, c.orologio,
                          c.traccia,  c.postazione,  c.http,         c.clientiHttp, c.zip, c.posta};
  frmReports f(contesto);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  scegli(f, 4);
  periodo(f, 1, ultimo[1].toInt(), ultimo[0].toInt());
  f.findChild<QLineEdit*>("tDataF24")->setText("16/12/2026");
  f.findChild<QCheckBox*>("chkStampaF24")->setChecked(false);
  test::RispostaDialogo messaggio("", [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); });
  const auto esecuzioni = [&] {
    return valore("select count(*) from logOperazioni where descrizione like 'Stampa report %'").toInt();
  };
  QTest::mouseClick(f.findChild<QPushButton*>("cmdVisualizza"), Qt::LeftButton);
  ASSERT_EQ(messaggio.volte(), 1);
  ASSERT_EQ(esecuzioni(), 1);
  ASSERT_TRUE(f.focusWidget());
  QTest::keyClick(f.focusWidget(), Qt::Key_Return);
  EXPECT_EQ(messaggio.volte(), 1);
  EXPECT_EQ(esecuzioni(), 1);
  EXPECT_EQ(QDir(c.sessione.cartellaReports).entryList({"repRitenuteFiscali_*"}, QDir::Files).size(), 1);

  auto* mesi = f.findChild<QComboBox*>("cMesi");
  mesi->setFocus();
  QTest::keyClick(mesi, Qt::Key_Up);
  QTest::keyClick(mesi, Qt::Key_Return);
  EXPECT_EQ(messaggio.volte(), 2);
  EXPECT_EQ(esecuzioni(), 2);
}

// The highlighted report is the one that runs, however the secretary got
// there. After the F24 of a month, Down to "Report sintetico" and
// "Visualizza" make the synthetic report (it made the F24 again); a title
// typed in the list shows that report's panel and runs it; Home takes the
// first report of the list. Each run is read back from the line it logs
// and the file it writes.
TEST_F(FinestraDemo, IlReportEvidenziatoConITastiEQuelloCheGira) {
  c.impostazioni.opzF24Ritenute = 1;
  const QStringList ultimo = ultimoMeseConIrpef();
  ASSERT_EQ(ultimo.size(), 2);
  frmReports f(c.contesto());
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  auto* lista = f.findChild<QListWidget*>("lRepStandard");
  auto* visualizza = f.findChild<QPushButton*>("cmdVisualizza");
  auto* f24 = f.findChild<QWidget*>("fraF24");
  const auto ultimoEseguito = [&] {
    return valore("select descrizione from logOperazioni where descrizione like 'Stampa report %' order by id desc "
                  "limit 1");
  };
  const auto scritti = [&](const char* filtro) {
    return QDir(c.sessione.cartellaReports).entryList({filtro}, QDir::Files).size();
  };
  const QString cartellaTel = QDir(c.sessione.cartellaExport).filePath("F24");
  scegli(f, 4);
  periodo(f, 1, ultimo[1].toInt(), ultimo[0].toInt());
  f.findChild<QLineEdit*>("tDataF24")->setText("16/12/2026");
  f.findChild<QCheckBox*>("chkStampaF24")->setChecked(false);
  QTest::mouseClick(visualizza, Qt::LeftButton);
  ASSERT_EQ(ultimoEseguito(), "Stampa report Report ritenute fiscali");
  ASSERT_EQ(QDir(cartellaTel).entryList({"*.tel"}, QDir::Files).size(), 1);
  ASSERT_EQ(f.focusWidget(), lista) << "after a run the focus is on the list";

  QTest::keyClick(lista, Qt::Key_Down);
  ASSERT_EQ(lista->currentItem()->text(), "Report sintetico");
  EXPECT_TRUE(f24->isHidden()) << "the F24 panel goes with its report";
  QTest::mouseClick(visualizza, Qt::LeftButton);
  EXPECT_EQ(ultimoEseguito(), "Stampa report Report sintetico");
  EXPECT_EQ(scritti("repSintetico_*"), 1);
  EXPECT_EQ(QDir(cartellaTel).entryList({"*.tel"}, QDir::Files).size(), 1) << "no F24 again";

  const auto digita = [&](const char* titolo) {
    // A pause ends the search typed before, as it does for the user.
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClicks(lista, titolo);
  };
  digita("Report ritenute");
  ASSERT_EQ(lista->currentItem()->text(), "Report ritenute fiscali");
  EXPECT_FALSE(f24->isHidden()) << "the typed report's own panel";
  digita("Report comparativo");
  ASSERT_EQ(lista->currentItem()->text(), "Report comparativo");
  EXPECT_TRUE(f24->isHidden());
  QTest::mouseClick(visualizza, Qt::LeftButton);
  EXPECT_EQ(ultimoEseguito(), "Stampa report Report comparativo");
  EXPECT_EQ(scritti("repComparativo_*"), 1);

  QTest::keyClick(lista, Qt::Key_Home);
  ASSERT_TRUE(lista->item(0)->isSelected());
  QTest::mouseClick(visualizza, Qt::LeftButton);
  EXPECT_EQ(ultimoEseguito(), "Stampa report " + lista->item(0)->text());
}

TEST_F(FinestraDemo, ContrattiDelMese) {
  const QStringList ultimo =
      valore("select idCentro || '|' || dataContratto from contratti where deleted = 0 and IDtipoContratto = 1 "
             "and dataContratto is not null order by dataContratto desc limit 1")
          .split('|');
  ASSERT_EQ(ultimo.size(), 2);
  const QDate stipula = QDate::fromString(ultimo[1].left(10), Qt::ISODate);
  ASSERT_TRUE(stipula.isValid()) << ultimo[1].toStdString();
  frmReports f(c.contesto());
  scegli(f, 11);
  periodo(f, ultimo[0].toLongLong(), stipula.month(), stipula.year());
  f.findChild<QPushButton*>("cmdVisualizza")->click();
  const QStringList scritti = file(c.sessione.cartellaContratti);
  ASSERT_EQ(scritti.size(), 1) << scritti.join(' ').toStdString();
  EXPECT_TRUE(scritti[0].startsWith("Contratti_" + ultimo[0] + "_")) << scritti[0].toStdString();
}

TEST_F(FinestraDemo, AllAperturaNessunReportELeListeDeiFiltri) {
  frmReports f(c.contesto());
  EXPECT_EQ(f.windowTitle(), "Reports & Stampe");
  EXPECT_EQ(f.findChild<QListWidget*>("lRepStandard")->count(), 22);
  EXPECT_EQ(f.findChild<QComboBox*>("cMesi")->currentText(), "dicembre");
  EXPECT_EQ(f.findChild<QComboBox*>("cAnni")->currentData().toInt(), 2026);
  EXPECT_FALSE(f.findChild<QComboBox*>("cCentri")->isEnabled());
  f.findChild<QPushButton*>("cmdVisualizza")->click();
  ASSERT_EQ(c.interazione.voci.size(), 1);
  EXPECT_EQ(c.interazione.voci[0].testo, "Selezionare un report dalla lista!");
}
