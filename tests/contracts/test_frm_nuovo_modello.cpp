// "Nuovo modello": the two contract types offered, a refusal that focuses
// its field, a template created from what the user typed.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "dati_contratti.h"
#include "frm_nuovo_modello.h"

using namespace brivanto;
using test::controllo;

TEST(FrmNuovoModello, RifiutiAlCampoPoiModelloCreato) {
  test::DatiContratti d;
  d.modello();
  auto& io = d.dati.c.interazione;
  frmNuovoModello f(d.c());
  f.show();
  auto* tipi = controllo<QComboBox>(f, "cTipiContratto");
  auto* descrizione = controllo<QLineEdit>(f, "tDescrizione");
  auto* crea = controllo<QPushButton>(f, "cmdCrea");
  ASSERT_EQ(tipi->count(), 2);
  EXPECT_EQ(tipi->itemText(0), "Co.Co.Co. [Amministrativi]");
  // No type is chosen beforehand, so a description alone runs into the first refusal.
  EXPECT_EQ(tipi->currentIndex(), -1);
  descrizione->setText(QStringLiteral("Segreteria"));
  crea->click();
  EXPECT_EQ(io.voci.last().testo, "Specificare la tipologia di contratto");
  // focusWidget() names the child that would get the focus when the window becomes active, so the
  // check holds even where no window is ever activated.
  EXPECT_EQ(f.focusWidget(), tipi);
  tipi->setCurrentIndex(tipi->findText(QStringLiteral("Compensi [Sportivi]")));
  descrizione->setText(QStringLiteral("  "));
  crea->click();
  EXPECT_EQ(io.voci.last().testo, "Specificare una descrizione");
  EXPECT_EQ(f.focusWidget(), descrizione);
  // Rejected is also the value a dialog starts with: here it means that no refusal accepted it.
  // The count of 1 is the fixture's own template.
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(d.dati.righe("select count(*) from modelliContratti"), "1");
  descrizione->setText(QStringLiteral("Piscina estiva"));
  crea->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  // The user typed no title: the stored one comes with type 1, the type picked above as "Compensi
  // [Sportivi]".
  EXPECT_EQ(d.dati.righe("select idTipoContratto || '|' || titolo from modelliContratti where descrizione = "
                         "'Piscina estiva'"),
            "1|ACCORDO PER LA PRESTAZIONE DI ATTIVITA' SPORTIVA DILETTANTISTICA");
}
