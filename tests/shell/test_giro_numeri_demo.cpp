// Numbers typed at the real windows on the demo data, key by key and with
// real clicks of the mouse, down to what is stored and printed: the
// receipts screen's month with a net receipt of 160 hours up to its Libro
// Unico page, the collaborator card's personal rate and receipt grid, and
// net receipts opened again on the card.
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include "cartella_dati.h"
#include "cartelle_lavoro.h"
#include "cedolino_letto.h"
#include "contesto_di_prova.h"
#include "controlli_prova.h"
#include "dati_demo.h"
#include "elenco_ricevute.h"
#include "frm_elenco_ricevute.h"
#include "frm_lul_gestione.h"
#include "frm_scheda_collaboratore.h"
#include "funzioni_testo.h"
#include "modello_elenco_ricevute.h"
#include "momenti_prova.h"
#include "tasti_prova.h"

using namespace brivanto;
using test::controllo;

namespace {

// The demo folder on 14/12/2026, its receipts up to November; the printed
// forms' templates of the build.
struct GiroDemo : ::testing::Test {
  GiroDemo() {
    EXPECT_TRUE(demo::generaDatiDemo(cartella.path(), demo::Dimensioni{40, 120}, test::lunediMattina.date()));
    EXPECT_TRUE(c.db.apri(cartella.filePath(nomeFileDatabase)));
    EXPECT_TRUE(checkDIR(c.sessione, c.orologio.adesso(), false));
    c.sessione.idUtenteCorrente = 1;
    c.sessione.cartellaDistribuiti = QStringLiteral(MODELLI_STAMPA);
    c.impostazioni.opzNoHelp = 1;
  }
  QString valore(const QString& sql) { return test::elenco(c.db.connessione(), sql); }
  void esegui(const QString& sql, const QVariantList& valori = {}) {
    EXPECT_TRUE(c.db.strSQL3.esegui(sql, valori)) << sql.toStdString();
  }
  // A column of one row, in ten-thousandths.
  qint64 numero(const QString& sql) { return valore(sql).toLongLong(); }
  // The collaborator above the year's exemption, paid 40.000,00 by other
  // clubs.
  void sopraLEsenzione(const QString& idDip) {
    esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) values (?, 2026, ?, '2026-01-10')",
           {idDip, Money::daEuro(40000).valoreSQL()});
  }

  QTemporaryDir cartella;
  test::ContestoDiProva c{cartella.path(), 1, "PC", QDateTime(QDate(2026, 12, 14), QTime(9, 30))};
};

// A click of the left button on a cell of a grid, through its window.
void clicSullaCella(QAbstractItemView* vista, int riga, int colonna) {
  const QPoint centro = vista->visualRect(vista->model()->index(riga, colonna)).center();
  QWidget* finestra = vista->window();
  QTest::mouseClick(finestra->windowHandle(), Qt::LeftButton, {}, vista->viewport()->mapTo(finestra, centro));
  QApplication::processEvents();
}

void tasto(Qt::Key k) {
  QTest::keyClick(QApplication::focusWidget(), k);
  QApplication::processEvents();
}

// A double click on a cell of a grid, its text all selected, `testo` typed
// key by key over it and Enter.
void digitaNellaCella(QAbstractItemView* vista, int riga, int colonna, const char* testo) {
  const QPoint centro = vista->visualRect(vista->model()->index(riga, colonna)).center();
  QWidget* finestra = vista->window();
  QTest::mouseDClick(finestra->windowHandle(), Qt::LeftButton, {}, vista->viewport()->mapTo(finestra, centro));
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  test::tastierino(testo);
  tasto(Qt::Key_Return);
}

// The card's "Ricevute" tab, the one contract it offers chosen.
void scegliLUnicoContratto(frmDip& scheda) {
  QTest::mouseClick(controllo<QPushButton>(scheda, "cmdTAB3"), Qt::LeftButton);
  auto* contratti = controllo<QComboBox>(scheda, "cContrattiRIF");
  ASSERT_EQ(contratti->count(), 1);
  contratti->setCurrentIndex(0);
  emit contratti->activated(0);
}

// A double click on the card's December receipt of the contract, the tab
// scrolled first to show it, "Sì" to each question: it is open for
// modification.
void apriLaRicevutaDiDicembre(frmDip& scheda, test::ContestoDiProva& c, const QString& idContratto) {
  auto* elenco = controllo<QTreeWidget>(scheda, "listRicevute");
  QTreeWidgetItem* voce = nullptr;
  for (int i = 0; i < elenco->topLevelItemCount(); ++i)
    if (elenco->topLevelItem(i)->text(0).startsWith("#" + idContratto + " ") &&
        elenco->topLevelItem(i)->text(1).startsWith("Dic"))
      voce = elenco->topLevelItem(i);
  ASSERT_TRUE(voce);
  QApplication::processEvents();  // the tab laid out for the list as filled
  const QPoint punto = elenco->visualItemRect(voce).center();
  QWidget* parte = elenco->parentWidget();
  while (parte && !qobject_cast<QScrollArea*>(parte)) parte = parte->parentWidget();
  ASSERT_TRUE(parte);
  auto* scheda3 = static_cast<QScrollArea*>(parte);
  const QPoint nellaScheda = elenco->viewport()->mapTo(scheda3->widget(), punto);
  scheda3->ensureVisible(nellaScheda.x(), nellaScheda.y());
  c.interazione.risposte = {true, true};
  QTest::mouseDClick(scheda.windowHandle(), Qt::LeftButton, {}, elenco->viewport()->mapTo(&scheda, punto));
  QApplication::processEvents();
  ASSERT_EQ(controllo<QPushButton>(scheda, "cmdInsRicevuta")->text(), "Modifica")
      << (c.interazione.voci.isEmpty() ? "" : c.interazione.voci.last().testo.toStdString());
}

}  // namespace

// December 2026 at the centre NORD, "Netto": a collaborator above the
// year's exemption (40.000,00 from other payers, the second band at 43 %
// and no surcharges of his residence), one line at 15,50. Enter on the row above opens his
// quantity with its "0,00" selected, a click on it leaves it so, and "160"
// typed key by key is 160 hours: the receipt is 4.350,87 gross and
// 2.480,00 net, and its line the same to the cent, and its Libro Unico page drafts, prints, and reads
// back with its competenze adding up to its total and no base × quantity
// that contradicts the amount beside it.
TEST_F(GiroDemo, CentosessantaOreNetteDallaFinestraAlLibroUnico) {
  using Q = ModelloElencoRicevute;
  // The NORD's net contracts of one row in force in December, each at
  // 15,50 an hour: the last one listed is the collaborator's, the one
  // before it the row Enter leaves.
  const QStringList netti =
      valore("select c.id from contratti c where c.compLordo = 0 and c.idCentro = 1 and c.IDtipoContratto = 1 and "
             "c.totQualifiche = 1 and c.deleted = 0 and c.inizio <= '2026-12-01' and c.fine >= '2026-12-31'")
          .split(',');
  ASSERT_GE(netti.size(), 2);
  for (const QString& id : netti)
    esegui("update qualContr set compenso = ?, idUMcompenso = 1 where idContratto = " + id,
           {Money::daCentesimi(1550).valoreSQL()});
  esegui("insert into compensiExtra (idDip, anno, compenso, lastUPD) select idDip, 2026, ?, '2026-01-10' from "
         "contratti where compLordo = 0 and idCentro = 1",
         {Money::daEuro(40000).valoreSQL()});
  esegui("update aliquote set irpef2 = 43 where anno = 2026");

  frmRicevuteNEW ricevute(c.contesto());
  ricevute.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ricevute));
  auto* centri = controllo<QComboBox>(ricevute, "cCentri");
  centri->setCurrentIndex(centri->findText("NORD"));
  controllo<QComboBox>(ricevute, "cAnno")->setCurrentText("2026");
  controllo<QComboBox>(ricevute, "cMesi")->setCurrentIndex(11);
  auto* tipi = controllo<QComboBox>(ricevute, "cTipiContratto");
  tipi->setCurrentIndex(tipi->findText("Compensi [Sportivi]"));
  controllo<QComboBox>(ricevute, "cCompenso")->setCurrentText("Netto");
  controllo<QLineEdit>(ricevute, "tDataPag")->setText("14/12/2026");
  c.interazione.risposte = {false};  // no attendance
  QTest::mouseClick(controllo<QPushButton>(ricevute, "cmdVisualizzaRIC"), Qt::LeftButton);
  auto* vista = controllo<QTableView>(ricevute, "elencoRicevute");
  QAbstractItemModel* m = vista->model();
  ASSERT_GE(m->rowCount(), 4);
  // The last two contracts' rows: each a line and its total.
  const int sopra = m->rowCount() - 4, sua = m->rowCount() - 2;
  const QString nominativo = m->index(sua, 0).data().toString();
  ASSERT_EQ(m->index(sua, Q::importo).data().toString(), "15,50") << nominativo.toStdString();
  vista->setFocus();
  vista->setCurrentIndex(m->index(sopra, Q::quantita));
  test::tastierino("2");
  tasto(Qt::Key_Return);
  auto* cella = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(cella) << "Enter opens the next row's quantity";
  ASSERT_EQ(vista->currentIndex().row(), sua);
  EXPECT_EQ(cella->selectedText(), "0,00");
  clicSullaCella(vista, sua, Q::quantita);
  EXPECT_EQ(QApplication::focusWidget(), cella);
  EXPECT_EQ(cella->selectedText(), "0,00") << "the click leaves the number selected";
  test::tastierino("160");
  tasto(Qt::Key_Return);
  EXPECT_EQ(m->index(sua, Q::quantita).data().toString(), "160,00");
  EXPECT_EQ(m->index(sua, Q::compenso).data().toString(), "2.480,00");
  c.interazione.risposte = {true, true};  // the confirmation, and the surcharges' question if any
  QTest::mouseClick(controllo<QPushButton>(ricevute, "cmdMemorizzaNEW"), Qt::LeftButton);
  ricevute.close();

  const QString idRicevuta = valore(
      "select r.id from ricevute r join contratti c on c.id = r.idContratto where r.deleted = 0 and r.annoRif = 2026 "
      "and r.NumMeseRif = 12 and c.idCentro = 1 and r.netto = " +
      QString::number(Money::daEuro(2480).decimillesimi()));
  ASSERT_FALSE(idRicevuta.isEmpty()) << "the receipt of 160 hours nets 2.480,00";
  const qint64 lordo = numero("select totCompenso from ricevute where id = " + idRicevuta);
  EXPECT_EQ(lordo, Money::daCentesimi(435087).decimillesimi());
  EXPECT_EQ(valore("select count(*) || '|' || sum(totCompenso) || '|' || sum(totNETTO) || '|' || "
                   "cast(round(sum(qtaPrestazioni) * 100) as integer) from qualRic where deleted = 0 and "
                   "idRicevuta = " + idRicevuta),
            QStringLiteral("1|%1|%2|16000").arg(lordo).arg(Money::daEuro(2480).decimillesimi()));

  // Its page: a profile of the NORD, the drafts of the month, printed.
  esegui("insert into INAILprofili (tipo, nome, stato, idCentro, regione, provincia, IDsedeINAIL, NumAut, DataAut, "
         "PrimoProgr) values ('S', 'Nord', 'A', 1, 'Lombardia', 'Milano', 1, 'AUT-77', '2025-01-10', 1)");
  frmLibroUnico libro(c.contesto());
  libro.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&libro));
  EXPECT_EQ(controllo<QComboBox>(libro, "cMesi")->currentData().toInt(), 12) << "the month of the latest receipts";
  auto* elenco = controllo<QTreeView>(libro, "listRicevute");
  // The list comes a moment after the window.
  QTest::qWaitFor([elenco] { return elenco->model()->rowCount() > 0; }, 20000);
  ASSERT_EQ(elenco->model()->rowCount(), 2) << "the two receipts of the month";
  QTest::mouseClick(controllo<QPushButton>(libro, "cmdSel"), Qt::LeftButton);
  c.interazione.risposte = {true};
  QTest::mouseClick(controllo<QPushButton>(libro, "cmdDaVidimare"), Qt::LeftButton);
  ASSERT_TRUE(c.interazione.voci.last().testo.startsWith("Operazione effettuata."))
      << c.interazione.voci.last().testo.toStdString();
  auto* stato = controllo<QComboBox>(libro, "cStato");
  stato->setCurrentIndex(stato->findData(int('C')));
  QTest::mouseClick(controllo<QPushButton>(libro, "cmdSel"), Qt::LeftButton);
  c.interazione.voci.clear();
  QTest::mouseClick(controllo<QPushButton>(libro, "cmdStampa"), Qt::LeftButton);
  for (const auto& v : c.interazione.voci) ADD_FAILURE() << v.testo.toStdString();
  // One file of the month's pages, opened: each page's competenze add up
  // to its total, and one of them is the receipt of 160 hours.
  ASSERT_EQ(c.azioni.eventi.size(), 1);
  const QString pdf = QUrl(c.azioni.eventi[0].section(' ', 1)).toLocalFile();
  QList<Money> totali;
  for (int p = 1; p <= 2; ++p) {
    SCOPED_TRACE(p);
    const test::CedolinoLetto pagina = test::leggiCedolino(pdf, p);
    ASSERT_TRUE(pagina.totale);
    totali << *pagina.totale;
    EXPECT_EQ(pagina.competenze(), *pagina.totale);
    EXPECT_FALSE(pagina.note.contains("Competenze adeguate")) << "the stored lines add up by themselves";
    for (const test::VoceLetta& v : pagina.voci)
      if (v.base && v.quantita) {
        EXPECT_EQ(prodotto(*v.base, *v.quantita), v.competenza) << "a base × quantity shown gives its amount";
      }
  }
  EXPECT_TRUE(totali.contains(Money::daDecimillesimi(lordo)));
  libro.close();
}

// The card of a collaborator of the demo with a contract of two rows in
// force in December: a personal IRPEF rate typed key by key with the
// keypad's point, "1.250", is 1,25 % on the card, in the database and in
// the withholding of the receipt then stored from the card. In its grid,
// "1,000.50" is refused and kept in its cell by Enter and the arrows until
// typed over; a quantity typed, the keyboard on to the next row's
// quantity, a click on the cell it opened and a digit: the digit replaces
// the number.
TEST_F(GiroDemo, AliquotaPersonaleEGrigliaDellaScheda) {
  const QString idDip = valore(
      "select c.idDip from contratti c where c.IDtipoContratto = 1 and c.totQualifiche = 2 and c.compLordo = 1 and "
      "c.deleted = 0 and c.inizio <= '2026-12-01' and c.fine >= '2026-12-31' and (select count(*) from contratti d "
      "where d.idDip = c.idDip and d.deleted = 0 and d.inizio <= '2026-12-31' and d.fine >= '2026-12-01') = 1 "
      "order by c.id limit 1");
  ASSERT_FALSE(idDip.isEmpty());
  sopraLEsenzione(idDip);
  c.sessione.idDipCorrente = idDip.toLongLong();
  frmDip scheda(c.contesto(), false);
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scheda));
  auto* irpef = controllo<QLineEdit>(scheda, "tIRPEF1");
  QTest::mouseClick(irpef, Qt::LeftButton);
  QApplication::processEvents();
  test::tastierino("1.250");
  EXPECT_EQ(test::avviso(), "Letto come 1,25");
  QTest::mouseClick(controllo<QPushButton>(scheda, "cmdSalva"), Qt::LeftButton);
  EXPECT_EQ(c.interazione.voci.last().testo, "Modifiche effettuate!");
  EXPECT_EQ(valore("select IRPEFperson from dipendenti where id = " + idDip), "1,25");

  ASSERT_NO_FATAL_FAILURE(scegliLUnicoContratto(scheda));
  auto* griglia = controllo<QTableView>(scheda, "gridCompensi");
  ASSERT_EQ(griglia->model()->rowCount(), 2);
  enum { quantita = 1 };
  const QPoint prima = griglia->visualRect(griglia->model()->index(0, quantita)).center();
  QTest::mouseDClick(scheda.windowHandle(), Qt::LeftButton, {}, griglia->viewport()->mapTo(&scheda, prima));
  QApplication::processEvents();
  // An English "1,000.50" is no number: neither Enter nor an arrow leaves
  // the cell, the word stays under it.
  test::tastierino("1,000.50");
  auto* aperta = QApplication::focusWidget();
  const QString rifiuto = "Il campo «Q.tà» non riconosce «1,000.50» come un numero: la virgola separa i decimali, i "
                          "punti prima di essa le migliaia.";
  for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Down}) {
    tasto(k);
    EXPECT_EQ(QApplication::focusWidget(), aperta) << k;
    EXPECT_EQ(test::avviso(), rifiuto) << k;
  }
  QTest::keyClick(aperta, Qt::Key_A, Qt::ControlModifier);
  test::tastierino("4");
  tasto(Qt::Key_Return);  // the cell closes on the grid
  tasto(Qt::Key_Down);    // and the next row's opens
  auto* cella = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(cella);
  EXPECT_EQ(cella->selectedText(), cella->text());
  clicSullaCella(griglia, 1, quantita);
  EXPECT_EQ(QApplication::focusWidget(), cella);
  EXPECT_EQ(cella->selectedText(), cella->text()) << "the click leaves the number selected";
  test::tastierino("3");
  tasto(Qt::Key_Return);
  controllo<QLineEdit>(scheda, "tDataPag")->setText("14/12/2026");
  c.interazione.risposte = {true};  // go on without the surcharges of his residence, not in the demo
  QTest::mouseClick(controllo<QPushButton>(scheda, "cmdCalcola"), Qt::LeftButton);
  c.interazione.risposte = {true, false};  // confirmed, not printed
  QTest::mouseClick(controllo<QPushButton>(scheda, "cmdInsRicevuta"), Qt::LeftButton);
  ASSERT_TRUE(c.interazione.voci.value(c.interazione.voci.size() - 2)
                  .testo.startsWith("Confermi il calcolo delle trattenute IRPEF, ADD. REG e ADD. COM?"));
  const QString ricevuta = "(select r.id from ricevute r join contratti c on c.id = r.idContratto where r.deleted = 0 "
                           "and r.annoRif = 2026 and r.NumMeseRif = 12 and c.idDip = " + idDip + ")";
  EXPECT_EQ(valore("select cast(round(qtaPrestazioni * 100) as integer) from qualRic where deleted = 0 and "
                   "idRicevuta = " + ricevuta + " order by id"),
            "400,300");
  const Money imponibile =
      Money::daDecimillesimi(numero("select imponibile + imponibile2 from ricevute where id = " + ricevuta));
  ASSERT_GT(imponibile, Money());
  EXPECT_EQ(Money::daDecimillesimi(numero("select irpef + irpef2 from ricevute where id = " + ricevuta)),
            alCentesimo(imponibile.moltiplicato(125, 10000, metaSu)))
      << "1,25 % of " << formatEuro(imponibile).toStdString();
  scheda.close();
}

// A contract of the demo agreed net on two rows, at 15,50 and 20,00 an
// hour, for a collaborator above the year's exemption: on his card, 10
// hours typed on the first row and none on the second, "Calcola NETTO"
// leaves the second row's 20,00 agreed in the grid, and "Inserisci" pays
// 155,00. Opened again, 2 hours typed on the second row, "Calcola NETTO"
// and "Modifica" pay them: 195,00.
TEST_F(GiroDemo, UnaRigaSenzaOreRiapertaPagaLeOreDateDopo) {
  const QString idContratto = valore(
      "select c.id from contratti c where c.IDtipoContratto = 1 and c.totQualifiche = 2 and c.deleted = 0 and "
      "c.inizio <= '2026-12-01' and c.fine >= '2026-12-31' and (select count(*) from contratti d where d.idDip = "
      "c.idDip and d.deleted = 0 and d.inizio <= '2026-12-31' and d.fine >= '2026-12-01') = 1 and (select count(*) "
      "from qualContr q where q.idContratto = c.id and q.deleted = 0) = 2 order by c.id limit 1");
  ASSERT_FALSE(idContratto.isEmpty());
  const QString idDip = valore("select idDip from contratti where id = " + idContratto);
  esegui("update contratti set compLordo = 0 where id = " + idContratto);
  esegui("update qualContr set idUMcompenso = 1, percentuale = 0, compenso = case when id = (select min(id) from "
         "qualContr where idContratto = ? and deleted = 0) then ? else ? end where idContratto = ?",
         {idContratto, Money::daCentesimi(1550).valoreSQL(), Money::daEuro(20).valoreSQL(), idContratto});
  sopraLEsenzione(idDip);
  c.sessione.idDipCorrente = idDip.toLongLong();
  frmDip scheda(c.contesto(), false);
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scheda));
  ASSERT_NO_FATAL_FAILURE(scegliLUnicoContratto(scheda));
  auto* griglia = controllo<QTableView>(scheda, "gridCompensi");
  ASSERT_EQ(griglia->model()->rowCount(), 2);
  enum { quantita = 1, compenso = 2 };
  const auto unitario = [griglia](int riga) { return griglia->model()->index(riga, compenso).data().toString(); };
  const int ore = unitario(0) == "15,50" ? 0 : 1, senzaOre = 1 - ore;
  ASSERT_EQ(unitario(senzaOre), "20,00");
  const QString netto = "select netto from ricevute where deleted = 0 and NumMeseRif = 12 and idContratto = " +
                        idContratto;
  digitaNellaCella(griglia, ore, quantita, "10");
  controllo<QLineEdit>(scheda, "tDataPag")->setText("14/12/2026");
  c.interazione.risposte = {true};  // go on without the surcharges of his residence, not in the demo
  QTest::mouseClick(controllo<QPushButton>(scheda, "cmdCalcola"), Qt::LeftButton);
  EXPECT_EQ(unitario(senzaOre), "20,00") << "the unit agreed of the row without hours";
  c.interazione.risposte = {true, false};  // confirmed, not printed
  QTest::mouseClick(controllo<QPushButton>(scheda, "cmdInsRicevuta"), Qt::LeftButton);
  ASSERT_EQ(numero(netto), Money::daCentesimi(15500).decimillesimi());

  ASSERT_NO_FATAL_FAILURE(apriLaRicevutaDiDicembre(scheda, c, idContratto));
  EXPECT_EQ(unitario(senzaOre), "20,00") << "read back as agreed";
  digitaNellaCella(griglia, senzaOre, quantita, "2");
  EXPECT_EQ(controllo<QLineEdit>(scheda, "tCompLordo")->text(), "195,00");
  c.interazione.risposte = {true};
  QTest::mouseClick(controllo<QPushButton>(scheda, "cmdCalcola"), Qt::LeftButton);
  c.interazione.risposte = {true, true, false};  // the withholding, the modification; no print
  QTest::mouseClick(controllo<QPushButton>(scheda, "cmdInsRicevuta"), Qt::LeftButton);
  EXPECT_EQ(numero(netto), Money::daEuro(195).decimillesimi()) << "10 h at 15,50 and 2 h at 20,00";
  scheda.close();
}

// December 2026 at the centre NORD: a collaborator above the year's
// exemption (40.000,00 from other payers) paid 160 hours at 15,50 net from
// the receipts screen. On his card, "Ricevute", a double click on the
// receipt and "Sì": the grid shows the 15,50 agreed; "Calcola NETTO" and
// "Modifica" store it again the same to the cent. Opened again, the
// quantity typed over with 150: "Calcola NETTO" and "Modifica" store 150
// hours at 15,50, 2.325,00 net, not the gross unit grossed up again.
// Opened once more, "Ricalcola" on taxable parts typed works on its gross.
TEST_F(GiroDemo, UnaRicevutaNettaRiapertaSullaScheda) {
  const QString idContratto =
      valore("select c.id from contratti c where c.compLordo = 0 and c.idCentro = 1 and c.IDtipoContratto = 1 and "
             "c.totQualifiche = 1 and c.deleted = 0 and c.inizio <= '2026-12-01' and c.fine >= '2026-12-31' "
             "order by c.id desc limit 1");
  ASSERT_FALSE(idContratto.isEmpty());
  const QString idDip = valore("select idDip from contratti where id = " + idContratto);
  esegui("update qualContr set compenso = ?, idUMcompenso = 1 where idContratto = " + idContratto,
         {Money::daCentesimi(1550).valoreSQL()});
  sopraLEsenzione(idDip);
  FiltriRicevute f;
  f.anno = 2026;
  f.mese = 12;
  f.idCentro = 1;
  f.siglaCentro = "NORD";
  f.netto = true;
  f.idTipoContratto = 1;
  f.dataPag = "14/12/2026";
  ElencoRicevute elenco(c.contesto());
  c.interazione.risposte = {false};  // no attendance
  ASSERT_TRUE(elenco.visualizza(f));
  int riga = -1;
  for (int i = 0; i < elenco.righe().size(); ++i)
    if (elenco.righe()[i].riga.idContratto == idContratto.toLongLong()) riga = i;
  ASSERT_GE(riga, 0);
  ASSERT_TRUE(elenco.impostaQuantita(riga, "160"));
  c.interazione.risposte = {true, true};  // the confirmation, and the surcharges' question if any
  elenco.memorizza(f.dataPag, QString());
  const QString viva = "(select id from ricevute where deleted = 0 and NumMeseRif = 12 and idContratto = " +
                       idContratto + ")";
  const auto ricevuta = [&] {
    return valore("select totCompenso || '|' || netto || '|' || irpef2 || '|' || addreg2 || '|' || addcom2 || '|' || "
                  "numRic from ricevute where id = " + viva) + " / " +
           valore("select cast(round(qtaPrestazioni * 100) as integer) || '|' || compUnitario || '|' || totCompenso "
                  "|| '|' || totNETTO from qualRic where deleted = 0 and idRicevuta = " + viva);
  };
  const QString memorizzata = ricevuta();
  ASSERT_TRUE(memorizzata.section('|', 1, 1) == QString::number(Money::daEuro(2480).decimillesimi()))
      << memorizzata.toStdString();

  c.sessione.idDipCorrente = idDip.toLongLong();
  frmDip scheda(c.contesto(), false);
  scheda.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scheda));
  QTest::mouseClick(controllo<QPushButton>(scheda, "cmdTAB3"), Qt::LeftButton);
  auto* griglia = controllo<QTableView>(scheda, "gridCompensi");
  enum { quantita = 1, compenso = 2 };
  const auto apri = [&] {
    ASSERT_NO_FATAL_FAILURE(apriLaRicevutaDiDicembre(scheda, c, idContratto));
    ASSERT_EQ(griglia->model()->rowCount(), 1);
  };
  const auto calcolaEModifica = [&] {
    c.interazione.risposte = {true};  // on without the surcharges of his residence, not in the demo
    QTest::mouseClick(controllo<QPushButton>(scheda, "cmdCalcola"), Qt::LeftButton);
    c.interazione.risposte = {true, true, false};  // the withholding, the modification; no print
    QTest::mouseClick(controllo<QPushButton>(scheda, "cmdInsRicevuta"), Qt::LeftButton);
  };
  ASSERT_NO_FATAL_FAILURE(apri());
  EXPECT_EQ(griglia->model()->index(0, compenso).data().toString(), "15,50") << "the unit agreed, not the gross";
  EXPECT_EQ(controllo<QLineEdit>(scheda, "tCompLordo")->text(), "2.480,00");
  calcolaEModifica();
  EXPECT_EQ(ricevuta(), memorizzata) << "stored again unchanged";

  ASSERT_NO_FATAL_FAILURE(apri());
  digitaNellaCella(griglia, 0, quantita, "150");
  EXPECT_EQ(griglia->model()->index(0, quantita).data().toString(), "150,00");
  EXPECT_EQ(controllo<QLineEdit>(scheda, "tCompLordo")->text(), "2.325,00");
  calcolaEModifica();
  const QString cambiata = ricevuta();
  EXPECT_EQ(cambiata.section('|', 1, 1), QString::number(Money::daEuro(2325).decimillesimi()))
      << "150 hours at 15,50 net: " << cambiata.toStdString();
  const QStringList linea = cambiata.section(" / ", 1).split('|');
  ASSERT_EQ(linea.size(), 4);
  EXPECT_EQ(linea[0], "15000");
  EXPECT_EQ(linea[2], cambiata.section('|', 0, 0)) << "the line is the receipt's gross";
  EXPECT_EQ(linea[3], QString::number(Money::daEuro(2325).decimillesimi())) << "and its net";

  // Opened once more, its taxable parts typed key by key, nothing in the
  // first bracket and 100,00 in the second: "Ricalcola" works on the
  // receipt's gross, not on the net shown in its place, and "Modifica"
  // stores it so.
  ASSERT_NO_FATAL_FAILURE(apri());
  auto* lordo = controllo<QLineEdit>(scheda, "tCompLordo");
  ASSERT_EQ(lordo->text(), "2.325,00");
  for (const auto& [campo, testo] : {std::pair{"tImpIRPEF", "0"}, {"tImpIRPEF2", "100"}}) {
    auto* imponibile = controllo<QLineEdit>(scheda, campo);
    QTest::mouseClick(imponibile, Qt::LeftButton);
    QApplication::processEvents();  // the click selects the whole text
    test::tastierino(testo);
  }
  QTest::mouseClick(controllo<QPushButton>(scheda, "cmdRicalcola"), Qt::LeftButton);
  const Money lordoRicevuta = Money::daDecimillesimi(cambiata.section('|', 0, 0).toLongLong());
  EXPECT_EQ(lordo->text(), formatEuro(lordoRicevuta));
  c.interazione.risposte = {true, true, false};  // the withholding, the modification; no print
  QTest::mouseClick(controllo<QPushButton>(scheda, "cmdInsRicevuta"), Qt::LeftButton);
  const QString ricalcolata = ricevuta();
  const qint64 irpef2 = 100 * numero("select cast(round(aliqIRPEF * 100) as integer) from ricevute where id = " + viva);
  EXPECT_EQ(ricalcolata.section('|', 0, 0), QString::number(lordoRicevuta.decimillesimi())) << "the gross kept";
  EXPECT_EQ(ricalcolata.section('|', 2, 2), QString::number(irpef2)) << "100,00 at the receipt's rate";
  EXPECT_EQ(ricalcolata.section('|', 1, 1), QString::number(lordoRicevuta.decimillesimi() - irpef2))
      << ricalcolata.toStdString();
  EXPECT_EQ(ricalcolata.section(" / ", 1).section('|', 0, 2), cambiata.section(" / ", 1).section('|', 0, 2))
      << "the line as it was";
  scheda.close();
}
