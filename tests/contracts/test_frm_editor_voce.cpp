// The item editor of the contract templates: the merge fields at the
// caret, the sections, read-only mode, an item stored or refused from it.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "controlli_prova.h"
#include "dati_contratti.h"
#include "frm_editor_voce.h"

using namespace brivanto;
using test::controllo;

TEST(FrmTestoContratto, CampiAlCursoreESezioni) {
  test::DatiContratti d;
  d.modello();
  frmTestoContratto f(d.c(), 1, 0, false, u'P');
  auto* testo = controllo<QPlainTextEdit>(f, "txtTesto");
  EXPECT_FALSE(controllo<QComboBox>(f, "cCUqualifica")->isEnabled());
  testo->setPlainText(QStringLiteral("Nato il "));
  QTextCursor c = testo->textCursor();
  c.setPosition(5);
  testo->setTextCursor(c);
  auto* contratto = controllo<QComboBox>(f, "cCUcontratto");
  const int inizio = contratto->findText(QStringLiteral("Data inizio"));
  contratto->setCurrentIndex(inizio);
  emit contratto->activated(inizio);
  EXPECT_EQ(testo->toPlainText(), R"(Nato \\INIZIO\\ il )");
  EXPECT_EQ(testo->textCursor().position(), 5 + 10 + 1);
  EXPECT_EQ(contratto->currentIndex(), 0);
  controllo<QComboBox>(f, "cSezione")->setCurrentText(QStringLiteral("Accordo"));
  EXPECT_TRUE(controllo<QComboBox>(f, "cCUqualifica")->isEnabled());
  EXPECT_FALSE(controllo<QPushButton>(f, "Command3")->isEnabled());
  frmTestoContratto lettura(d.c(), 1, 1, true, u'P');
  EXPECT_EQ(controllo<QPlainTextEdit>(lettura, "txtTesto")->toPlainText(), R"(L’associazione è affiliata a \\FEDERAZIONI\\ e a \\ENTI\\.)");
  for (const char* nome : {"Command1", "Command3", "Command4", "cSezione", "cCUcentro", "cCUcontratto"})
    EXPECT_FALSE(controllo<QWidget>(lettura, nome)->isEnabled()) << nome;
}

// A text left blank is refused with its message and nothing is stored; a
// new item goes last in its section, and the user who adds no other one
// closes the editor.
TEST(FrmTestoContratto, VoceNuovaRifiutataPoiInserita) {
  test::DatiContratti d;
  d.modello();
  auto& io = d.dati.c.interazione;
  frmTestoContratto f(d.c(), 1, 0, false, u'A');
  f.show();
  auto* testo = controllo<QPlainTextEdit>(f, "txtTesto");
  testo->setPlainText(QStringLiteral("   "));
  controllo<QPushButton>(f, "Command1")->click();
  EXPECT_EQ(io.voci.last().testo, "Indicare il testo da inserire nel contratto!");
  EXPECT_EQ(d.dati.righe("select count(*) from testiModelli where idModello = 1 and tipo = 'A'"), "4");
  EXPECT_EQ(f.result(), QDialog::Rejected);
  testo->setPlainText(QStringLiteral("Il compenso è pagato\nmensilmente"));
  io.risposte = {false};
  controllo<QPushButton>(f, "Command1")->click();
  EXPECT_EQ(io.voci.last().testo, "Voce di Accordo inserita. Vuoi aggiungerne un'altra?");
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(d.dati.righe("select ordine || '|' || testo from testiModelli where idModello = 1 and tipo = 'A' "
                         "order by ordine desc limit 1"),
            "5|Il compenso è pagato\r\nmensilmente");
}
