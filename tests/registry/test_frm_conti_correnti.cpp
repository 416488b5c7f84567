// A centre's bank accounts: the blanks of a typed IBAN go, the payment
// reason is spelled out, a refusal focuses its field, an account stored
// shows in the list (the default one marked) and is loaded back for
// modification.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>

#include "archivi_prova.h"
#include "controlli_prova.h"
#include "frm_conti_correnti.h"

using namespace brivanto;
using test::controllo;
using FinestraConti = test::Archivi;

TEST_F(FinestraConti, RifiutoAlCampoInserimentoEModifica) {
  esegui("insert into centriSportivi (id, NomeCentro) values (1, 'Uno')");
  frmContiCorrenti f(contesto, 1, "Uno");
  f.show();
  const auto scrivi = [&](const char* nome, const QString& t) { controllo<QLineEdit>(f, nome)->setText(t); };
  auto* causale = controllo<QComboBox>(f, "cCausale");
  auto* lista = controllo<QTreeWidget>(f, "listConti");
  auto* salva = controllo<QPushButton>(f, "cmdAddConto");
  EXPECT_EQ(causale->currentIndex(), -1);
  EXPECT_EQ(controllo<QPushButton>(f, "cmdAnnulla")->text(), "Chiudi");
  scrivi("txtSigla", "BPM");
  scrivi("txtBanca", "Banco BPM");
  scrivi("tABIbanca", "05428");
  auto* iban = controllo<QLineEdit>(f, "txtConto");
  iban->setText(QStringLiteral("IT60 X054 2811 1010 0000 01"));
  emit iban->editingFinished();
  EXPECT_EQ(iban->text(), "IT60X05428111010000001");
  scrivi("tCodCUC", "12345678");
  scrivi("tMittente", "Polisportiva Uno");
  salva->click();
  EXPECT_EQ(messaggi(), QStringList({"Il codice IBAN del conto non è corretto!"}));
  EXPECT_EQ(f.focusWidget(), iban);
  // Typed as the bank prints it: in groups of four, longer than the IBAN,
  // and in any case.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  const auto digita = [&](const std::string& testo) {
    iban->setFocus();
    QCoreApplication::processEvents();
    for (char ch : testo) {
      QTest::keyClick(iban, ch);
      QCoreApplication::processEvents();
    }
    QTest::keyClick(iban, Qt::Key_Tab);
  };
  // A letter among the check digits passes the sum but not the bank.
  digita("ita6 x054 2811 1010 0000 0123 456");
  EXPECT_EQ(iban->text(), "ITA6X0542811101000000123456");
  salva->click();
  EXPECT_EQ(messaggi(), QStringList({"Il codice IBAN del conto non è valido: il paese, la lunghezza o le cifre di "
                                     "controllo non corrispondono!"}));
  EXPECT_EQ(f.focusWidget(), iban);
  EXPECT_EQ(elenco("select count(*) from contiCorrenti"), "0");
  digita("it60 x054 2811 1010 0000 0123 456");
  EXPECT_EQ(iban->text(), "IT60X0542811101000000123456");
  salva->click();
  EXPECT_EQ(messaggi(), QStringList({"La causale bancaria non è stata indicata!"}));
  EXPECT_EQ(f.focusWidget(), causale);
  EXPECT_EQ(lista->topLevelItemCount(), 0);

  causale->setCurrentIndex(causale->findText(QStringLiteral("SALA")));
  EXPECT_EQ(controllo<QLabel>(f, "lCausale")->text(), "Stipendi");
  controllo<QCheckBox>(f, "ckContoDEF")->setChecked(true);
  salva->click();
  EXPECT_EQ(elenco("select Sigla || '|' || iban || '|' || causale || '|' || contoDEF from contiCorrenti"),
            "BPM|IT60X0542811101000000123456|SALA|1");
  ASSERT_EQ(lista->topLevelItemCount(), 1);
  EXPECT_EQ(lista->topLevelItem(0)->text(0), "* BPM");
  EXPECT_EQ(controllo<QLineEdit>(f, "txtSigla")->text(), "") << "ready for the next account";
  EXPECT_EQ(causale->currentIndex(), -1);

  lista->setCurrentItem(lista->topLevelItem(0));
  c.interazione.risposte = {true};
  emit lista->itemDoubleClicked(lista->topLevelItem(0), 0);
  EXPECT_EQ(controllo<QLineEdit>(f, "txtBanca")->text(), "Banco BPM");
  EXPECT_EQ(causale->currentText(), "SALA");
  EXPECT_TRUE(controllo<QCheckBox>(f, "ckContoDEF")->isChecked());
  EXPECT_EQ(salva->text(), "Modifica");
  scrivi("txtAgenzia", "Milano 3");
  salva->click();
  EXPECT_EQ(elenco("select count(*) || '|' || max(Agenzia) from contiCorrenti"), "1|Milano 3");
  EXPECT_EQ(salva->text(), "Aggiungi");
}

// At the desktop's font and at 11 points, an account as a secretary types
// it reads whole in its fields, the window as it opens on a 1366 × 768
// screen (two thirds of its width): the long caption of the sender wraps
// rather than narrowing them.
TEST_F(FinestraConti, UnContoSiLeggeInteroAncheConUnCarattereGrande) {
  esegui("insert into centriSportivi (id, NomeCentro) values (1, 'Uno')");
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    const test::CarattereDesktop carattere(punti);
    frmContiCorrenti f(contesto, 1, "Uno");
    for (const auto& [nome, testo] :
         {std::pair{"txtSigla", "BPM"}, {"txtBanca", "Banco BPM"}, {"txtAgenzia", "Milano 12"},
          {"tABIbanca", "05034"}, {"txtConto", "IT47K0503401633000000012345"}, {"txtIndirizzo", "Piazza Meda 4"},
          {"txtCAP", "20121"}, {"txtCitta", "Milano"}, {"txtProv", "MI"}, {"tCodCUC", "12345678"},
          {"tMittente", "Polisportiva Uno ASD"}})
      controllo<QLineEdit>(f, nome)->setText(testo);
    f.show();
    f.resize(1366 * 2 / 3, f.height());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.grab();  // laid out as it is drawn
    EXPECT_EQ(test::campiSchiacciati(f), QStringList());
    EXPECT_EQ(test::testiTagliati(f), QStringList());
  }
}
