// The privacy dialog on screen: both declarations or red frames and nothing
// stored; accepted, the moment is stored; no way out but its buttons.
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "frm_privacy.h"
#include "impostazioni.h"
#include "privacy.h"
#include "utenze_prova.h"

using namespace brivanto;
using test::controllo;
using test::Utenze;

TEST(FinestraPrivacy, SenzaEntrambeLeDichiarazioniRiquadriRossiENullaSalvato) {
  Utenze u;
  frmPrivacy f(u.c.contesto());
  f.show();
  EXPECT_EQ(controllo<QLabel>(f, "labPrivacy_0")->text(), testoDichiarazione1());
  EXPECT_EQ(controllo<QLabel>(f, "labPrivacy_1")->text(), testoDichiarazione2());
  EXPECT_FALSE(controllo<QFrame>(f, "quad1")->styleSheet().contains("rgb(255,0,0)"));

  // Only one of the two boxes is ticked, yet both frames turn red below: the dialog marks the pair
  // and not just the missing one.
  controllo<QCheckBox>(f, "ckPrivacy_0")->setChecked(true);
  controllo<QPushButton>(f, "cmdChiudi")->click();
  EXPECT_EQ(u.ultimoMessaggio(),
            "Per poter continuare ad utilizzare Brivanto è necessario accettare l'informativa sulla privacy");
  EXPECT_TRUE(controllo<QFrame>(f, "quad1")->styleSheet().contains("rgb(255,0,0)"));
  EXPECT_TRUE(controllo<QFrame>(f, "quad2")->styleSheet().contains("rgb(255,0,0)"));
  // The pattern covers the three keys counted after the acceptance, so not even the ticked
  // declaration is stored alone.
  EXPECT_EQ(u.righe("select count(*) from setup where chiave like 'OPZ_%GDPR%'"), "0");
  EXPECT_TRUE(f.isVisible());

  QCloseEvent chiusura;
  // A QCloseEvent starts out accepted, so finding it not accepted means that the dialog ignored
  // it. sendEvent delivers it before returning, which lets the next line read the outcome.
  QCoreApplication::sendEvent(&f, &chiusura);
  EXPECT_FALSE(chiusura.isAccepted()) << "no close box";

  // A label has no click(), so a real mouse click is sent. The opening of the page is only
  // recorded among the test's actions.
  QTest::mouseClick(controllo<QLabel>(f, "Label1"), Qt::LeftButton);
  EXPECT_TRUE(u.c.azioni.eventi.contains("apri https://www.brivanto.it/privacy"));

  // The first box is still ticked from the attempt above, so this completes the pair.
  controllo<QCheckBox>(f, "ckPrivacy_1")->setChecked(true);
  controllo<QPushButton>(f, "cmdChiudi")->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(u.righe("select count(*) from setup where chiave in ('OPZ_GDPR1', 'OPZ_GDPR2', 'OPZ_UIDGDPR')"), "3");
  // Looks at the settings in memory, which must follow the stored rows without being loaded again.
  EXPECT_FALSE(privacyRichiesta(u.c.impostazioni));
}

TEST(FinestraPrivacy, NonAccettoRifiuta) {
  Utenze u;
  frmPrivacy f(u.c.contesto());
  controllo<QPushButton>(f, "cmdEsci")->click();
  EXPECT_EQ(f.result(), QDialog::Rejected);
  // A refusal leaves no trace in the setup table.
  EXPECT_EQ(u.righe("select count(*) from setup where chiave like 'OPZ_%GDPR%'"), "0");
}
