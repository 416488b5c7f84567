/*
 * Clicks the buttons of the main window and checks which form each one opens. Each test builds its
 * own FinestraDiProva, starts the window with avvia() and closes it at the end. Where a form is
 * expected, a RispostaDialogo is registered under the form's name before the click; its function
 * gets the open form and closes it, and volte() then tells how many times that form appeared. What
 * holds only while the form is open, such as the session's current collaborator, is copied into a
 * local inside that function and checked after the click.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "esecuzione_di_prova.h"
#include "frm_help.h"

using namespace brivanto;

// On a new data folder the help points to the centres, without modality;
// the "Centri" button closes it.
TEST(ComandiFinestra, LaGuidaDelPrimoAvvioSiChiudeConCentri) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  auto* guida = f.finestra.findChild<frmHelp*>();
  // An ASSERT, because the lines below dereference the pointer.
  ASSERT_TRUE(guida);
  EXPECT_TRUE(guida->isVisible());
  EXPECT_FALSE(guida->isModal());
  EXPECT_EQ(guida->findChild<QLabel*>("lTitolo")->text(), "Passo 1: l'anagrafica del Centro Sportivo");
  // Sampled inside the answer, while the centres form is on screen. Read after the click it would
  // only tell that the help is closed by then, not that it closed first.
  bool guidaChiusa = false;
  test::RispostaDialogo centri("frmCentri", [&](QWidget& d) {
    guidaChiusa = !guida->isVisible();
    d.close();
  });
  f.finestra.findChild<QAbstractButton*>("Command2")->click();
  EXPECT_EQ(centri.volte(), 1);
  EXPECT_TRUE(guidaChiusa) << "closed before the centres form opens";
  f.finestra.close();
}

TEST(ComandiFinestra, AliquoteApreLaFinestraModale) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  test::RispostaDialogo aliquote("frmAliquote", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  f.finestra.findChild<QAbstractButton*>("cmdAliquote")->click();
  EXPECT_EQ(aliquote.volte(), 1);
  // Read from the setup table and not from the settings in memory, so it checks what is stored
  // once the dialog has been left with Escape.
  EXPECT_EQ(test::elenco(f.c.db.connessione(), "select valore from setup where chiave = 'OPZ_CALCOLO'"), "0");
  f.finestra.close();
}

// "Anagrafica" opens the card of a new collaborator; a double click on a
// row, the card of its collaborator; what the card saved shows in the list.
TEST(ComandiFinestra, LaSchedaDelCollaboratoreDaAnagraficaEDalDoppioClic) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  // Starts at a value that neither opening expects (0, then 4), so an answer that never ran cannot
  // pass the checks.
  qint64 aperto = -1;
  // The card's first-use help comes first.
  test::RispostaDialogo aiuto("frmHelp", [](QWidget& d) { d.findChild<QAbstractButton*>("Command1")->click(); });
  // The same answer serves both openings, so its count goes from 1 to 2. The collaborator is read
  // here because the session is back at -1 once the card has closed.
  test::RispostaDialogo scheda("frmDip", [&](QWidget& d) {
    aperto = f.c.sessione.idDipCorrente;
    d.close();
  });
  f.finestra.findChild<QAbstractButton*>("Command3")->click();
  EXPECT_EQ(scheda.volte(), 1);
  // A current collaborator of 0 stands for a card not yet tied to a stored row.
  EXPECT_EQ(aperto, 0);

  // The list needs a centre, a collaborator, a contract joining them and the contract's qualContr
  // row. The collaborator has id 4 while the contract and the centre have id 1, so finding 4 below
  // proves that the card got the collaborator's id and not the contract's.
  ASSERT_TRUE(f.c.db.strSQL3.esegui("insert into centriSportivi (id, sigla) values (1, 'NORD')"));
  ASSERT_TRUE(f.c.db.strSQL3.esegui("insert into dipendenti (id, nome, cognome) values (4, 'Anna', 'Neri')"));
  ASSERT_TRUE(f.c.db.strSQL3.esegui("insert into contratti (id, idDip, idCentro, IDtipoContratto, inizio, fine, "
                                    "dataFineEFF) values (1, 4, 1, 1, '2026-09-01', '2027-06-30', '2027-06-30')"));
  ASSERT_TRUE(f.c.db.strSQL3.esegui("insert into qualContr (idContratto) values (1)"));
  // The rows went straight into the database, so the search is run again to bring them into the
  // list.
  f.finestra.cmdTrova_Click();
  auto* lista = f.finestra.findChild<QTableView*>("listContratti");
  // Stops the test on an empty list, where index(0, 0) would be invalid and the double click would
  // point at no row.
  ASSERT_GT(lista->model()->rowCount(), 0);
  lista->setCurrentIndex(lista->model()->index(0, 0));
  // The signal is emitted directly, so no mouse position has to be worked out. The row is made
  // current first, as a real double click would do.
  emit lista->doubleClicked(lista->currentIndex());
  EXPECT_EQ(scheda.volte(), 2);
  EXPECT_EQ(aperto, 4);
  // After the card closes the session must name no collaborator, or a form opened later would find
  // the last one still set.
  EXPECT_EQ(f.c.sessione.idDipCorrente, -1);
  f.finestra.close();
}

TEST(ComandiFinestra, ConfigurazioniESupportoApronoILoroDialoghi) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  // Both answers stand at the same time and are told apart by the form's name, so each count
  // covers its own form.
  test::RispostaDialogo opzioni("frmOpzioni", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  test::RispostaDialogo supporto("frmSupporto", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  f.finestra.findChild<QAbstractButton*>("Command1")->click();
  f.finestra.findChild<QAbstractButton*>("cmdSupporto")->click();
  EXPECT_EQ(opzioni.volte(), 1);
  EXPECT_EQ(supporto.volte(), 1);
  f.finestra.close();
}

// "Presenze" opens the attendance register on no collaborator.
TEST(ComandiFinestra, PresenzeApreIlRegistro) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  // Starts above 0 so that the check below fails if the answer never runs.
  qint64 aperto = 99;
  test::RispostaDialogo registro("frmPresenze", [&](QWidget& d) {
    aperto = f.c.sessione.idDipCorrente;
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  f.finestra.findChild<QAbstractButton*>("Command9")->click();
  EXPECT_EQ(registro.volte(), 1);
  // Both 0 and a negative value are taken as no collaborator; only a real id would fail.
  EXPECT_LE(aperto, 0);
  f.finestra.close();
}

// "C. U." opens the Certificazione Unica screen.
TEST(ComandiFinestra, CUApreLaCertificazioneUnica) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  // click() does nothing on a disabled button, so the document commands are switched on before it.
  f.finestra.abilitaDocumenti(true);
  test::RispostaDialogo cu("frmCertificazioni", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  f.finestra.findChild<QAbstractButton*>("Command6")->click();
  EXPECT_EQ(cu.volte(), 1);
  f.finestra.close();
}

// "Ricevute" opens the receipts screen.
TEST(ComandiFinestra, RicevuteApreLaSuaSchermata) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  // No answer for frmHelp is registered here, unlike in the test of the collaborator's card, so
  // the help is turned off before the click.
  f.c.impostazioni.opzNoHelp = 1;
  f.finestra.abilitaDocumenti(true);
  test::RispostaDialogo ricevute("frmRicevuteNEW", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  f.finestra.findChild<QAbstractButton*>("Command5")->click();
  EXPECT_EQ(ricevute.volte(), 1);
  f.finestra.close();
}

// "Libro Unico" opens the screen of the Libro Unico del Lavoro.
TEST(ComandiFinestra, LibroUnicoApreLaSuaSchermata) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  test::RispostaDialogo lul("frmLibroUnico", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  f.finestra.findChild<QAbstractButton*>("cmdLibroUnico")->click();
  EXPECT_EQ(lul.volte(), 1);
  f.finestra.close();
}

// "SportRick" opens the SportRick import.
TEST(ComandiFinestra, SportRickApreLaSuaFinestra) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  // Set on the window itself after the start, without going through the stored option.
  f.finestra.mostraSportRick(true);
  test::RispostaDialogo sportRick("frmMainSportRick", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  f.finestra.findChild<QAbstractButton*>("cmdSportRick")->click();
  EXPECT_EQ(sportRick.volte(), 1);
  f.finestra.close();
}

// "Email" opens the window of the documents to send.
TEST(ComandiFinestra, EmailApreLInvioDocumentazione) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  f.finestra.abilitaDocumenti(true);
  test::RispostaDialogo documenti("frmDocViaEmail", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  f.finestra.findChild<QAbstractButton*>("cmdSMS_EMAIL")->click();
  EXPECT_EQ(documenti.volte(), 1);
  f.finestra.close();
}

// "Reports" opens "Reports & Stampe".
TEST(ComandiFinestra, ReportsApreReportsEStampe) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  f.finestra.abilitaDocumenti(true);
  test::RispostaDialogo reports("frmReports", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  f.finestra.findChild<QAbstractButton*>("Command4")->click();
  EXPECT_EQ(reports.volte(), 1);
  f.finestra.close();
}

// "Zucchetti G2", shown with its option, opens the accounting codes.
TEST(ComandiFinestra, ZucchettiG2ApreICodiciContabili) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  f.finestra.mostraZucchettiG2(true);
  test::RispostaDialogo codici("frmExpContabilita", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  f.finestra.findChild<QAbstractButton*>("cmdG2Zucchetti")->click();
  EXPECT_EQ(codici.volte(), 1);
  // Nothing was recorded since the window was built: the codes open without a message or a
  // question.
  EXPECT_TRUE(f.c.interazione.voci.isEmpty());
  f.finestra.close();
}

// A refused right gives the refusal alone, and the form does not open.
TEST(ComandiFinestra, UnDirittoNegatoDaSoloIlRifiuto) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  // Switched on after avvia(), so the start runs without a login and only the click meets the
  // check of the rights.
  f.c.impostazioni.loginRichiesto = true;
  f.c.sessione.funzioniUtente = "000000000000000";
  // Drops whatever the start recorded, so the single entry expected below can only come from the
  // click.
  f.c.interazione.voci.clear();
  f.finestra.findChild<QAbstractButton*>("Command5")->click();
  // An ASSERT, since the next line reads the first entry.
  ASSERT_EQ(f.c.interazione.voci.size(), 1);
  EXPECT_TRUE(f.c.interazione.voci[0].testo.startsWith("L'utente non è autorizzato")) << f.c.interazione.voci[0].testo.toStdString();
  f.finestra.close();
}

// After "Centri" the centre filter is filled again, keeping no choice it
// did not have, and the free search is emptied as choosing a centre does.
TEST(ComandiFinestra, DopoCentriIlFiltroSiRiempieELaRicercaLiberaSiSvuota) {
  test::FinestraDiProva f;
  ASSERT_TRUE(f.finestra.avvia());
  // Inserted after the start, when the filter has already been filled. Finding NORD in it later
  // proves that it was read again.
  QSqlQuery(f.c.db.connessione()).exec("insert into centriSportivi (NomeCentro, Sigla) values ('Nord', 'NORD')");
  auto* libera = f.finestra.findChild<QLineEdit*>("tLibera");
  auto* centri = f.finestra.findChild<QComboBox*>("cCentri");
  // Some text has to be there for the emptying to show.
  libera->setText("ROSSI");
  test::RispostaDialogo finestraCentri("frmCentri", [](QWidget& d) { d.close(); });
  f.finestra.findChild<QAbstractButton*>("Command2")->click();
  EXPECT_EQ(finestraCentri.volte(), 1);
  // findText gives -1 for a missing text, so 0 or more means that the centre is listed.
  EXPECT_GE(centri->findText("NORD"), 0);
  // The filter had no choice before, and filling it must not leave the first centre selected,
  // which would narrow the list unasked.
  EXPECT_EQ(centri->currentIndex(), -1);
  EXPECT_TRUE(libera->text().isEmpty());
  f.finestra.close();
}
