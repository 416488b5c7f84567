#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "esecuzione_di_prova.h"
#include "frm_tip.h"
#include "impostazioni.h"
#include "tip.h"

using namespace brivanto;

namespace {

QString scrivi(const QTemporaryDir& cartella, const QByteArray& contenuto) {
  const QString percorso = fileSuggerimenti(cartella.path());
  QFile f(percorso);
  f.open(QIODevice::WriteOnly);
  f.write(contenuto);
  return percorso;
}

}  // namespace

TEST(Suggerimenti, SceglieSoloRighePieneEDivideSullaBarra) {
  QTemporaryDir cartella;
  Suggerimenti s;
  ASSERT_TRUE(s.caricaSuggerimenti(scrivi(cartella, "\r\nUno|Il primo|avanzo\r\n   \r\nDue|Il secondo\r\n\r\n")));
  QSet<int> viste;
  for (int i = 0; i < 200; ++i) {
    s.scegliSuggerimento();
    viste << s.indiceSuggerimento();
  }
  EXPECT_EQ(viste, (QSet<int>{2, 4})) << "every non-blank line, never a blank one";
  while (s.indiceSuggerimento() != 2) s.scegliSuggerimento();
  EXPECT_EQ(s.suggerimentoCorrente().titolo, "Uno");
  EXPECT_EQ(s.suggerimentoCorrente().testo, "Il primo") << "further parts are ignored";
}

TEST(Suggerimenti, RigheSenzaBarraVuoteOInCp1252) {
  QTemporaryDir cartella;
  Suggerimenti s;
  ASSERT_TRUE(s.caricaSuggerimenti(scrivi(cartella, "Una riga sola")));
  EXPECT_EQ(s.suggerimentoCorrente().titolo, "");
  EXPECT_EQ(s.suggerimentoCorrente().testo, "Una riga sola");
  s.scegliSuggerimento();
  EXPECT_EQ(s.indiceSuggerimento(), 1) << "a single line is always the one";

  ASSERT_TRUE(s.caricaSuggerimenti(scrivi(cartella, "\r\n\r\n")));
  EXPECT_EQ(s.suggerimentoCorrente().testo, "");
  EXPECT_GE(s.indiceSuggerimento(), 1);

  ASSERT_TRUE(s.caricaSuggerimenti(scrivi(cartella, "Perch\xE8|Costa 10 \x80")));
  EXPECT_EQ(s.suggerimentoCorrente().titolo, QString::fromUtf8("Perchè"));
  EXPECT_EQ(s.suggerimentoCorrente().testo, QString::fromUtf8("Costa 10 €"));

  EXPECT_FALSE(s.caricaSuggerimenti(""));
  EXPECT_FALSE(s.caricaSuggerimenti(cartella.filePath("manca.txt")));
}

TEST(Suggerimenti, LAvvioLiMostraSoloConLOpzioneEIlFile) {
  test::CartellaDiProva cartella;
  {
    test::Esecuzione e(cartella.path());
    ASSERT_TRUE(e.avvio.avvia());
    EXPECT_EQ(e.finestra.suggerimenti, 0) << "no tips file";
  }
  QFile f(fileSuggerimenti(cartella.path()));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Titolo|Testo\r\n");
  f.close();
  test::Esecuzione e(cartella.path());
  ASSERT_TRUE(e.avvio.avvia());
  EXPECT_EQ(e.finestra.suggerimenti, 1);

  frmTip tip(e.contesto());
  ASSERT_TRUE(tip.carica());
  EXPECT_EQ(tip.findChild<QLabel*>("labTitolo")->text(), "Titolo");
  EXPECT_EQ(tip.findChild<QLabel*>("lblTipText")->text(), "Testo");
  tip.findChild<QPushButton*>("cmdNextTip")->click();
  EXPECT_EQ(tip.findChild<QLabel*>("lblTipText")->text(), "Testo");
  auto* mostra = tip.findChild<QCheckBox*>("chkLoadTipsAtStartup");
  EXPECT_TRUE(mostra->isChecked());
  mostra->click();
  EXPECT_EQ(e.impostazioni.opzTips, 0);

  test::Esecuzione dopo(cartella.path());
  ASSERT_TRUE(dopo.avvio.avvia());
  EXPECT_EQ(dopo.finestra.suggerimenti, 0) << "switched off for the next starts";
}
