// The sending window on screen: the kind's title and button, the only
// profile chosen, a refusal focused on the profiles' list, a No that
// leaves the window open, and a run that ends by closing it.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "controlli_prova.h"
#include "doc_via_email.h"
#include "frm_invio_doc_email.h"

using namespace brivanto;
using test::controllo;

namespace {

// Shows the sending window over a database with a single SMTP profile and follows "Invia" through
// its outcomes. The click first needs a profile, then asks for confirmation, and only a Yes starts
// the run, which closes the window when it ends. The test sets the answers in
// c.interazione.risposte before the click that uses them and reads the question or refusal back
// with ultimoMessaggio().
struct InvioAFinestra : test::DatiAperti {
  InvioAFinestra() : test::DatiAperti(QDateTime(QDate(2026, 12, 14), QTime(9, 30))) {
    esegui("insert into SMTPserver (descrizione, ServerSMTP, SMTPport, mittente) "
           "values ('Segreteria', '127.0.0.1', 1, 'segreteria@club.it')");
  }
  // Gives an empty text when nothing was said, since last() needs a list that is not empty.
  QString ultimoMessaggio() const { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
};

}  // namespace

TEST(FinestraInvioDocumenti, ProfiloRichiestoPoiDomandaPoiFine) {
  InvioAFinestra d;
  frmInvioDocEmail f(d.c.contesto(), InvioPreparato{u'R', "Marzo 2026", {}, {}});
  f.show();
  EXPECT_EQ(controllo<QLabel>(f, "lTitolo")->text(), "Invio ricevute");
  EXPECT_TRUE(controllo<QPushButton>(f, "cmdCDOinvio")->isVisible());
  EXPECT_FALSE(controllo<QPushButton>(f, "cmdCU")->isVisible());
  auto* profili = controllo<QComboBox>(f, "cNomeProfiloSMTP");
  EXPECT_EQ(profili->currentText(), "Segreteria") << "the only profile is chosen";

  profili->setCurrentIndex(-1);
  controllo<QPushButton>(f, "cmdCDOinvio")->click();
  EXPECT_EQ(d.ultimoMessaggio(), "Specificare un profilo da utilizzare per l'invio!");
  EXPECT_EQ(f.focusWidget(), profili);

  profili->setCurrentIndex(0);
  // No answer has been set, and the question then counts as answered No.
  controllo<QPushButton>(f, "cmdCDOinvio")->click();
  EXPECT_EQ(d.ultimoMessaggio(), "Sei sicuro di voler procedere con l'invio dei documenti ai rispettivi collaboratori?");
  EXPECT_TRUE(f.isVisible()) << "a No leaves the window open";
  EXPECT_TRUE(profili->isEnabled());

  d.c.interazione.risposte = {true};
  controllo<QPushButton>(f, "cmdCDOinvio")->click();
  // A run that sends nothing still counts as ended: the window closes as accepted.
  EXPECT_TRUE(d.ultimoMessaggio().startsWith("Nessun documento inviato."));
  EXPECT_EQ(f.result(), QDialog::Accepted) << "the run ended";
}

TEST(FinestraInvioDocumenti, LeCertificazioniHannoIlLoroPulsante) {
  InvioAFinestra d;
  frmInvioDocEmail f(d.c.contesto(), InvioPreparato{u'U', "Certificazione Unica", {}, d.cartella.path()});
  // Needed for the checks below: isVisible() is false for every child of a window not shown.
  f.show();
  EXPECT_EQ(controllo<QLabel>(f, "lTitolo")->text(), "Invio Certificazioni Uniche");
  EXPECT_FALSE(controllo<QPushButton>(f, "cmdCDOinvio")->isVisible());
  EXPECT_TRUE(controllo<QPushButton>(f, "cmdCU")->isVisible());
}
