// The receipts screen as the user drives it: filters, quantities typed
// with the keyboard, ticks, storing, printing to PDF and the transfer list;
// what is stored, printed and listed agrees.
#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "dati_ricevute.h"
#include "frm_elenco_ricevute.h"
#include "funzioni_testo.h"
#include "modello_elenco_ricevute.h"
#include "risposta_dialogo.h"
#include "tasti_prova.h"
#include "vista_elenco.h"

using namespace brivanto;

namespace {

// March 2026 at the fixture's centre, every contract a sports one paid by
// the hour: Anna D'Angelo's contracts 1 (15,00) and 2 (500,00), Marco
// Rossi's contract 3 (100,00); both paid by transfer.
struct Schermo : test::DatiRicevute {
  Schermo() {
    esegui("update qualContr set idUMcompenso = 1");
    esegui("update contratti set compLordo = 1, IDtipoContratto = 1, inizio = '2026-01-01', fine = '2026-06-30', "
           "dataFineEFF = '2026-06-30'");
    esegui("update dipendenti set pagamPref = 'B', iban = 'IT60X0542811101000000123456'");
    esegui("insert into aliquote (anno, irpef, irpef2) values (2026, 23, 43)");
    c.impostazioni.opzNoHelp = 1;
    c.impostazioni.opzExtR = QStringLiteral("PDF");
    c.sessione.cartellaReports = QDir(cartella.path()).filePath(QStringLiteral("Reports"));
    QDir().mkpath(c.sessione.cartellaReports);
  }
  template <typename T>
  T* w(const char* nome) {
    T* x = form.findChild<T*>(QLatin1String(nome));
    EXPECT_TRUE(x) << nome;
    return x;
  }
  void clic(const char* nome) { w<QAbstractButton>(nome)->click(); }
  // A click of the mouse: the focus goes to the button first, as on screen.
  void clicMouse(const char* nome) { QTest::mouseClick(w<QAbstractButton>(nome), Qt::LeftButton); }
  QTableView* vista() { return w<QTableView>("elencoRicevute"); }
  // On screen, March 2026's sports contracts listed without the
  // attendance, paid on 10/04/2026; the list's focus on a row's quantity.
  QAbstractItemModel* elencaMarzo() {
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    w<QComboBox>("cAnno")->setCurrentText("2026");
    w<QComboBox>("cMesi")->setCurrentIndex(2);
    selezionaElemento(w<QComboBox>("cTipiContratto"), 1);
    w<QLineEdit>("tDataPag")->setText("10/04/2026");
    c.interazione.risposte = {false};
    clicMouse("cmdVisualizzaRIC");
    return vista()->model();
  }
  // The editor of a row's quantity, opened as moving onto it does.
  QWidget* apriQuantita(int linea) {
    vista()->setFocus();
    vista()->setCurrentIndex(vista()->model()->index(linea, 5));
    QWidget* editor = QApplication::focusWidget();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(editor));
    return editor;
  }
  // Types into the open editor of the current cell, then the key.
  void digita(const char* testo, Qt::Key tasto) {
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    QTest::keyClicks(editor, QLatin1String(testo));
    QTest::keyClick(editor, tasto);
  }
  // Types the text key by key into the widget with the focus, the window
  // drawing itself between two keys as on screen.
  void tasti(const char* testo) {
    for (const char* c = testo; *c; ++c) {
      QTest::keyClick(QApplication::focusWidget(), *c);
      QApplication::processEvents();
    }
  }
  void tasto(Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget(), k);
    QApplication::processEvents();
  }
  // A double-click of the mouse on a cell, through the window as the user
  // gives it: the second click lands on whatever the first one opened.
  void doppioClic(int linea, int colonna) {
    const QPoint centro = vista()->visualRect(vista()->model()->index(linea, colonna)).center();
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, vista()->viewport()->mapTo(&form, centro));
    QApplication::processEvents();
  }
  frmRicevuteNEW form{contesto()};
};

TEST(FrmRicevuteNEW, FiltraSpuntaMemorizzaStampaEPaga) {
  Schermo f;
  f.form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form));
  EXPECT_EQ(f.form.windowTitle(), "Ricevute per i compensi sportivi e amministrativi");
  EXPECT_EQ(f.w<QComboBox>("cAlfabeto")->currentText(), "Tutti");
  EXPECT_FALSE(f.w<QComboBox>("cAlfabeto")->isEnabled());
  f.w<QComboBox>("cAnno")->setCurrentText("2026");
  f.w<QComboBox>("cMesi")->setCurrentIndex(2);
  selezionaElemento(f.w<QComboBox>("cTipiContratto"), 1);
  f.w<QLineEdit>("tDataPag")->setText("10/04/2026");
  f.c.interazione.risposte = {false};
  f.clic("cmdVisualizzaRIC");
  auto* vista = f.w<QTableView>("elencoRicevute");
  QAbstractItemModel* m = vista->model();
  ASSERT_EQ(m->rowCount(), 6);  // three contracts, each a row and its total
  EXPECT_EQ(m->index(4, 0).data().toString(), "ROSSI Marco");
  EXPECT_EQ(m->index(0, 0).data().toString(), "D'ANGELO Anna") << "the stored backtick shown as the apostrophe";
  EXPECT_EQ(f.w<QAbstractButton>("cmdStampaIBAN")->text(), "Bonifici (0)");

  // 4 hours on the first contract, Down passes the second's row (left at
  // nought), 2 hours on Rossi's, Enter.
  vista->setFocus();
  vista->setCurrentIndex(m->index(0, 5));
  f.digita("4", Qt::Key_Down);
  EXPECT_EQ(vista->currentIndex().row(), 2);
  f.digita("", Qt::Key_Down);
  EXPECT_EQ(vista->currentIndex().row(), 4);
  f.digita("2", Qt::Key_Return);
  EXPECT_EQ(m->index(0, 6).data().toString(), "60,00");
  EXPECT_EQ(m->index(1, 6).data().toString(), "60,00");
  EXPECT_EQ(m->index(4, 6).data().toString(), "200,00");
  EXPECT_EQ(m->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(m->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(m->index(4, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  ASSERT_TRUE(f.w<QAbstractButton>("cmdMemorizzaNEW")->isEnabled());

  f.c.interazione.risposte = {true};
  f.clic("cmdMemorizzaNEW");
  EXPECT_EQ(f.colonna("select idContratto from ricevute where deleted = 0 and annoRif = 2026 and numMeseRif = 3 "
                      "order by idContratto"),
            "1,3");
  EXPECT_EQ(f.colonna("select totCompenso from ricevute where deleted = 0 order by idContratto"),
            QString::number(Money::daEuro(60).decimillesimi()) + u',' +
                QString::number(Money::daEuro(200).decimillesimi()));
  EXPECT_EQ(m->index(1, 0).data().toString(), "Ricevuta emessa il 10 aprile 2026");
  EXPECT_FALSE(m->flags(m->index(0, 5)) & Qt::ItemIsEditable);
  EXPECT_EQ(f.w<QAbstractButton>("cmdStampaIBAN")->text(), "Bonifici (2)");

  f.clic("cmdStampa");
  const QString pdf = QDir(f.c.sessione.cartellaCompensi).filePath("2026-03-COMPENSI.PDF");
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(test::qpdfCheck(pdf), 0);
  const QString testo = test::testoPDF(pdf);
  EXPECT_TRUE(testo.contains("D'Angelo") || testo.contains("D`Angelo") || testo.contains("D’Angelo")) << testo.toStdString();
  EXPECT_TRUE(testo.contains("Rossi")) << testo.toStdString();

  f.clic("cmdStampaIBAN");
  const QStringList ordini = QDir(f.c.sessione.cartellaCompensi).entryList({"ordBonifici_*"});
  ASSERT_EQ(ordini.size(), 1);
  QFile file(QDir(f.c.sessione.cartellaCompensi).filePath(ordini[0]));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString elenco = QString::fromLatin1(file.readAll());
  for (const QString& netto : f.colonna("select netto from ricevute where deleted = 0").split(u','))
    EXPECT_TRUE(elenco.contains(formatEuro(Money::daDecimillesimi(netto.toLongLong())))) << netto.toStdString();
  EXPECT_TRUE(elenco.contains("Rossi Marco")) << elenco.toStdString();
  f.form.close();
}

TEST(FrmRicevuteNEW, NessunContrattoEFiltri) {
  Schermo f;
  // Without a contract type the listing stops before asking anything.
  f.w<QLineEdit>("tDataPag")->setText("10/10/2026");
  f.clic("cmdVisualizzaRIC");
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo, "Specificare il tipo di contratto!");
  f.c.interazione.voci.clear();
  f.w<QComboBox>("cAnno")->setCurrentText("2026");
  f.w<QComboBox>("cMesi")->setCurrentIndex(8);
  selezionaElemento(f.w<QComboBox>("cTipiContratto"), 1);
  f.w<QLineEdit>("tDataPag")->setText("10/10/2026");
  f.clic("cmdVisualizzaRIC");
  EXPECT_EQ(f.c.interazione.voci.last().testo, "Non ci sono ricevute da emettere in base ai parametri selezionati!");
  for (const char* p : {"cmdAssegni", "cmdStampaIBAN", "cmdContanti"}) EXPECT_FALSE(f.w<QAbstractButton>(p)->isEnabled());
  EXPECT_EQ(f.w<QAbstractButton>("cmdAssegni")->text(), "Assegni (0)");
  EXPECT_EQ(f.w<QAbstractButton>("cmdContanti")->text(), "Contanti (0)");
  EXPECT_FALSE(f.w<QTableView>("elencoRicevute")->isEnabled());
  // Only "Singola" lets a qualification be chosen.
  auto* qualContr = f.w<QComboBox>("cQualContr");
  EXPECT_FALSE(f.w<QComboBox>("cQualifiche")->isEnabled());
  qualContr->setCurrentIndex(1);
  emit qualContr->activated(1);
  EXPECT_TRUE(f.w<QComboBox>("cQualifiche")->isEnabled());
}

// The first-use help over the screen closes only itself, by its button or
// by Enter: the screen stays open behind it.
TEST(FrmRicevuteNEW, LaGuidaChiudeSoloSeStessa) {
  const std::function<void(QWidget&)> chiusure[] = {
      [](QWidget& d) { d.findChild<QAbstractButton*>("Command1")->click(); },
      [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Return); },
  };
  for (const auto& chiudi : chiusure) {
    Schermo f;
    f.c.impostazioni.opzNoHelp = 0;
    bool apertoDopo = false;
    test::RispostaDialogo aiuto("frmHelp", [&](QWidget& d) {
      chiudi(d);
      QTimer::singleShot(200, &f.form, [&] {
        apertoDopo = f.form.isVisible();
        f.form.reject();
      });
    });
    QTimer::singleShot(5000, &f.form, [&] { f.form.reject(); });  // never left waiting
    f.form.exec();
    EXPECT_EQ(aiuto.volte(), 1);
    EXPECT_TRUE(apertoDopo) << "the receipts screen stays after the help";
  }
}

// Rows filled and ticked from the attendance are ready to store at once.
TEST(FrmRicevuteNEW, PresenzeSpuntateAbilitanoMemorizza) {
  Schermo f;
  f.esegui("insert into presenze (giorno, totale, idQualContr, idCentro, idDip) values ('2026-03-02', 2, 1, 1, 1)");
  f.form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form));
  f.w<QComboBox>("cAnno")->setCurrentText("2026");
  f.w<QComboBox>("cMesi")->setCurrentIndex(2);
  selezionaElemento(f.w<QComboBox>("cTipiContratto"), 1);
  f.w<QLineEdit>("tDataPag")->setText("10/04/2026");
  f.c.interazione.risposte = {true};
  f.clic("cmdVisualizzaRIC");
  QAbstractItemModel* m = f.w<QTableView>("elencoRicevute")->model();
  ASSERT_EQ(m->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_TRUE(f.w<QAbstractButton>("cmdMemorizzaNEW")->isEnabled());
  // A filter changed: the list is listed again before storing. Chosen
  // again as it stood, nothing changes.
  auto* compenso = f.w<QComboBox>("cCompenso");
  emit compenso->activated(compenso->currentIndex());
  EXPECT_TRUE(f.w<QAbstractButton>("cmdMemorizzaNEW")->isEnabled());
  compenso->setCurrentIndex(0);
  emit compenso->activated(0);
  EXPECT_FALSE(f.w<QAbstractButton>("cmdMemorizzaNEW")->isEnabled());
  f.form.close();
}

// A quantity typed and Enter, then "Visualizza": every question comes while
// the table still shows what the list holds (the heap was corrupted by a
// table painting rows already gone), and the quantity is lost only on the
// user's Yes.
TEST(FrmRicevuteNEW, VisualizzaDopoUnaQuantitaDigitata) {
  Schermo f;
  QAbstractItemModel* m = f.elencaMarzo();
  QTableView* vista = f.vista();
  ASSERT_EQ(m->rowCount(), 6);
  f.apriQuantita(0);
  f.digita("4", Qt::Key_Return);
  ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << "Enter opens the next row's quantity";
  ASSERT_EQ(m->index(0, 6).data().toString(), "60,00");
  int domande = 0;
  f.c.interazione.mentreAperto = [&] {
    ++domande;
    const ElencoRicevute& e = f.form.elenco();
    EXPECT_EQ(m->rowCount(), e.righe().size() + e.gruppi().size());
    QApplication::processEvents();
    vista->grab();
  };
  const QString perdita = QString::fromUtf8("Le quantità e gli importi inseriti e non ancora memorizzati andranno "
                                            "persi. Vuoi visualizzare di nuovo l'elenco?");
  // No: the list stays as typed, and can be stored.
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {false};
  f.clicMouse("cmdVisualizzaRIC");
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo, perdita);
  EXPECT_TRUE(f.c.interazione.voci[0].noPredefinito);
  EXPECT_EQ(m->index(0, 6).data().toString(), "60,00");
  EXPECT_TRUE(vista->isEnabled());
  EXPECT_TRUE(f.w<QAbstractButton>("cmdMemorizzaNEW")->isEnabled());
  // Yes, and No to the attendance: the month listed anew.
  f.c.interazione.risposte = {true, false};
  f.clicMouse("cmdVisualizzaRIC");
  EXPECT_EQ(domande, 3);
  ASSERT_EQ(m->rowCount(), 6);
  EXPECT_EQ(m->index(0, 6).data().toString(), "0,00");
  EXPECT_FALSE(f.w<QAbstractButton>("cmdMemorizzaNEW")->isEnabled());
  // Nothing typed since, a quantity only opened and left: no question
  // before the attendance one.
  ASSERT_TRUE(f.apriQuantita(0));
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {false};
  f.clicMouse("cmdVisualizzaRIC");
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_TRUE(f.c.interazione.voci[0].testo.startsWith("Vuoi utilizzare le presenze"));
  f.c.interazione.mentreAperto = nullptr;
  f.form.close();
}

// A payment date of another year, left by clicking "Visualizza": the
// questions come once and the month is listed once, with the attendance as
// the user asked (the click listed it a second time, and its attendance
// question, left unanswered, wiped what the first listing filled in).
TEST(FrmRicevuteNEW, LaDataDiUnAltroAnnoLasciataConVisualizzaElencaUnaVolta) {
  Schermo f;
  f.esegui("insert into presenze (giorno, totale, idQualContr, idCentro, idDip) values ('2026-03-02', 2, 1, 1, 1)");
  QAbstractItemModel* m = f.elencaMarzo();
  ASSERT_EQ(m->rowCount(), 6);
  QApplication::setActiveWindow(&f.form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
  auto* data = f.w<QLineEdit>("tDataPag");
  data->setFocus();
  data->selectAll();
  QTest::keyClicks(data, "10/01/2027");
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {true, true};  // the new date, and the attendance
  f.clicMouse("cmdVisualizzaRIC");
  const auto domandePresenze = [&f] {
    int n = 0;
    for (const auto& v : f.c.interazione.voci) n += v.testo.startsWith("Vuoi utilizzare le presenze");
    return n;
  };
  EXPECT_EQ(f.c.interazione.voci.size(), 3);
  EXPECT_EQ(domandePresenze(), 1);
  EXPECT_EQ(data->text(), "10/01/2027");
  ASSERT_EQ(m->rowCount(), 6);
  EXPECT_EQ(m->index(0, 6).data().toString(), "30,00") << "the attendance asked for";
  EXPECT_EQ(m->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  // A click of its own lists the month again, as ever.
  QApplication::processEvents();
  f.c.interazione.risposte = {false};
  f.clicMouse("cmdVisualizzaRIC");
  EXPECT_EQ(domandePresenze(), 2);
  EXPECT_EQ(m->index(0, 6).data().toString(), "0,00");
  f.form.close();
}

// A quantity ticks its contract as it is typed, before Enter: one click on
// the tick then takes it off, as the user sees it.
TEST(FrmRicevuteNEW, LaQuantitaDigitataSpuntaLaRiga) {
  Schermo f;
  QAbstractItemModel* m = f.elencaMarzo();
  QTableView* vista = f.vista();
  QWidget* editor = f.apriQuantita(4);
  ASSERT_TRUE(editor);
  QTest::keyClicks(editor, "2");
  EXPECT_EQ(m->index(4, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(m->index(4, 6).data().toString(), "200,00");
  EXPECT_TRUE(f.w<QAbstractButton>("cmdMemorizzaNEW")->isEnabled());
  // The tick's box in the name's cell.
  const QModelIndex nome = m->index(4, 0);
  QStyleOptionViewItem opzione;
  opzione.initFrom(vista);
  opzione.rect = vista->visualRect(nome);
  opzione.features |= QStyleOptionViewItem::HasCheckIndicator;
  const QPoint casella =
      vista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opzione, vista).center();
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, casella);
  EXPECT_EQ(m->index(4, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(m->index(4, 6).data().toString(), "200,00") << "the quantity stays";
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, casella);
  EXPECT_EQ(m->index(4, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  f.form.close();
}

// The quantity shows what it is kept to, so that beside its partial it
// multiplies out: typed with three decimals, or following from a typed
// partial (62,50 at 31,00 an hour), which the receipt then stores as shown.
TEST(FrmRicevuteNEW, LaQuantitaPerLImportoDaIlCompenso) {
  using Q = ModelloElencoRicevute;
  Schermo f;
  f.esegui("update qualContr set compenso = ?", {Money::daEuro(31).valoreSQL()});
  QAbstractItemModel* m = f.elencaMarzo();
  f.apriQuantita(0);
  f.tasti("2,555");
  f.tasto(Qt::Key_Return);
  EXPECT_EQ(m->index(0, Q::quantita).data().toString(), "2,555");
  EXPECT_EQ(m->index(0, Q::compenso).data().toString(), "79,21");
  f.vista()->setFocus();
  f.vista()->setCurrentIndex(m->index(0, Q::compenso));
  f.tasti("62,50");
  f.tasto(Qt::Key_Return);
  EXPECT_EQ(m->index(0, Q::quantita).data().toString(), "2,0161");
  EXPECT_EQ(m->index(1, Q::quantita).data().toString(), "Totale lordo");
  f.c.interazione.risposte = {true, true};  // the confirmation, and no surcharges of the residence
  f.clic("cmdMemorizzaNEW");
  EXPECT_EQ(f.colonna("select cast(round(q.qtaPrestazioni * 10000) as integer) || '|' || q.compUnitario || '|' || "
                      "q.totCompenso from qualRic q join ricevute r on r.id = q.idRicevuta where r.idContratto = 1"),
            "20161|310000|625000");
  EXPECT_EQ(m->index(1, Q::quantita).data().toString(), "Totale netto");
  f.form.close();
}

// "Netto", a collaborator already above the year's exemption, one line at
// 15,50 and 160 hours typed key by key: the receipt holds 4.350,87 gross
// and 2.480,00 net, its line the same to the cent; listed again, the line
// shows its unit as worked out and no quantity, as 27,1929 × 160 is
// 4.350,86, and no unit to the ten-thousandth gives 4.350,87.
TEST(FrmRicevuteNEW, UnNettoDiCentosessantaOreQuadraAlCentesimo) {
  using Q = ModelloElencoRicevute;
  Schermo f;
  f.esegui("update qualContr set compenso = ? where id = 1", {Money::daCentesimi(1550).valoreSQL()});
  f.esegui("update contratti set compLordo = 0 where id = 1");
  f.esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (1, 2026, ?, '2026-01-10')",
           {Money::daEuro(40000).valoreSQL()});
  f.w<QComboBox>("cCompenso")->setCurrentText("Netto");
  QAbstractItemModel* m = f.elencaMarzo();
  ASSERT_EQ(m->rowCount(), 2);
  f.apriQuantita(0);
  f.tasti("160");
  f.tasto(Qt::Key_Return);
  EXPECT_EQ(m->index(0, Q::compenso).data().toString(), "2.480,00");
  f.c.interazione.risposte = {true, true};  // the confirmation, and no surcharges of the residence
  f.clic("cmdMemorizzaNEW");
  EXPECT_EQ(f.colonna("select totCompenso || '|' || netto from ricevute where deleted = 0 and idContratto = 1"),
            QStringLiteral("%1|%2")
                .arg(Money::daCentesimi(435087).decimillesimi())
                .arg(Money::daEuro(2480).decimillesimi()));
  EXPECT_EQ(f.colonna("select q.compUnitario || '|' || cast(round(q.qtaPrestazioni * 10000) as integer) || '|' || "
                      "q.totCompenso || '|' || q.totNETTO from qualRic q join ricevute r on r.id = q.idRicevuta where "
                      "r.deleted = 0 and r.idContratto = 1"),
            QStringLiteral("271929|1600000|%1|%2")
                .arg(Money::daCentesimi(435087).decimillesimi())
                .arg(Money::daEuro(2480).decimillesimi()));
  EXPECT_EQ(m->index(0, Q::importo).data().toString(), "27,1929");
  EXPECT_EQ(m->index(0, Q::quantita).data().toString(), "");
  EXPECT_EQ(m->index(0, Q::compenso).data().toString(), "4.350,87");
  EXPECT_EQ(m->index(1, Q::compenso).data().toString(), "2.480,00");
  f.form.close();
}

// The help of the screen names the columns the user fills in.
// On a contract of two rows, a "Compenso" typed on the first stays as
// typed when a quantity is typed on the second, and the receipt stores
// both as shown, whatever the first row's unit amount.
TEST(FrmRicevuteNEW, IlCompensoDigitatoRestaComeDigitato) {
  using Q = ModelloElencoRicevute;
  for (const int unitario : {1200, 1500}) {
    Schermo f;
    f.esegui("update qualContr set compenso = ? where id = 3", {Money::daEuro(unitario).valoreSQL()});
    f.esegui("insert into qualContr (id, idContratto, idQualifica, idDisciplina, idSede, idCcosti, compenso, "
             "idUMcompenso) values (4, 3, 1, 2, 1, 1, ?, 1)",
             {Money::daEuro(25).valoreSQL()});
    f.esegui("update contratti set totQualifiche = 2 where id = 3");
    QAbstractItemModel* m = f.elencaMarzo();
    ASSERT_EQ(m->rowCount(), 7);
    ASSERT_EQ(m->index(4, Q::importo).data().toString(), formatEuro(Money::daEuro(unitario)));
    ASSERT_EQ(m->index(5, Q::importo).data().toString(), "25,00");
    f.vista()->setFocus();
    f.vista()->setCurrentIndex(m->index(4, Q::compenso));
    f.tasti("1000,00");
    f.tasto(Qt::Key_Return);
    f.vista()->setCurrentIndex(m->index(5, Q::quantita));
    f.tasti("2");
    f.tasto(Qt::Key_Return);
    EXPECT_EQ(m->index(4, Q::compenso).data().toString(), "1.000,00") << unitario;
    EXPECT_EQ(m->index(5, Q::compenso).data().toString(), "50,00");
    EXPECT_EQ(m->index(6, Q::compenso).data().toString(), "1.050,00");
    f.c.interazione.risposte = {true, true};  // the confirmation, and no surcharges of the residence
    f.clic("cmdMemorizzaNEW");
    EXPECT_EQ(f.colonna("select totCompenso from ricevute where deleted = 0 and idContratto = 3"),
              QString::number(Money::daEuro(1050).decimillesimi()))
        << unitario;
    EXPECT_EQ(f.colonna("select q.idQualContr || '|' || q.compUnitario || '|' || q.totCompenso from qualRic q join "
                        "ricevute r on r.id = q.idRicevuta where r.idContratto = 3 order by q.idQualContr"),
              QStringLiteral("3|%1|10000000,4|250000|500000").arg(Money::daEuro(unitario).decimillesimi()))
        << unitario;
    f.form.close();
  }
}

TEST(FrmRicevuteNEW, LaGuidaNominaLeColonneDaCompilare) {
  Schermo f;
  f.c.impostazioni.opzNoHelp = 0;
  QString testo;
  test::RispostaDialogo aiuto("frmHelp", [&](QWidget& d) {
    testo = d.findChild<QLabel*>("lTesto")->text();
    d.findChild<QAbstractButton*>("Command1")->click();
    QTimer::singleShot(0, &f.form, [&] { f.form.reject(); });
  });
  QTimer::singleShot(5000, &f.form, [&] { f.form.reject(); });
  f.form.exec();
  ASSERT_EQ(aiuto.volte(), 1);
  const QAbstractItemModel* m = f.vista()->model();
  for (int colonna : {ModelloElencoRicevute::quantita, ModelloElencoRicevute::compenso}) {
    const QString intestazione = m->headerData(colonna, Qt::Horizontal).toString();
    EXPECT_TRUE(testo.contains(intestazione.toUpper())) << intestazione.toStdString() << " | " << testo.toStdString();
  }
}

// What is typed in an amount cell, key by key, is what the row shows and
// what the stored receipt holds; a double-click selects the whole cell and
// Esc puts the row back as it was. Unit amount 25,00 on Anna's first
// contract.
TEST(FrmRicevuteNEW, LImportoDigitatoArrivaIntero) {
  using Q = ModelloElencoRicevute;
  // "4" then Enter on the row: a filled cell to come back to.
  const auto quattro = [](Schermo& f) {
    f.apriQuantita(0);
    f.tasti("4");
    f.tasto(Qt::Key_Return);
  };
  // "1000" then Enter in the partial.
  const auto mille = [](Schermo& f) {
    f.vista()->setFocus();
    f.vista()->setCurrentIndex(f.vista()->model()->index(0, Q::compenso));
    f.tasti("1000");
    f.tasto(Qt::Key_Return);
  };
  // "3" then Enter on the row.
  const auto tre = [](Schermo& f) {
    f.apriQuantita(0);
    f.tasti("3");
    f.tasto(Qt::Key_Return);
  };
  // The cell opened again, its text's last three characters (",00")
  // selected by Shift+Left from its end.
  const auto virgolaZeroZero = [](Schermo& f, int colonna) {
    f.vista()->setFocus();
    f.vista()->setCurrentIndex(f.vista()->model()->index(0, colonna));
    f.tasto(Qt::Key_End);
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
      QApplication::processEvents();
    }
  };
  // The text put on the clipboard and pasted into the row's quantity.
  const auto incolla = [](Schermo& f, const char* testo) {
    QApplication::clipboard()->setText(QLatin1String(testo));
    f.apriQuantita(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    f.tasto(Qt::Key_Return);
  };
  // The same from the quantity's context menu.
  const auto dalMenu = [](Schermo& f, const char* testo) {
    f.apriQuantita(0);
    test::incollaDalMenu(QApplication::focusWidget(), QString::fromUtf8(testo));
    f.tasto(Qt::Key_Return);
  };
  const struct {
    const char* nome;
    std::function<void(Schermo&)> gesti;
    const char* quantita;
    const char* compenso;
    bool spuntata;
  } casi[] = {
      {"10", [](Schermo& f) { f.apriQuantita(0), f.tasti("10"), f.tasto(Qt::Key_Return); }, "10,00", "250,00", true},
      {"1000", [](Schermo& f) { f.apriQuantita(0), f.tasti("1000"), f.tasto(Qt::Key_Return); }, "1.000,00",
       "25.000,00", true},
      {"2,5", [](Schermo& f) { f.apriQuantita(0), f.tasti("2,5"), f.tasto(Qt::Key_Return); }, "2,50", "62,50", true},
      {"12.5: the point is the decimal comma",
       [](Schermo& f) { f.apriQuantita(0), f.tasti("12.5"), f.tasto(Qt::Key_Return); }, "12,50", "312,50", true},
      {"0 over 4", [&](Schermo& f) { quattro(f), f.apriQuantita(0), f.tasti("0"), f.tasto(Qt::Key_Return); }, "0,00",
       "0,00", false},
      {"a double-click on 4, then 7",
       [&](Schermo& f) { quattro(f), f.doppioClic(0, Q::quantita), f.tasti("7"), f.tasto(Qt::Key_Return); }, "7,00",
       "175,00", true},
      {"Esc after 5 over 4", [&](Schermo& f) { quattro(f), f.apriQuantita(0), f.tasti("5"), f.tasto(Qt::Key_Escape); },
       "4,00", "100,00", true},
      {"Esc after 5 over nothing", [](Schermo& f) { f.apriQuantita(0), f.tasti("5"), f.tasto(Qt::Key_Escape); },
       "0,00", "0,00", false},
      {"1000 in the partial", mille, "40,00", "1.000,00", true},
      {"a double-click on the partial 1.000,00, then 5",
       [&](Schermo& f) {
         mille(f);
         f.doppioClic(0, Q::compenso);
         f.tasti("5");
         f.tasto(Qt::Key_Return);
       },
       "0,20", "5,00", true},
      {"a double-click on 3,00, then ,5",
       [&](Schermo& f) { tre(f), f.doppioClic(0, Q::quantita), f.tasti(",5"), f.tasto(Qt::Key_Return); }, "0,50",
       "12,50", true},
      {"a double-click on 3,00, then .5",
       [&](Schermo& f) { tre(f), f.doppioClic(0, Q::quantita), f.tasti(".5"), f.tasto(Qt::Key_Return); }, "0,50",
       "12,50", true},
      {"4,00 with ,00 selected by Shift+Left, then ,5",
       [&](Schermo& f) { quattro(f), virgolaZeroZero(f, Q::quantita), f.tasti(",5"), f.tasto(Qt::Key_Return); },
       "4,50", "112,50", true},
      {"the partial 25,00 with ,00 selected by Shift+Left, then ,50",
       [&](Schermo& f) {
         f.vista()->setFocus();
         f.vista()->setCurrentIndex(f.vista()->model()->index(0, Q::compenso));
         f.tasti("25");
         f.tasto(Qt::Key_Return);
         virgolaZeroZero(f, Q::compenso);
         f.tasti(",50");
         f.tasto(Qt::Key_Return);
       },
       "1,02", "25,50", true},
      {"1.000,50 in the partial, as the program writes it",
       [](Schermo& f) {
         f.vista()->setFocus();
         f.vista()->setCurrentIndex(f.vista()->model()->index(0, Q::compenso));
         f.tasti("1.000,50");
         f.tasto(Qt::Key_Return);
       },
       "40,02", "1.000,50", true},
      {"12,345 in the partial: refused as typed, never a partial below the cent; the row as it was",
       [](Schermo& f) {
         f.vista()->setFocus();
         f.vista()->setCurrentIndex(f.vista()->model()->index(0, Q::compenso));
         f.tasti("12,345");
         f.tasto(Qt::Key_Return);
       },
       "0,00", "0,00", false},
      {"12,345 in the partial corrected with Backspace: 12,34",
       [](Schermo& f) {
         f.vista()->setFocus();
         f.vista()->setCurrentIndex(f.vista()->model()->index(0, Q::compenso));
         f.tasti("12,345");
         f.tasto(Qt::Key_Backspace);
         f.tasto(Qt::Key_Return);
       },
       "0,4936", "12,34", true},
      {"1.5 pasted", [&](Schermo& f) { incolla(f, "1.5"); }, "1,50", "37,50", true},
      {"1.000,50 pasted", [&](Schermo& f) { incolla(f, "1.000,50"); }, "1.000,50", "25.012,50", true},
      {"-4 pasted: refused, not stripped of its sign", [&](Schermo& f) { incolla(f, "-4"); }, "0,00", "0,00", false},
      {"0.750 with the keypad's point: three quarters of an hour",
       [](Schermo& f) { f.apriQuantita(0), test::tastierino("0.750"), f.tasto(Qt::Key_Return); }, "0,75", "18,75", true},
      {"1.250 with the keypad's point: a quantity's decimal comma",
       [](Schermo& f) { f.apriQuantita(0), test::tastierino("1.250"), f.tasto(Qt::Key_Return); }, "1,25", "31,25", true},
      {"1.500 with the keypad's point",
       [](Schermo& f) { f.apriQuantita(0), test::tastierino("1.500"), f.tasto(Qt::Key_Return); }, "1,50", "37,50", true},
      {"1.5555 with the keypad's point",
       [](Schermo& f) { f.apriQuantita(0), test::tastierino("1.5555"), f.tasto(Qt::Key_Return); }, "1,5555", "38,89",
       true},
      {"1.250,00 with the keypad's point: a comma follows, thousands",
       [](Schermo& f) { f.apriQuantita(0), test::tastierino("1.250,00"), f.tasto(Qt::Key_Return); }, "1.250,00",
       "31.250,00", true},
      {"two cells pasted: the first", [&](Schermo& f) { incolla(f, "4\t25,00"); }, "4,00", "100,00", true},
      {"two cells the other way round", [&](Schermo& f) { incolla(f, "25,00\t4"); }, "25,00", "625,00", true},
      {"2,5 pasted from the context menu", [&](Schermo& f) { dalMenu(f, "2,5"); }, "2,50", "62,50", true},
      {"-7abc pasted from the context menu: refused", [&](Schermo& f) { dalMenu(f, "-7abc"); }, "0,00", "0,00",
       false},
      {"1,000.50 pasted from the context menu: refused", [&](Schermo& f) { dalMenu(f, "1,000.50"); }, "0,00",
       "0,00", false},
      {"Delete after Home over 45: 5",
       [](Schermo& f) {
         f.apriQuantita(0), f.tasti("45"), f.tasto(Qt::Key_Return);
         f.apriQuantita(0), f.tasto(Qt::Key_Home), test::canc(), f.tasto(Qt::Key_Return);
       },
       "5,00", "125,00", true},
      {"-4: refused as typed, never 4; the row as it was",
       [](Schermo& f) { f.apriQuantita(0), f.tasti("-4"), f.tasto(Qt::Key_Return); }, "0,00", "0,00", false},
      {"-4 corrected with Home and Delete: 4",
       [](Schermo& f) {
         f.apriQuantita(0), f.tasti("-4"), f.tasto(Qt::Key_Home), test::canc(), f.tasto(Qt::Key_Return);
       },
       "4,00", "100,00", true},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.nome);
    Schermo f;
    f.esegui("update qualContr set compenso = ?", {Money::daEuro(25).valoreSQL()});
    QAbstractItemModel* m = f.elencaMarzo();
    ASSERT_EQ(m->rowCount(), 6);
    k.gesti(f);
    EXPECT_EQ(m->index(0, Q::quantita).data().toString(), QString(k.quantita));
    EXPECT_EQ(m->index(0, Q::compenso).data().toString(), QString(k.compenso));
    EXPECT_EQ(m->index(1, Q::compenso).data().toString(), QString(k.compenso)) << "the contract's total";
    EXPECT_EQ(m->index(0, 0).data(Qt::CheckStateRole).toInt(), k.spuntata ? Qt::Checked : Qt::Unchecked);
    auto* memorizza = f.w<QAbstractButton>("cmdMemorizzaNEW");
    EXPECT_EQ(memorizza->isEnabled(), k.spuntata);
    if (!k.spuntata) continue;
    f.c.interazione.risposte = {true, true};  // the confirmation, and no surcharges of the residence
    f.clic("cmdMemorizzaNEW");
    const QString riga = "select %1 from qualRic q join ricevute r on r.id = q.idRicevuta "
                         "where r.deleted = 0 and r.idContratto = 1";
    EXPECT_EQ(f.colonna(riga.arg("q.qtaPrestazioni")).toDouble(), Money::leggi(QString(k.quantita))->decimillesimi() / 10000.0);
    EXPECT_EQ(f.colonna(riga.arg("q.totCompenso")), QString::number(Money::leggi(QString(k.compenso))->decimillesimi()));
    EXPECT_EQ(f.colonna("select totCompenso from ricevute where deleted = 0 and idContratto = 1"),
              QString::number(Money::leggi(QString(k.compenso))->decimillesimi()));
    f.form.close();
  }
}

// A quantity typed and not stored: closing the screen or changing a filter
// asks first, and the default answer keeps it, the screen open and the
// filter as it was; Yes lets it go, and the listing then asks no more.
TEST(FrmRicevuteNEW, LaQuantitaDigitataNonSiPerdeChiudendoOCambiandoFiltro) {
  Schermo f;
  QAbstractItemModel* m = f.elencaMarzo();
  f.apriQuantita(0);
  f.tasti("4");
  f.tasto(Qt::Key_Return);
  ASSERT_EQ(m->index(0, 6).data().toString(), "60,00");
  const QString perdita =
      QString::fromUtf8("Le quantità e gli importi inseriti e non ancora memorizzati andranno persi. ");

  f.c.interazione.voci.clear();
  f.form.close();
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo, perdita + "Vuoi chiudere la schermata?");
  EXPECT_TRUE(f.c.interazione.voci[0].noPredefinito);
  EXPECT_TRUE(f.form.isVisible());

  // Another month, then another filter, each kept: the choice goes back.
  auto* mesi = f.w<QComboBox>("cMesi");
  mesi->setCurrentIndex(3);
  emit mesi->activated(3);
  EXPECT_EQ(f.c.interazione.voci.last().testo, perdita + "Vuoi cambiare il filtro?");
  EXPECT_EQ(mesi->currentIndex(), 2);
  auto* nascondi = f.w<QCheckBox>("ckHiddenRic");
  nascondi->setChecked(true);
  EXPECT_FALSE(nascondi->isChecked());
  EXPECT_EQ(f.c.interazione.voci.size(), 3);
  EXPECT_EQ(f.w<QLineEdit>("tDataPag")->text(), "10/04/2026");
  EXPECT_TRUE(f.vista()->isEnabled());
  EXPECT_EQ(m->index(0, 6).data().toString(), "60,00");
  EXPECT_TRUE(f.w<QAbstractButton>("cmdMemorizzaNEW")->isEnabled());

  // Let go: the month changes, and listing it asks only about the attendance.
  f.c.interazione.risposte = {true};
  emit mesi->activated(mesi->currentIndex());  // the same month again: nothing asked, nothing changed
  EXPECT_EQ(f.c.interazione.voci.size(), 3);
  mesi->setCurrentIndex(3);
  emit mesi->activated(3);
  EXPECT_EQ(mesi->currentIndex(), 3);
  EXPECT_FALSE(f.vista()->isEnabled());
  f.w<QLineEdit>("tDataPag")->setText("10/05/2026");
  f.c.interazione.voci.clear();
  f.c.interazione.risposte = {false};
  f.clicMouse("cmdVisualizzaRIC");
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_TRUE(f.c.interazione.voci[0].testo.startsWith("Vuoi utilizzare le presenze"));
  f.form.close();
  EXPECT_FALSE(f.form.isVisible());
}

// With one centre the screen opens on it, ready to list; with two, once
// one is chosen.
TEST(FrmRicevuteNEW, VisualizzaConUnSoloCentro) {
  {
    Schermo f;
    f.form.show();
    EXPECT_EQ(f.w<QComboBox>("cCentri")->currentText(), "NORD");
    EXPECT_TRUE(f.w<QAbstractButton>("cmdVisualizzaRIC")->isEnabled());
    f.c.interazione.risposte = {false};
    f.clicMouse("cmdVisualizzaRIC");
    EXPECT_EQ(f.c.interazione.voci.last().testo, "Indicare la data di pagamento.");
  }
  test::DatiRicevute d;
  d.esegui("insert into centriSportivi (id, sigla) values (2, 'SUD')");
  frmRicevuteNEW form(d.contesto());
  EXPECT_FALSE(form.findChild<QAbstractButton*>("cmdVisualizzaRIC")->isEnabled());
}

// The note of a stored receipt reads whole on its total line, in the
// longest month's name too, and so does the total's label in bold, at the
// desktop's font and at 11 points: the line is no taller than a
// contract's.
TEST(FrmRicevuteNEW, LaNotaEIlTotaleDellaRicevutaStannoSuUnaRiga) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    const test::CarattereDesktop carattere(punti);
    Schermo f;
    QAbstractItemModel* m = f.elencaMarzo();
    f.w<QLineEdit>("tDataPag")->setText("30/09/2026");
    f.apriQuantita(0);
    f.tasti("4");
    f.tasto(Qt::Key_Return);
    f.c.interazione.risposte = {true};
    f.clic("cmdMemorizzaNEW");
    ASSERT_EQ(m->index(1, 0).data().toString(), "Ricevuta emessa il 30 settembre 2026");
    const QModelIndex totale = m->index(1, ModelloElencoRicevute::quantita);
    ASSERT_TRUE(totale.data().toString().startsWith("Totale "));
    QTableView* vista = f.vista();
    EXPECT_EQ(vista->rowHeight(1), vista->rowHeight(0)) << punti << " punti";
    EXPECT_GE(vista->visualRect(m->index(1, 0)).width(),
              vista->fontMetrics().horizontalAdvance(m->index(1, 0).data().toString()));
    EXPECT_GE(vista->visualRect(totale).width(),
              QFontMetrics(totale.data(Qt::FontRole).value<QFont>()).horizontalAdvance(totale.data().toString()))
        << punti << " punti";
  }
}

// One rule for the qualification cells at 11 points, whatever the
// window's width: each row as tall as the lines its texts wrap into, none
// cut short. Listed with the window maximised, then brought back to its
// size: the rows follow the narrower column (the rows sized for the wide
// one elided the texts that now take two lines, beside others that
// wrapped).
TEST(FrmRicevuteNEW, LeQualificheSiLeggonoInteraAncheColLaFinestraRidotta) {
  const test::CarattereDesktop carattere(11);
  Schermo f;
  f.esegui("update qualifiche set descrizione = 'Coordinatore sportivo delle squadre giovanili' where id = 1");
  f.esegui("update qualifiche set descrizione = 'Segreteria' where id = 2");
  f.form.showMaximized();
  QAbstractItemModel* m = f.elencaMarzo();
  ASSERT_GE(m->rowCount(), 3);
  QTableView* vista = f.vista();
  const QAbstractItemView* celle = vista;
  QApplication::processEvents();
  const int larga = vista->columnWidth(ModelloElencoRicevute::qualifica);
  const int primaRiga = vista->rowHeight(0);
  f.form.showNormal();
  QApplication::processEvents();
  f.form.grab();  // laid out as it is drawn
  QApplication::processEvents();
  ASSERT_LT(vista->columnWidth(ModelloElencoRicevute::qualifica), larga);
  ASSERT_GT(celle->sizeHintForRow(0), primaRiga) << "the long qualification takes one more line in the narrower column";
  const int minima = vista->verticalHeader()->minimumSectionSize();
  for (int riga = 0; riga < m->rowCount(); ++riga)
    EXPECT_EQ(vista->rowHeight(riga), std::max(celle->sizeHintForRow(riga), minima))
        << "riga " << riga << ": " << m->index(riga, ModelloElencoRicevute::qualifica).data().toString().toStdString();
}

}  // namespace

// The quantity cell says what it refuses, naming its column, and how it
// read a point that could have meant the other thing.
TEST(FrmRicevuteNEW, LaCellaDiceCosaRifiutaECosaHaLetto) {
  Schermo f;
  f.esegui("update qualContr set compenso = ?", {Money::daEuro(25).valoreSQL()});
  f.elencaMarzo();
  f.apriQuantita(0);
  QApplication::clipboard()->setText("-4");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(test::avviso(), "Il campo «Q.tà» non accetta valori negativi.");
  // Pasted after the cell's "0,00", not over it: the text it would make is
  // what is named.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  QApplication::clipboard()->setText("2,5");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(test::avviso(), "Il campo «Q.tà» non accetta «0,002,5»: non è un numero.");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  test::tastierino("1.250");
  EXPECT_EQ(test::avviso(), "Letto come 1,25");
  EXPECT_EQ(f.vista()->model()->index(0, ModelloElencoRicevute::compenso).data().toString(), "31,25");
  // A digit taken out of a group of thousands: the text is no number, and
  // the cell says so; the row holds what it held when the cell opened, and
  // Enter does not leave the cell.
  QWidget* cella = QApplication::focusWidget();
  cella->setProperty("text", "1.234,50");
  QTest::keyClick(cella, Qt::Key_End);
  for (int i = 0; i < 3; ++i) QTest::keyClick(cella, Qt::Key_Left);
  QTest::keyClick(cella, Qt::Key_Backspace);
  EXPECT_EQ(test::avviso(), "Il campo «Q.tà» non riconosce «1.23,50» come un numero: la virgola separa i decimali, "
                            "i punti prima di essa le migliaia.");
  QTest::keyClick(cella, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), cella);
  EXPECT_EQ(f.vista()->model()->index(0, ModelloElencoRicevute::quantita).data().toString(), "0,00");
}

namespace {

// A click of the mouse on a cell, through the window as the user gives it.
void clicSullaCella(Schermo& f, int linea, int colonna) {
  const QPoint centro = f.vista()->visualRect(f.vista()->model()->index(linea, colonna)).center();
  QTest::mouseClick(f.form.windowHandle(), Qt::LeftButton, {}, f.vista()->viewport()->mapTo(&f.form, centro));
  QApplication::processEvents();
}

}  // namespace

// Enter opens the next row's quantity with its number selected; a click on
// it, the natural move before typing there, leaves it selected, so "2"
// replaces "20,00"; a second click puts the cursor where it lands. A click
// on a cell not open opens it selected too. The receipts store what shows.
TEST(FrmRicevuteNEW, UnClicSullaCellaApertaLasciaIlNumeroSelezionato) {
  using Q = ModelloElencoRicevute;
  Schermo f;
  f.esegui("update qualContr set compenso = ?", {Money::daEuro(25).valoreSQL()});
  QAbstractItemModel* m = f.elencaMarzo();
  f.apriQuantita(2);
  f.tasti("20");
  f.tasto(Qt::Key_Return);
  f.apriQuantita(0);
  f.tasti("4");
  f.tasto(Qt::Key_Return);  // onto line 2's quantity, open
  auto* cella = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(cella);
  ASSERT_EQ(cella->text(), "20,00");
  clicSullaCella(f, 2, Q::quantita);
  EXPECT_EQ(QApplication::focusWidget(), cella);
  EXPECT_EQ(cella->selectedText(), "20,00");
  f.tasti("2");
  f.tasto(Qt::Key_Return);
  EXPECT_EQ(m->index(2, Q::quantita).data().toString(), "2,00");
  EXPECT_EQ(m->index(2, Q::compenso).data().toString(), "50,00");
  // Line 4's quantity opened by a click: "3" replaces its "0,00".
  clicSullaCella(f, 4, Q::quantita);
  cella = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(cella);
  EXPECT_EQ(cella->selectedText(), "0,00");
  f.tasti("3");
  EXPECT_EQ(m->index(4, Q::quantita).data().toString(), "3,00");
  // A second click inside places the cursor.
  clicSullaCella(f, 4, Q::quantita);
  EXPECT_FALSE(cella->hasSelectedText());
  f.tasto(Qt::Key_Return);
  f.c.interazione.risposte = {true, true};
  f.clic("cmdMemorizzaNEW");
  for (const auto& [contratto, ore] : {std::pair{1, "400"}, {2, "200"}, {3, "300"}})
    EXPECT_EQ(f.colonna(QString("select cast(round(q.qtaPrestazioni * 100) as integer) from qualRic q join ricevute r "
                                "on r.id = q.idRicevuta where r.deleted = 0 and r.idContratto = %1")
                            .arg(contratto)),
              ore);
}

// A drag of the mouse over the decimals of a quantity that Enter or an
// arrow has just opened selects them, and "5" takes their place: 2,4029
// becomes 2,5 hours, the row's partial and the stored receipt follow (the
// first press once kept the whole number selected and the drag grew the
// selection from its start: 54029 hours).
TEST(FrmRicevuteNEW, UnTrascinamentoNellaCellaApertaSelezionaCioCheCopre) {
  using Q = ModelloElencoRicevute;
  const struct {
    const char* nome;
    std::function<void(Schermo&)> apri;  // line 2's quantity, from line 4's open one
  } casi[] = {
      {"opened by Enter", [](Schermo& f) { f.apriQuantita(0), f.tasti("4"), f.tasto(Qt::Key_Return); }},
      {"opened by Up", [](Schermo& f) { f.tasto(Qt::Key_Up); }},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.nome);
    Schermo f;
    f.esegui("update qualContr set compenso = ?", {Money::daEuro(25).valoreSQL()});
    QAbstractItemModel* m = f.elencaMarzo();
    f.apriQuantita(2);
    f.tasti("2,4029");
    f.tasto(Qt::Key_Return);
    k.apri(f);
    auto* cella = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(cella);
    ASSERT_EQ(cella->selectedText(), "2,4029");
    test::trascinaSulTesto(cella, 6, 2);
    EXPECT_EQ(cella->selectedText(), "4029");
    f.tasti("5");
    f.tasto(Qt::Key_Return);
    EXPECT_EQ(m->index(2, Q::quantita).data().toString(), "2,50");
    EXPECT_EQ(m->index(2, Q::compenso).data().toString(), "62,50");
    f.c.interazione.risposte = {true, true};
    f.clic("cmdMemorizzaNEW");
    EXPECT_EQ(f.colonna("select cast(round(q.qtaPrestazioni * 100) as integer) || '|' || q.totCompenso from qualRic q "
                        "join ricevute r on r.id = q.idRicevuta where r.deleted = 0 and r.idContratto = 2"),
              "250|625000");
    f.form.close();
  }
}

// The word under a cell stays within the window and is read whole, at an
// 11 pt desktop font: under the quantity and under the partial, the grid's
// last column, in a window 1180 wide and in one as narrow as it goes (the
// word was cut at the window's edge: "Il campo «Compenso» accetta al").
TEST(FrmRicevuteNEW, IlRifiutoSottoLaCellaStaNellaFinestraESiLeggeTutto) {
  using Q = ModelloElencoRicevute;
  const test::CarattereDesktop undici(11);
  const QString riconosce = "non riconosce «1,000.50» come un numero: la virgola separa i decimali, i punti prima di "
                            "essa le migliaia.";
  for (const int larghezza : {1180, 0})
    for (const auto& [colonna, tasti, rifiuto] :
         {std::tuple{int(Q::quantita), "1,000.50", "«Q.tà» " + riconosce},
          {int(Q::compenso), "12,345", QString("«Compenso» accetta al massimo due decimali.")},
          {int(Q::compenso), "1,000.50", "«Compenso» " + riconosce}}) {
      SCOPED_TRACE(std::to_string(larghezza) + " " + tasti);
      Schermo f;
      f.form.resize(larghezza, f.form.height());
      f.elencaMarzo();
      f.vista()->setFocus();
      f.vista()->setCurrentIndex(f.vista()->model()->index(0, colonna));
      auto* cella = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      ASSERT_TRUE(cella);
      test::tastierino(tasti);
      EXPECT_EQ(test::avviso(), "Il campo " + rifiuto);
      test::avvisoLeggibile(cella);
      f.form.close();
    }
}

// A number typed key by key that is no number of its cell (an English
// "1,000.50", "1.2.3", a minus where none enters, a fifth decimal, a
// thirteenth digit) stays as typed with the word under the cell: Enter does
// not leave it, a click elsewhere on the grid does not either, its row
// holds what it held when the cell opened, and "Calcola e memorizza" names
// it and stores nothing. Mended, what is typed is stored.
TEST(FrmRicevuteNEW, UnNumeroCheNonSiLeggeNonSiMemorizza) {
  using Q = ModelloElencoRicevute;
  const QString riconosce = "non riconosce «%1» come un numero: la virgola separa i decimali, i punti prima di "
                            "essa le migliaia.";
  const struct {
    int colonna;
    const char* tasti;  // each "." the keypad's point
    QString rifiuto;
  } casi[] = {
      {Q::quantita, "1,000.50", riconosce.arg("1,000.50")},
      {Q::compenso, "1,000.50", riconosce.arg("1,000.50")},
      {Q::quantita, "1.2.3", riconosce.arg("1.2.3")},
      {Q::compenso, "1.2.3", riconosce.arg("1.2.3")},
      {Q::quantita, "-4", "non accetta valori negativi."},
      {Q::compenso, "-4", "non accetta valori negativi."},
      {Q::quantita, "1,55555", "accetta al massimo quattro decimali."},
      {Q::quantita, "1234567890123", "accetta al massimo dodici cifre prima della virgola."},
  };
  for (const auto& k : casi) {
    const QString campo = k.colonna == Q::quantita ? "Q.tà" : "Compenso";
    SCOPED_TRACE(campo.toStdString() + " " + k.tasti);
    Schermo f;
    f.esegui("update qualContr set compenso = ?", {Money::daEuro(25).valoreSQL()});
    QAbstractItemModel* m = f.elencaMarzo();
    f.apriQuantita(0);
    f.tasti("4");
    f.tasto(Qt::Key_Return);
    f.vista()->setFocus();
    f.vista()->setCurrentIndex(m->index(0, k.colonna));
    auto* cella = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(cella);
    test::tastierino(k.tasti);
    EXPECT_EQ(cella->text(), QString::fromLatin1(k.tasti));
    EXPECT_EQ(test::avviso(), "Il campo «" + campo + "» " + k.rifiuto);
    EXPECT_EQ(m->index(0, Q::quantita).data().toString(), "4,00");
    EXPECT_EQ(m->index(0, Q::compenso).data().toString(), "100,00");
    f.tasto(Qt::Key_Return);
    clicSullaCella(f, 4, Q::quantita);
    EXPECT_EQ(QApplication::focusWidget(), cella) << "the cell is not left";
    EXPECT_EQ(test::avviso(), "Il campo «" + campo + "» " + k.rifiuto);
    f.c.interazione.voci.clear();
    f.clicMouse("cmdMemorizzaNEW");
    ASSERT_FALSE(f.c.interazione.voci.isEmpty());
    EXPECT_EQ(f.c.interazione.voci.last().testo, "Il campo «" + campo + "» " + k.rifiuto);
    EXPECT_EQ(f.colonna("select count(*) from ricevute"), "0");
    // Mended: the whole text typed over.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    f.tasti(k.colonna == Q::quantita ? "2" : "50");
    EXPECT_EQ(test::avviso(), "");
    f.tasto(Qt::Key_Return);
    f.c.interazione.risposte = {true, true};
    f.clic("cmdMemorizzaNEW");
    EXPECT_EQ(f.colonna("select cast(round(q.qtaPrestazioni * 100) as integer) || '|' || q.totCompenso from qualRic q "
                        "join ricevute r on r.id = q.idRicevuta where r.deleted = 0 and r.idContratto = 1"),
              "200|500000");
    f.form.close();
  }
}
