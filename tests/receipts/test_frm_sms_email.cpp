// The credentials and SMS purchase windows.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "credenziali_prova.h"
#include "frm_acquista_sms.h"
#include "frm_registro_presenze.h"
#include "frm_sms_email.h"
#include "risposta_dialogo.h"

using namespace brivanto;
using test::controllo;
using test::Credenziali;

TEST(FinestreCredenziali, GrigliaSpunteEAcquisto) {
  Credenziali f;
  frmSMS_EMAIL finestra(f.c.contesto());
  EXPECT_EQ(controllo<QLabel>(finestra, "infoCreditoSMS")->text(), "5");
  controllo<QPushButton>(finestra, "cmdFiltra")->click();
  auto* griglia = controllo<QTableView>(finestra, "gridPresenze");
  ASSERT_EQ(griglia->model()->rowCount(), 3);
  emit griglia->clicked(griglia->model()->index(0, 3));
  EXPECT_EQ(griglia->model()->index(0, 3).data().toString(), "") << "Bianchi has no mobile number";
  emit griglia->clicked(griglia->model()->index(1, 3));
  EXPECT_EQ(griglia->model()->index(1, 3).data().toString(), "Si");
  EXPECT_EQ(controllo<QGroupBox>(finestra, "FrameSMS")->title(), "Cellulari (SMS da inviare: 1)");
  controllo<QPushButton>(finestra, "cmdInvia")->click();
  EXPECT_EQ(griglia->model()->index(1, 3).data().toString(), "OK");
  EXPECT_EQ(griglia->model()->index(1, 3).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 200, 0));

  frmAcquistaSMS acquisto(f.c.contesto());
  EXPECT_EQ(controllo<QLabel>(acquisto, "lImporto")->text(), "7,32 €");
  EXPECT_EQ(controllo<QLabel>(acquisto, "lCausale")->text(), "Acquisto 50 SMS CLUB01");
  controllo<QListWidget>(acquisto, "cPacchettiSMS")->setCurrentRow(4);
  EXPECT_EQ(controllo<QLabel>(acquisto, "lImporto")->text(), "97,60 €");

  f.c.impostazioni.loginRichiesto = true;
  f.c.sessione.funzioniUtente = "000000000000000";
  apriSMS_EMAIL(f.c.contesto(), nullptr);
  EXPECT_TRUE(f.c.interazione.voci.last().testo.startsWith("L'utente non è autorizzato ad utilizzare la funzionalità"));
}

// At the desktop's font and at 11 points, the credentials window grows to
// what its buttons need, with a credit the gateway did not give: none cut.
TEST(FinestreCredenziali, OgniTestoInteroAncheConUnCarattereGrande) {
  for (const int punti : {QApplication::font().pointSize(), 11}) {
    SCOPED_TRACE(punti);
    const test::CarattereDesktop carattere(punti);
    Credenziali f;
    f.servizio.file["sendSMS/creditoResiduoSMS.php"] = "-1";
    frmSMS_EMAIL finestra(f.c.contesto());
    controllo<QPushButton>(finestra, "cmdFiltra")->click();
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    finestra.grab();  // laid out as it is drawn
    EXPECT_EQ(test::testiTagliati(finestra), QStringList());
  }
}

TEST(FinestreCredenziali, IlRegistroApreLeCredenzialiDaPassword) {
  Credenziali f;
  frmPresenze registro(f.c.contesto());
  test::RispostaDialogo credenziali("frmSMS_EMAIL", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  controllo<QPushButton>(registro, "cmdPassword")->click();
  EXPECT_EQ(credenziali.volte(), 1);
}

// No account is built in: the transfer is offered only to a real one (a
// valid IBAN the installation set), the card only with a merchant account;
// with no way to pay, "Acquista" is off.
TEST(FinestreCredenziali, SiOffreSoloUnContoVero) {
  Credenziali f;
  const struct {
    const char* iban;
    const char* conto;
    bool bonifico;
    bool carta;
  } casi[] = {
      {"", "pagamenti@brivanto.it", false, true},
      {"IT00X0000000000000000000000", "pagamenti@brivanto.it", false, true},
      {"IT60X0542811101000000123456", "", true, false},
      {"IT60X0542811101000000123456", "pagamenti@brivanto.it", true, true},
      {"IT00X0000000000000000000000", "", false, false},
  };
  for (const auto& k : casi) {
    f.c.impostazioni.opzSmsIban = k.iban;
    f.c.impostazioni.opzPayPalAccount = k.conto;
    frmAcquistaSMS acquisto(f.c.contesto());
    EXPECT_EQ(!controllo<QGroupBox>(acquisto, "frBonifico")->isHidden(), k.bonifico) << k.iban << k.conto;
    EXPECT_EQ(!controllo<QGroupBox>(acquisto, "frCarta")->isHidden(), k.carta) << k.iban << k.conto;
    EXPECT_EQ(!controllo<QLabel>(acquisto, "lOppure")->isHidden(), k.bonifico && k.carta) << k.iban << k.conto;
    frmSMS_EMAIL finestra(f.c.contesto());
    EXPECT_EQ(controllo<QPushButton>(finestra, "cmdAcquista")->isEnabled(), k.bonifico || k.carta)
        << k.iban << k.conto;
  }
}

// A gateway that answers "404 Not Found" with the body "404", or "-1" (a
// gateway's error code) with 200 OK, gives no credit of 404 or -1: the
// window says "non disponibile", and why, and "Acquista" waits, saying so.
// Once a sending reads the credit, the purchase is offered.
TEST(FinestreCredenziali, UnCreditoIgnotoDiceIlPerche) {
  const struct {
    const char* risposta;
    int stato;
    const char* motivo;
  } casi[] = {
      {"404", 404, "Il gateway SMS ha risposto con l'errore HTTP 404."},
      {"-1", 200, "Il gateway SMS non ha indicato il credito: ha risposto \"-1\"."},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.risposta);
    Credenziali f;
    f.servizio.file["sendSMS/creditoResiduoSMS.php"] = k.risposta;
    f.servizio.statoFile["sendSMS/creditoResiduoSMS.php"] = k.stato;
    frmSMS_EMAIL finestra(f.c.contesto());
    EXPECT_EQ(controllo<QLabel>(finestra, "infoCreditoSMS")->text(), "non disponibile");
    EXPECT_EQ(controllo<QLabel>(finestra, "infoCreditoSMS")->toolTip(), k.motivo);
    auto* acquista = controllo<QPushButton>(finestra, "cmdAcquista");
    EXPECT_FALSE(acquista->isEnabled());
    EXPECT_EQ(acquista->toolTip(),
              "Il credito SMS non è noto: l'acquisto sarà possibile quando il gateway SMS lo indicherà.");

    f.servizio.file.remove("sendSMS/creditoResiduoSMS.php");
    controllo<QPushButton>(finestra, "cmdFiltra")->click();
    auto* griglia = controllo<QTableView>(finestra, "gridPresenze");
    emit griglia->clicked(griglia->model()->index(1, 3));
    controllo<QPushButton>(finestra, "cmdInvia")->click();
    EXPECT_EQ(controllo<QLabel>(finestra, "infoCreditoSMS")->text(), "4");
    EXPECT_TRUE(acquista->isEnabled());
    EXPECT_EQ(acquista->toolTip(), "");
  }
}
