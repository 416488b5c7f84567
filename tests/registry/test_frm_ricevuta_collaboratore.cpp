// The receipts tab of the collaborator card as the user drives it: a
// contract chosen, the gross typed into its one row, computed, stored, and
// listed with the total row.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "controlli_prova.h"
#include "frm_ricevuta_collaboratore.h"
#include "tasti_prova.h"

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

// Anna's receipts tab on screen on her contract, what the gestures do to
// it, then "Calcola NETTO" and "Inserisci" with the payment date 10/12/2026.
void inserisciDopo(test::DatiAperti& f, const std::function<void(SchedaRicevute&)>& gesti) {
  SchedaRicevute scheda(f.c.contesto());
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
  scegliContratto(scheda);
  gesti(scheda);
  scheda.findChild<QLineEdit*>("tDataPag")->setText("10/12/2026");
  scheda.findChild<QPushButton*>("cmdCalcola")->click();
  f.c.interazione.risposte = {true, false};
  scheda.findChild<QPushButton*>("cmdInsRicevuta")->click();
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
    inserisciDopo(f, k.gesti);
    EXPECT_EQ(f.righe("select totCompenso from ricevute"), QString::number(k.lordo));
    EXPECT_EQ(f.righe("select totCompenso from qualRic"), QString::number(k.lordo));
  }
}

// A quantity whose amount at the row's thousand million euro would not fit
// (a quantity takes at most twelve digits) is refused with a message naming
// the column: the cell and the gross stay as they were.
TEST(FinestraRicevute, UnaQuantitaFuoriMisuraNonEntraNellaGriglia) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  annaNeri(f);
  f.esegui("update qualContr set compenso = ?", {Money::daEuro(1'000'000'000).valoreSQL()});
  SchedaRicevute scheda(f.c.contesto());
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
  scegliContratto(scheda);
  auto* griglia = scheda.findChild<QTableView*>("gridCompensi");
  auto* lordo = scheda.findChild<QLineEdit*>("tCompLordo");
  const QModelIndex cella = griglia->model()->index(0, 1);
  const auto digita = [&](const char* testo) {
    griglia->setFocus();
    griglia->setCurrentIndex(cella);
    griglia->edit(cella);
    auto* editor = griglia->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    for (const char* c = testo; *c; ++c) QTest::keyClick(editor, *c);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
  };
  const QString prima = cella.data().toString(), lordoPrima = lordo->text();
  f.c.interazione.voci.clear();
  digita("99999999999");
  ASSERT_FALSE(f.c.interazione.voci.isEmpty());
  EXPECT_EQ(f.c.interazione.voci.last().testo,
            "Il valore del campo \"Q.tà\" dà un compenso troppo grande: non è stato accettato.");
  EXPECT_EQ(cella.data().toString(), prima);
  EXPECT_EQ(lordo->text(), lordoPrima);
  digita("4");
  EXPECT_EQ(lordo->text(), "4.000.000.000,00");
}

// A refund and deductions typed below the cent, key by key: "Calcola
// NETTO" shows them to the cent, as it takes them and as the receipt
// stores them, so the fields, the net beside them and the stored receipt
// agree. Below the exemption, nothing is withheld: 100,00 - 1,23 - 0,01 +
// 10,01.
TEST(FinestraRicevute, GliImportiSottoIlCentesimoSiVedonoComeSiMemorizzano) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  annaNeri(f);
  SchedaRicevute scheda(f.c.contesto());
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
  scegliContratto(scheda);
  const auto digita = [&](const char* nome, const char* tasti) {
    auto* campo = scheda.findChild<QLineEdit*>(nome);
    campo->setFocus();
    QApplication::processEvents();
    campo->selectAll();  // typed over, as when the field takes the focus
    test::tastierino(tasti);
    return campo;
  };
  digita("tCompLordo", "100");
  QLineEdit* campi[] = {digita("tRimborsoRic", "10,005"), digita("tTrattVarie", "1,2345"), digita("tTrattGA", "0,005")};
  scheda.findChild<QLineEdit*>("tDataPag")->setText("10/12/2026");
  scheda.findChild<QPushButton*>("cmdCalcola")->click();
  EXPECT_EQ(campi[0]->text(), "10,01");
  EXPECT_EQ(campi[1]->text(), "1,23");
  EXPECT_EQ(campi[2]->text(), "0,01");
  EXPECT_EQ(scheda.findChild<QLineEdit*>("tNetto")->text(), "108,77");
  f.c.interazione.risposte = {true, false};
  scheda.findChild<QPushButton*>("cmdInsRicevuta")->click();
  EXPECT_EQ(f.righe("select rimborso || '|' || TrattVarie || '|' || TrattGA || '|' || netto from ricevute"),
            "100100|12300|100|1087700");
}

namespace {

// Opens the grid's cell with a double-click of the mouse as the user gives
// it, selects its ",00" with Shift+Left from its end when asked, then types
// the keys one by one, each point the keypad's, the window drawing itself
// between two keys (or pastes the text after "^V" with Ctrl+V, after "^M"
// from the context menu), and Enter.
void digitaNellaCella(SchedaRicevute& scheda, int colonna, const char* tasti, bool centesimi = false) {
  auto* griglia = scheda.findChild<QTableView*>("gridCompensi");
  const QRect cella = griglia->visualRect(griglia->model()->index(0, colonna));
  QTest::mouseDClick(scheda.windowHandle(), Qt::LeftButton, {}, griglia->viewport()->mapTo(&scheda, cella.center()));
  QApplication::processEvents();
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor);
  if (centesimi) {
    QTest::keyClick(editor, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(editor->selectedText(), ",00");
  }
  if (QLatin1String(tasti).startsWith(QLatin1String("^V"))) {
    QApplication::clipboard()->setText(QString::fromUtf8(tasti + 2));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  } else if (QLatin1String(tasti).startsWith(QLatin1String("^M"))) {
    test::incollaDalMenu(editor, QString::fromUtf8(tasti + 2));
  } else {
    test::tastierino(tasti);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
}

}  // namespace

// The receipt's grid as the user types into it, then "Calcola NETTO" and
// "Inserisci", the stored quantity and amounts read back. Its cells take
// the keys of every amount field: a letter gets in and is refused (nothing
// is stored, never the number without it), a point becomes the
// comma where it cannot separate thousands, in a quantity the point is the
// decimal comma, a minus gets in and is refused (nothing is stored: a lordo
// of -1), and a paste enters its first cell as those keys or is refused
// whole. The unit amount is typed after a quantity of 2.
TEST(FinestraRicevute, LaGrigliaPrendeITastiDegliImporti) {
  enum { quantita = 1, compenso = 2 };
  const struct {
    const char* nome;
    int colonna;
    const char* tasti;  // pasted after "^V"
    bool centesimi;     // only the cell's ",00" typed over
    double quantita;
    qint64 lordo;
  } casi[] = {
      {"2a,5 in the quantity: refused, never 2,5", quantita, "2a,5", false, 0, -1},
      {",5 over the quantity", quantita, ",5", false, 0.5, 75000},
      {".5 over the quantity", quantita, ".5", false, 0.5, 75000},
      {"-4 in the quantity: refused, never 4", quantita, "-4", false, 0, -1},
      {"0.750 in the quantity: three quarters", quantita, "0.750", false, 0.75, 112500},
      {"1.250 in the quantity: the point is its decimal comma", quantita, "1.250", false, 1.25, 187500},
      {"two cells pasted over the quantity: the first", quantita, "^V4\t25,00", false, 4, 600000},
      {"4 pz pasted over the unit amount: refused", compenso, "^V4 pz", false, 2, 300000},
      {"-4 pasted over the unit amount: refused", compenso, "^V-4", false, 2, 300000},
      {"-7abc from the context menu over the unit amount: refused", compenso, "^M-7abc", false, 2, 300000},
      {"1.000,50 from the context menu over the unit amount", compenso, "^M1.000,50", false, 2, 20010000},
      {"1.000,50 over the unit amount", compenso, "1.000,50", false, 2, 20010000},
      {"1.000,50 pasted over the unit amount", compenso, "^V1.000,50", false, 2, 20010000},
      {"-4 over the unit amount: refused, never 4", compenso, "-4", false, 0, -1},
      {"1x0 over the unit amount: refused, never 10", compenso, "1x0", false, 0, -1},
      {"12m50 over the unit amount: refused, never 1.250", compenso, "12m50", false, 0, -1},
      {"12m50 mended with Backspace to 12,50", compenso, "12m\b,50", false, 2, 250000},
      {",5 over the unit amount's ,00", compenso, ",5", true, 2, 310000},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.nome);
    test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    annaNeri(f);
    inserisciDopo(f, [&k](SchedaRicevute& scheda) {
      if (k.colonna == compenso) digitaNellaCella(scheda, quantita, "2");
      digitaNellaCella(scheda, k.colonna, k.tasti, k.centesimi);
    });
    if (k.lordo < 0) {
      EXPECT_EQ(f.righe("select count(*) from ricevute"), "0");
      continue;
    }
    EXPECT_EQ(f.righe("select qtaPrestazioni from qualRic").toDouble(), k.quantita);
    EXPECT_EQ(f.righe("select totCompenso from qualRic"), QString::number(k.lordo));
    EXPECT_EQ(f.righe("select totCompenso from ricevute"), QString::number(k.lordo));
  }
}

namespace {

// A click of the mouse on the grid's cell, through the window.
void clicSullaCella(SchedaRicevute& scheda, int colonna) {
  auto* griglia = scheda.findChild<QTableView*>("gridCompensi");
  const QRect cella = griglia->visualRect(griglia->model()->index(0, colonna));
  QTest::mouseClick(scheda.windowHandle(), Qt::LeftButton, {}, griglia->viewport()->mapTo(&scheda, cella.center()));
  QApplication::processEvents();
}

}  // namespace

// A cell an arrow opened has its number selected; a click on it, the
// natural move before typing there, leaves it so: "2" replaces the unit
// amount's "15,00" and the receipt pays 4 × 2,00.
TEST(FinestraRicevute, UnClicSullaCellaApertaDaUnaFrecciaLasciaIlNumeroSelezionato) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  annaNeri(f);
  inserisciDopo(f, [](SchedaRicevute& scheda) {
    enum { quantita = 1, compenso = 2 };
    digitaNellaCella(scheda, quantita, "4");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "the arrow opens the cell";
    ASSERT_EQ(editor->selectedText(), "15,00");
    clicSullaCella(scheda, compenso);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->selectedText(), "15,00");
    test::tastierino("2");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  });
  EXPECT_EQ(f.righe("select cast(round(qtaPrestazioni * 100) as integer) || '|' || compUnitario || '|' || "
                    "totCompenso from qualRic"),
            "400|20000|80000");
}

// A drag of the mouse over the decimals of a cell an arrow has just opened
// selects them, and "5" takes their place: the unit amount 15,00 becomes
// 15,5 and the quantity 3,00 becomes 3,5 (the whole number once stayed
// selected, and "5" gave 5).
TEST(FinestraRicevute, UnTrascinamentoNellaCellaApertaDaUnaFrecciaSelezionaCioCheCopre) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  annaNeri(f);
  inserisciDopo(f, [](SchedaRicevute& scheda) {
    enum { quantita = 1 };
    digitaNellaCella(scheda, quantita, "3");
    for (const auto& [freccia, testo] : {std::pair{Qt::Key_Right, "15,00"}, {Qt::Key_Left, "3,00"}}) {
      QTest::keyClick(QApplication::focusWidget(), freccia);
      QApplication::processEvents();
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      ASSERT_TRUE(editor) << "the arrow opens the cell";
      ASSERT_EQ(editor->selectedText(), testo);
      const int lunghezza = int(editor->text().size());
      test::trascinaSulTesto(editor, lunghezza, lunghezza - 2);
      EXPECT_EQ(editor->selectedText(), "00");
      test::tastierino("5");
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
    }
  });
  EXPECT_EQ(f.righe("select cast(round(qtaPrestazioni * 100) as integer) || '|' || compUnitario || '|' || "
                    "totCompenso from qualRic"),
            "350|155000|542500");
}

// A click on the grid's current cell opens it, its number selected, after
// the moment a double-click would take; the cell was opened by the mouse,
// not by the keyboard, so the second click puts the cursor where it lands
// and "5" goes in there: 4,00 becomes 45,00.
TEST(FinestraRicevute, UnClicSullaCellaCorrenteLaApreEIlSecondoMetteIlCursore) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  annaNeri(f);
  inserisciDopo(f, [](SchedaRicevute& scheda) {
    enum { quantita = 1 };
    digitaNellaCella(scheda, quantita, "4");  // Enter closes it; it stays the current cell
    auto* griglia = scheda.findChild<QTableView*>("gridCompensi");
    ASSERT_EQ(griglia->currentIndex().column(), quantita);
    // A click at once would be taken as the one that closed it.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    clicSullaCella(scheda, quantita);
    QLineEdit* editor = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())); }));
    ASSERT_TRUE(editor) << "the click opens the cell";
    EXPECT_EQ(editor->selectedText(), "4,00");
    test::trascinaSulTesto(editor, 1, 1);
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(editor->cursorPosition(), 1);
    test::tastierino("5");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  });
  EXPECT_EQ(f.righe("select cast(round(qtaPrestazioni * 100) as integer) || '|' || totCompenso from qualRic"),
            "4500|6750000");
}

// "1,000.50" and "1.2.3" typed key by key into a quantity or the unit
// amount are no numbers: the cell keeps them, with the word under it; Enter
// does not leave it, "Calcola NETTO" names it and computes nothing; Esc
// puts the cell back, and the receipt stores what it held.
TEST(FinestraRicevute, UnNumeroCheNonSiLeggeNonEntraNellaRicevuta) {
  const QString riconosce = "non riconosce «%1» come un numero: la virgola separa i decimali, i punti prima di "
                            "essa le migliaia.";
  for (const int colonna : {1, 2})
    for (const char* tasti : {"1,000.50", "1.2.3"}) {
      const QString campo = colonna == 1 ? "Q.tà" : "Compenso";
      SCOPED_TRACE(campo.toStdString() + " " + tasti);
      test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
      annaNeri(f);
      inserisciDopo(f, [&](SchedaRicevute& scheda) {
        digitaNellaCella(scheda, 1, "4");
        digitaNellaCella(scheda, colonna, tasti);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << "Enter does not leave the cell";
        EXPECT_EQ(editor->text(), QString::fromLatin1(tasti));
        const QString rifiuto = "Il campo «" + campo + "» " + riconosce.arg(tasti);
        EXPECT_EQ(test::avviso(), rifiuto);
        f.c.interazione.voci.clear();
        scheda.findChild<QPushButton*>("cmdCalcola")->click();
        ASSERT_FALSE(f.c.interazione.voci.isEmpty());
        EXPECT_EQ(f.c.interazione.voci.last().testo, rifiuto);
        EXPECT_EQ(scheda.findChild<QLineEdit*>("tNetto")->text(), "Calcola ritenute");
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
      });
      EXPECT_EQ(f.righe("select cast(round(qtaPrestazioni * 100) as integer) || '|' || totCompenso from qualRic"),
                "400|600000");
    }
}

// The grid corrects a cell as the receipts screen does: a single click of
// the mouse opens it, End and Shift+Left three times select the ",00" of
// "4,00", and ",5" makes it 4,50.
TEST(FinestraRicevute, UnClicApreLaCellaComeNelleRicevute) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  annaNeri(f);
  inserisciDopo(f, [](SchedaRicevute& scheda) {
    enum { quantita = 1, compenso = 2 };
    digitaNellaCella(scheda, quantita, "4");
    auto* griglia = scheda.findChild<QTableView*>("gridCompensi");
    for (int colonna : {compenso, quantita}) {
      const QRect cella = griglia->visualRect(griglia->model()->index(0, colonna));
      QTest::mouseClick(scheda.windowHandle(), Qt::LeftButton, {}, griglia->viewport()->mapTo(&scheda, cella.center()));
      QApplication::processEvents();
    }
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "a click opens the cell";
    QTest::keyClick(editor, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(editor->selectedText(), ",00");
    test::tastierino(",5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  });
  EXPECT_EQ(f.righe("select qtaPrestazioni from qualRic").toDouble(), 4.5);
  EXPECT_EQ(f.righe("select totCompenso from qualRic"), QString::number(Money::daCentesimi(6750).decimillesimi()));
}

// A refusal under the gross field names it as the secretary reads it,
// whatever its caption says at the moment.
TEST(FinestraRicevute, IlRifiutoNominaIlCampoDelCompenso) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  annaNeri(f);
  SchedaRicevute scheda(f.c.contesto());
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
  scegliContratto(scheda);
  auto* lordo = scheda.findChild<QLineEdit*>("tCompLordo");
  ASSERT_TRUE(lordo->isEnabled());
  lordo->setFocus();
  lordo->selectAll();
  QTest::keyClick(lordo, '-');
  EXPECT_EQ(test::avviso(), "Il campo «Compenso» non accetta valori negativi.");
}

// An agreed net of 355,00 computed far above the thresholds, with no
// surcharge found for Anna's residence: the gross field, once it shows the
// gross found, is captioned as a gross; each bracket's breakdown tells the
// amount withheld for a surcharge without bands rather than a bare heading.
TEST(FinestraRicevute, ITestiDiconoQuelloCheMostrano) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  annaNeri(f);
  f.esegui("update dipendenti set addREG = null, addCOM = null, IDregione = 3");
  f.esegui("update contratti set compLordo = 0");
  f.esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (1, 2026, ?, '2026-01-10')",
           {Money::daEuro(40000).valoreSQL()});
  SchedaRicevute scheda(f.c.contesto());
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
  scegliContratto(scheda);
  auto* didascalia = scheda.findChild<QLabel*>("labTipoCompenso");
  auto* lordo = scheda.findChild<QLineEdit*>("tCompLordo");
  EXPECT_EQ(didascalia->text(), "Compenso NETTO");
  lordo->setFocus();
  lordo->selectAll();
  for (const char* c = "355"; *c; ++c) QTest::keyClick(lordo, *c);
  scheda.findChild<QLineEdit*>("tDataPag")->setText("10/12/2026");
  f.c.interazione.risposte = {true};  // on without the surcharges not found
  scheda.findChild<QPushButton*>("cmdCalcola")->click();
  ASSERT_EQ(scheda.findChild<QLineEdit*>("tNetto")->text(), "355,00");
  EXPECT_GT(*Money::leggi(lordo->text()), Money::daEuro(355));
  EXPECT_EQ(didascalia->text(), "Compenso LORDO") << "the field holds the gross found";
  f.c.interazione.voci.clear();
  auto* fascia = scheda.findChild<QPushButton*>("cmdRitenuteFascia2");
  ASSERT_TRUE(fascia->isEnabled());
  fascia->click();
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_EQ(f.c.interazione.voci[0].testo,
            "ADDIZIONALE REGIONALE :\r\nImporto trattenuto: 0,00\r\n\r\nADDIZIONALE COMUNALE :\r\n"
            "Importo trattenuto: 0,00\r\n");
  // Typing a new agreed net captions it as a net again.
  lordo->setFocus();
  lordo->selectAll();
  QTest::keyClick(lordo, '4');
  EXPECT_EQ(didascalia->text(), "Compenso NETTO");
}

// A user limited to the site UNICA, on Anna's receipt with a line at the
// site SUD too: a double click on it, and "Elimina ricevuta" of its menu,
// are refused saying why and what to do; nothing is opened and the receipt
// stays whole.
TEST(FinestraRicevute, UnaRicevutaConRigheDiAltreSediNonSiApreNeSiElimina) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  annaNeri(f);
  f.esegui("insert into sedi (id, sigla) values (2, 'SUD')");
  const QVariant quindici = Money::daEuro(15).valoreSQL(), trenta = Money::daEuro(30).valoreSQL();
  f.esegui("insert into ricevute (id, idContratto, idDip, dataPag, annoRif, NumMeseRif, meseRif, numRic, totCompenso, "
           "netto, deleted) values (7, 1, 1, '2026-12-10', 2026, 11, 'Novembre', 1, ?, ?, 0)",
           {trenta, trenta});
  f.esegui("insert into qualRic (idRicevuta, idQualContr, idQualifica, idDisciplina, idSede, idCDC, compUnitario, "
           "qtaPrestazioni, totCompenso, deleted) values (7, 1, 1, 1, 1, 1, ?, 1, ?, 0), (7, 1, 1, 1, 2, 1, ?, 1, ?, 0)",
           {quindici, quindici, quindici, quindici});
  f.c.impostazioni.sediAuth = "1";
  SchedaRicevute scheda(f.c.contesto());
  scheda.resize(scheda.sizeHint().expandedTo(QSize(1024, 768)));
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
  scheda.prepara(1, false, "Anna", "Neri");
  scheda.mostra();
  auto* elenco = scheda.findChild<QTreeWidget*>("listRicevute");
  ASSERT_EQ(elenco->topLevelItemCount(), 2);
  QTreeWidgetItem* voce = elenco->topLevelItem(0);
  elenco->setCurrentItem(voce);
  const QPoint punto = elenco->viewport()->mapTo(&scheda, elenco->visualItemRect(voce).center());
  const QString perche = " la ricevuta selezionata perché comprende anche compensi di sedi che l'utente non è "
                         "abilitato a vedere, che andrebbero persi.\r\n\r\nPer ";
  const QString cosaFare = " occorre un utente abilitato a tutte le sedi della ricevuta: contattare l'amministratore "
                           "del Centro Sportivo.";
  f.c.interazione.risposte = {true, true, true};
  QTest::mouseDClick(scheda.windowHandle(), Qt::LeftButton, {}, punto);
  QApplication::processEvents();
  const auto ultimo = [&f] { return f.c.interazione.voci.isEmpty() ? QString() : f.c.interazione.voci.last().testo; };
  EXPECT_EQ(ultimo(), "Non è possibile modificare" + perche + "modificarla" + cosaFare);
  EXPECT_EQ(scheda.findChild<QPushButton*>("cmdInsRicevuta")->text(), "Inserisci");
  EXPECT_EQ(scheda.findChild<QTableView*>("gridCompensi")->model()->rowCount(), 0);
  EXPECT_TRUE(elenco->isEnabled());
  auto* elimina = scheda.findChild<QAction*>("mnuEliminaRicevuta");
  ASSERT_TRUE(elimina);
  elimina->trigger();
  EXPECT_EQ(ultimo(), "Non è possibile eliminare" + perche + "eliminarla" + cosaFare);
  EXPECT_EQ(f.righe("select deleted from ricevute union all select count(*) from qualRic where deleted = 0"), "0,2");
}

// The collaborator's preferred payment mode ("B", bank transfer) is the
// receipt's choice as the tab opens and again after "Annulla", and no
// caption of the tab shows its bare code, at the desktop's font and at 11
// points.
TEST(FinestraRicevute, IlPagamentoPreferitoSiSceglieESenzaScritteSpaiate) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  annaNeri(f);
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    const test::CarattereDesktop carattere(punti);
    SchedaRicevute scheda(f.c.contesto());
    scheda.prepara(1, false, "Anna", "Neri");
    scheda.impostaPagamentoPreferito(2);
    scheda.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
    scheda.mostra();
    auto* pagamento = scheda.findChild<QComboBox*>("tModPagamentoRicevuta");
    EXPECT_EQ(pagamento->currentText(), "Bonifico bancario");
    scheda.grab();  // laid out as it is drawn
    for (const QLabel* scritta : scheda.findChildren<QLabel*>())
      EXPECT_FALSE(scritta->isVisible() && scritta->text() == "B") << scritta->objectName().toStdString();
    pagamento->setCurrentIndex(pagamento->findText("Assegno"));
    scheda.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(pagamento->currentText(), "Bonifico bancario");
  }
}

// The year's receipts list at the card's size, with the desktop's font and
// at 11 points: every column within the list's width ("Mod. Pagamento"
// too) and every heading whole; the contract's text, where it yields room,
// is whole in its tooltip.
TEST(FinestraRicevute, LElencoDelleRicevuteStaNellaSuaLarghezza) {
  test::DatiAperti f(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  annaNeri(f);
  const QVariant importo = Money::daEuro(1234).valoreSQL();
  f.esegui("insert into ricevute (id, idContratto, idDip, dataPag, annoRif, NumMeseRif, meseRif, numRic, totCompenso, "
           "netto, pagamento, descrContratto, deleted) values (7, 1, 1, '2026-12-10', 2026, 11, 'Novembre', 1, ?, ?, "
           "'B', 'Contratto istruttori stagione', 0)",
           {importo, importo});
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    const test::CarattereDesktop carattere(punti);
    SchedaRicevute scheda(f.c.contesto());
    scheda.prepara(1, false, "Anna", "Neri");
    scheda.resize(1300, 720);
    scheda.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheda));
    scheda.mostra();
    QApplication::processEvents();
    auto* elenco = scheda.findChild<QTreeWidget*>("listRicevute");
    ASSERT_GE(elenco->topLevelItemCount(), 1);
    const QHeaderView* testa = elenco->header();
    EXPECT_LE(testa->length(), elenco->viewport()->width());
    for (int colonna = 0; colonna < testa->count(); ++colonna)
      EXPECT_GE(testa->sectionSize(colonna), testa->sectionSizeHint(colonna))
          << elenco->headerItem()->text(colonna).toStdString();
    EXPECT_EQ(elenco->topLevelItem(0)->toolTip(0), elenco->topLevelItem(0)->text(0));
  }
}
