// The texts' editor on screen: the kind's texts and merge fields from its
// logic, a field put into the body at the caret, a refused subject that
// keeps the window open, and the saved texts.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "controlli_prova.h"
#include "frm_testo_email.h"
#include "testo_email.h"

using namespace brivanto;
using test::controllo;

// One test opens the editor for a kind of document and compares it with a second logic object
// built on the same context, so the expected texts and fields are not written out here. It then
// inserts a merge field, tries to save a subject that is too long, and finally saves a valid one.
// The steps share one window, so the body left by the insertion is the one found in ModelliEmail
// at the end.
TEST(FinestraTestoEmail, IlCampoVaNelTestoEIlSalvataggioPassaDallaLogica) {
  test::DatiAperti d(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
  frmTestoEmail f(d.c.contesto(), u'R');
  f.show();
  auto* oggetto = controllo<QLineEdit>(f, "tOggetto");
  auto* testo = controllo<QPlainTextEdit>(f, "tTesto");
  auto* campi = controllo<QComboBox>(f, "cCampiUnione");
  const TestoEmail logica(d.c.contesto(), u'R');
  EXPECT_EQ(oggetto->text(), logica.testi().oggetto);
  // QPlainTextEdit returns its lines separated by a bare \n, so the logic's \r\n is converted
  // before comparing.
  EXPECT_EQ(testo->toPlainText(), QString(logica.testi().testo).replace("\r\n", "\n"));
  EXPECT_EQ(campi->count(), logica.campiUnione().voci.size());
  EXPECT_EQ(campi->currentIndex(), -1);

  testo->setPlainText("mese di");
  QTextCursor cursore = testo->textCursor();
  // Position 5 is just before "di". The field, 11 characters with its backslashes, and a space
  // after it are inserted there, so the caret ends at 5 + 12 = 17.
  cursore.setPosition(5);
  testo->setTextCursor(cursore);
  campi->activated(3);  // "Periodo di riferimento"
  EXPECT_EQ(testo->toPlainText(), "mese \\\\PERIODO\\\\ di");
  EXPECT_EQ(testo->textCursor().position(), 17);
  EXPECT_EQ(f.focusWidget(), testo);
  EXPECT_EQ(campi->currentIndex(), -1);
  EXPECT_EQ(oggetto->text(), logica.testi().oggetto) << "never into the subject";

  // One character more than the 150 named in the message. The button stays enabled, so the refusal
  // comes from the save, which must write no row.
  oggetto->setText(QString(151, u'x'));
  EXPECT_TRUE(controllo<QPushButton>(f, "cmdSalva")->isEnabled());
  controllo<QPushButton>(f, "cmdSalva")->click();
  EXPECT_TRUE(d.c.interazione.voci.last().testo.contains("150"));
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(d.righe("select count(*) from ModelliEmail"), "0");

  // The apostrophe would end a quoted SQL string early if the subject were pasted into the
  // statement; the row read back must hold it unchanged.
  oggetto->setText("Ricevuta dell'anno");
  controllo<QPushButton>(f, "cmdSalva")->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(d.righe("select tipo || '|' || oggetto || '|' || testo from ModelliEmail"),
            "R|Ricevuta dell'anno|mese \\\\PERIODO\\\\ di");
}
