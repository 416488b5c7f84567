// The options dialog on screen: what opens it where, the switches between
// its controls, and that only "Applica" or "Ok" change a setting.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "contesto_di_prova.h"
#include "finestra_registrata.h"
#include "frm_opzioni.h"
#include "impostazioni.h"
#include "momenti_prova.h"
#include "tasti_prova.h"
#include "money.h"

using namespace brivanto;

namespace {

using test::lunedi;

template <typename T>
T* w(QWidget& f, const char* nome) {
  return f.findChild<T*>(QLatin1String(nome));
}

}  // namespace

TEST(FinestraOpzioni, SoloApplicaEOkCambianoLeImpostazioni) {
  test::DatiAperti d(lunedi);
  test::FinestraRegistrata principale;
  {
    frmOpzioni f(d.c.contesto(), principale);
    EXPECT_EQ(w<QTabWidget>(f, "schede")->currentWidget()->objectName(), "schedaBackup");
    EXPECT_FALSE(w<QTabWidget>(f, "schede")->isTabVisible(3)) << "SportRick only where the installation has it";
    EXPECT_FALSE(w<QAbstractButton>(f, "cmdApplica")->isEnabled());
    w<QCheckBox>(f, "ckPrintCertificazione")->click();
    EXPECT_TRUE(w<QAbstractButton>(f, "cmdApplica")->isEnabled());
    EXPECT_EQ(d.c.impostazioni.opzPrintC, 1) << "nothing changes before the apply";
    w<QCheckBox>(f, "ckStampaQualifica")->click();
    EXPECT_FALSE(w<QCheckBox>(f, "ckStampaSEDEric")->isEnabled());
    w<QCheckBox>(f, "cPagContanti")->click();
    EXPECT_TRUE(w<QLineEdit>(f, "tMaxContanti")->isEnabled());
    w<QAbstractButton>(f, "cmdAnnulla")->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
  }
  EXPECT_EQ(d.righe("select count(*) from setup where chiave like 'OPZ_%' and chiave <> 'OPZ_GENFIX'"), "0");
  EXPECT_EQ(d.c.impostazioni.opzPrintC, 1);

  d.c.impostazioni.opzSportRick = 1;
  frmOpzioni f(d.c.contesto(), principale, PaginaOpzioni::email);
  EXPECT_EQ(w<QTabWidget>(f, "schede")->currentWidget()->objectName(), "schedaEmail");
  EXPECT_TRUE(w<QTabWidget>(f, "schede")->isTabVisible(3));
  w<QCheckBox>(f, "ckPrintCertificazione")->click();
  w<QLineEdit>(f, "tSRpassword")->setText("segreta");
  EXPECT_EQ(w<QLineEdit>(f, "tSRpassword")->echoMode(), QLineEdit::Password);
  w<QAbstractButton>(f, "cmdSave")->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(d.righe("select valore from setup where chiave = 'OPZ_PRINTC'"), "0");
  EXPECT_EQ(d.c.impostazioni.opzPrintC, 0);
  EXPECT_EQ(d.c.impostazioni.opzSRPwd, "segreta");
}

// The installation's features: an administrator switches each one with its
// box, saved with the other settings; anyone else sees them and cannot.
TEST(FinestraOpzioni, LeFunzioniDellInstallazioneLeCambiaLAmministratore) {
  test::DatiAperti d(lunedi);
  test::FinestraRegistrata principale;
  {
    frmOpzioni f(d.c.contesto(), principale, PaginaOpzioni::funzioni);
    EXPECT_EQ(w<QTabWidget>(f, "schede")->currentWidget()->objectName(), "schedaFunzioni");
    for (const FunzioneInstallazione& funzione : funzioniInstallazione()) {
      auto* casella = w<QCheckBox>(f, funzione.casella);
      ASSERT_TRUE(casella) << funzione.casella;
      EXPECT_TRUE(casella->isEnabled());
      EXPECT_FALSE(casella->isChecked());
    }
    EXPECT_FALSE(w<QWidget>(f, "labSoloAmministratore"));
    w<QCheckBox>(f, "ckF24Ritenute")->click();
    w<QCheckBox>(f, "ckSportRick")->click();
    w<QAbstractButton>(f, "cmdApplica")->click();
    EXPECT_TRUE(w<QTabWidget>(f, "schede")->isTabVisible(3)) << "SportRick's tab comes with it";
  }
  EXPECT_EQ(d.righe("select chiave || '=' || valore from setup where chiave in ('OPZ_F24RITENUTE', 'OPZ_SPORTRICK', "
                    "'OPZ_EMAILLUL') order by chiave"),
            "OPZ_EMAILLUL=0,OPZ_F24RITENUTE=1,OPZ_SPORTRICK=1");
  EXPECT_EQ(d.c.impostazioni.opzF24Ritenute, 1);
  EXPECT_EQ(d.c.impostazioni.opzSportRick, 1);

  // A user with the options right but not the users one.
  d.c.impostazioni.loginRichiesto = true;
  d.c.sessione.funzioniUtente = QStringLiteral("11111111100000");
  frmOpzioni f(d.c.contesto(), principale, PaginaOpzioni::funzioni);
  EXPECT_TRUE(w<QWidget>(f, "labSoloAmministratore"));
  EXPECT_FALSE(w<QCheckBox>(f, "ckF24Ritenute")->isEnabled());
  EXPECT_TRUE(w<QCheckBox>(f, "ckF24Ritenute")->isChecked());
  d.c.impostazioni.opzF24Ritenute = 0;  // as if another PC had switched it off
  w<QCheckBox>(f, "ckPrintCertificazione")->click();
  w<QAbstractButton>(f, "cmdApplica")->click();
  EXPECT_EQ(d.righe("select valore from setup where chiave = 'OPZ_F24RITENUTE'"), "1") << "left as it was";
  EXPECT_EQ(d.righe("select valore from setup where chiave = 'OPZ_PRINTC'"), "0");
}

// A refused apply shows the tab of the control to correct and focuses it.
TEST(FinestraOpzioni, UnRifiutoMostraLaSchedaDelCampo) {
  test::DatiAperti d(lunedi);
  test::FinestraRegistrata principale;
  frmOpzioni f(d.c.contesto(), principale);
  f.show();
  w<QLineEdit>(f, "tSMTP")->setText("smtp.club.it");
  w<QLineEdit>(f, "tMittente")->clear();
  w<QCheckBox>(f, "ckPrintCertificazione")->click();
  ASSERT_EQ(w<QTabWidget>(f, "schede")->currentWidget()->objectName(), "schedaBackup");
  w<QAbstractButton>(f, "cmdApplica")->click();
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Specificare l'indirizzo email del mittente!");
  EXPECT_EQ(w<QTabWidget>(f, "schede")->currentWidget()->objectName(), "schedaEmail");
  EXPECT_EQ(f.focusWidget(), w<QLineEdit>(f, "tMittente"));
  EXPECT_EQ(d.righe("select count(*) from setup where chiave = 'OPZ_PRINTC'"), "0");
}

// The cash limit takes the whole of the largest amount as the program
// writes it, typed key by key with the keypad's point; Delete takes out
// the character after the cursor; a minus pasted from the context menu is
// refused with the field's name. The stored setting reads back.
TEST(FinestraOpzioni, IlLimiteDeiContantiPrendeTuttoLImporto) {
  const struct {
    const char* tasti;
    bool cancellaIlPrimo;  // Home then Delete
    Money atteso;
  } casi[] = {
      {"12.500,00", false, Money::daEuro(12500)},
      {"1.000,50", false, Money::daCentesimi(100050)},
      {"912.500,75", true, Money::daCentesimi(1250075)},
      {"0.750", false, Money::daCentesimi(75)},  // after a whole part of 0 the point is no thousands point
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.tasti);
    test::DatiAperti d(lunedi);
    test::FinestraRegistrata principale;
    frmOpzioni f(d.c.contesto(), principale);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    w<QCheckBox>(f, "cPagContanti")->setChecked(true);
    auto* limite = w<QLineEdit>(f, "tMaxContanti");
    limite->setFocus();
    QApplication::processEvents();  // the whole text selected as the field takes the focus
    limite->clear();
    test::incollaDalMenu(limite, "-5");
    EXPECT_EQ(test::avviso(), "Il campo «Importo massimo in contanti» non accetta valori negativi.");
    test::tastierino(k.tasti);
    if (k.cancellaIlPrimo) {
      QTest::keyClick(limite, Qt::Key_Home);
      test::canc();
    }
    w<QAbstractButton>(f, "cmdApplica")->click();
    EXPECT_EQ(importoDigitato(d.righe("select valore from setup where chiave = 'OPZ_CONTMAX'")), k.atteso);
    EXPECT_EQ(d.c.impostazioni.opzContMax, k.atteso);
  }
}
