// "Sedi": the list with the addresses, "UNICA" that cannot be touched, a
// refusal that focuses the sigla, a site inserted, then loaded for
// modification with its place and put back with "Annulla".
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "archivi_prova.h"
#include "controlli_prova.h"
#include "frm_sedi.h"

using namespace brivanto;
using test::controllo;
using FinestraSedi = test::Archivi;

TEST_F(FinestraSedi, InserimentoRifiutoEModifica) {
  frmSedi f(contesto);
  f.show();
  auto* lista = controllo<QListWidget>(f, "lSedi");
  auto* sigla = controllo<QLineEdit>(f, "tNuovo");
  auto* salva = controllo<QPushButton>(f, "cmdAggiungi");
  auto* annulla = controllo<QPushButton>(f, "cmdAnnulla");
  ASSERT_EQ(lista->count(), 1);
  EXPECT_TRUE(lista->item(0)->text().startsWith("UNICA"));
  lista->setCurrentRow(0);
  EXPECT_FALSE(controllo<QPushButton>(f, "cmdModifica")->isEnabled());
  EXPECT_FALSE(controllo<QPushButton>(f, "cmdElimina")->isEnabled());
  EXPECT_EQ(salva->text(), "Inserisci");
  EXPECT_EQ(annulla->text(), "Chiudi");

  sigla->setText(QStringLiteral(" unica "));
  salva->click();
  EXPECT_EQ(messaggi(), QStringList({"La sede indicata è già presente in elenco"}));
  EXPECT_EQ(f.focusWidget(), sigla);

  // A region chosen offers its provinces, a province its comuni.
  auto* regioni = controllo<QComboBox>(f, "cRegioni");
  auto* province = controllo<QComboBox>(f, "cProvince");
  auto* comuni = controllo<QComboBox>(f, "cComuni");
  EXPECT_FALSE(province->isEnabled());
  regioni->setCurrentIndex(regioni->findText(QStringLiteral("Lazio")));
  province->setCurrentIndex(province->findText(QStringLiteral("Roma")));
  ASSERT_GE(province->currentIndex(), 0);
  comuni->setCurrentIndex(comuni->findText(QStringLiteral("Roma"), Qt::MatchFixedString));
  ASSERT_GE(comuni->currentIndex(), 0);
  sigla->setText(QStringLiteral("Palestra"));
  controllo<QLineEdit>(f, "tIndirizzo")->setText(QStringLiteral("Via Appia 10"));
  salva->click();
  ASSERT_EQ(lista->count(), 2);
  const qint64 id = elenco("select id from sedi where sigla = 'Palestra'").toLongLong();
  ASSERT_GT(id, 0);
  EXPECT_EQ(elenco(QString("select indirizzo || '|' || IDcomune from sedi where id = %1").arg(id)),
            "Via Appia 10|" + elenco("select id from cities where codice_catastale = 'H501'"));
  EXPECT_EQ(sigla->text(), "");

  lista->setCurrentRow(lista->row(lista->findItems(QStringLiteral("Palestra"), Qt::MatchStartsWith).value(0)));
  controllo<QPushButton>(f, "cmdModifica")->click();
  EXPECT_EQ(sigla->text(), "Palestra");
  EXPECT_EQ(comuni->currentText().toUpper(), "ROMA");
  EXPECT_EQ(salva->text(), "Modifica");
  EXPECT_FALSE(lista->isEnabled());
  annulla->click();
  EXPECT_TRUE(lista->isEnabled());
  EXPECT_EQ(salva->text(), "Inserisci");
  EXPECT_EQ(sigla->text(), "");
  EXPECT_TRUE(f.isVisible()) << "Annulla leaves the edit, not the window";
}
