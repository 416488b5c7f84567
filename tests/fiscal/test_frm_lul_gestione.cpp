/*
 * Exercises the main screen of the register from the filters to the printed file, on a database
 * prepared for each test. Documents are followed through their states by changing "cStato", which
 * reloads the list and resets the buttons: receipts (R) become drafts (C), drafts become validated
 * pages (V), and a page can be cancelled. Buttons act on the ticked rows, so a test ticks first,
 * queues its answers, and only then clicks. Results are read from the list, from the last message
 * and from the tables.
 */
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include "frm_lul_gestione.h"
#include "lul_prova.h"
#include "risposta_dialogo.h"

using namespace brivanto;
using test::controllo;
using test::scegliDato;
using test::scegliTesto;

namespace {

// The screen on March 2026 with the receipts of D'Angelo (400) and Rossi
// (100); the exemption threshold at 300 euro.
struct Schermata : test::DatiLUL {
  // The order matters: the threshold and the receipts are in place before the form is built, then
  // the month is chosen and the list loaded. The month is set by hand so that each test starts
  // from March.
  Schermata() {
    c.sessione.sogliaEsenzione = Money::daEuro(300);
    profilo(50);
    ricevuta(1, 3, QDate(2026, 3, 31), 400);
    ricevuta(2, 3, QDate(2026, 3, 31), 100);
    f = std::make_unique<frmLibroUnico>(contesto());
    scegliDato(controllo<QComboBox>(*f, "cMesi"), 3);
    f->visualizzaDocumenti();
  }
  QAbstractItemModel* elenco() { return controllo<QTreeView>(*f, "listRicevute")->model(); }
  // Gives the text as displayed, so amounts and dates are compared in their screen format, such as
  // "400,00".
  QString cella(int riga, int colonna) { return elenco()->index(riga, colonna).data().toString(); }
  void spuntaTutto() { controllo<QPushButton>(*f, "cmdSel")->click(); }
  // Declared in the derived struct, so the form is destroyed before the test data it was built on.
  std::unique_ptr<frmLibroUnico> f;
};

}  // namespace

TEST(FrmLibroUnico, FiltriEPulsantiPerTipoDiDocumento) {
  Schermata s;
  frmLibroUnico& f = *s.f;
  EXPECT_EQ(controllo<QComboBox>(f, "cProfili")->currentText(), "Nord");
  EXPECT_EQ(controllo<QComboBox>(f, "cCentri")->currentText(), "NORD");
  EXPECT_EQ(controllo<QComboBox>(f, "cAnno")->count(), 10) << "2018 to 2026, and 2027 in December";
  EXPECT_EQ(controllo<QComboBox>(f, "cAnno")->currentText(), "2026");
  ASSERT_EQ(s.elenco()->rowCount(), 2);
  EXPECT_EQ(s.cella(0, 0), "D'ANGELO Anna");
  EXPECT_EQ(s.cella(0, 7), "400,00");
  EXPECT_TRUE(s.elenco()->index(0, 0).data(Qt::FontRole).value<QFont>().bold()) << "past the threshold";
  EXPECT_FALSE(s.elenco()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
  // Each type's captions, whatever the type before it.
  struct Caso {
    // Holds the state letter as a number, the way the combo stores it; it is cast back to char
    // only to make failure messages readable.
    int tipo;
    // Just the buttons expected to be enabled: the loop requires the others it checks to be
    // disabled, so an empty list means that none is. "cmdEmail" is in no list and must stay
    // disabled while its caption changes.
    std::vector<const char*> abilitati;
    const char *stampa, *invio;
  } casi[] = {
      {'C', {"cmeEliminaBozze", "cmdConvalida", "cmdStampa", "cmdSel", "cmdNOsel"}, "Anteprima", "Invia bozze"},
      {'A', {"cmdStampa", "cmdSel", "cmdNOsel"}, "Stampa", "Invia cedolini"},
      {'R', {"cmdDaVidimare", "cmdStampa", "cmdSel", "cmdNOsel"}, "Visualizza", "Invia ricevute"},
      {'T', {}, "Visualizza", "Invia cedolino"},
      {'V', {"cmdAnnullaINAIL", "cmdStampa", "cmdSel", "cmdNOsel"}, "Stampa", "Invia cedolini"},
  };
  // One form goes through all the types in turn, so a caption or a button left over from the
  // previous type would show up here.
  for (const Caso& c : casi) {
    scegliDato(controllo<QComboBox>(f, "cStato"), c.tipo);
    for (const char* nome : {"cmdDaVidimare", "cmeEliminaBozze", "cmdConvalida", "cmdAnnullaINAIL", "cmdStampa",
                             "cmdSel", "cmdNOsel", "cmdEmail"})
      EXPECT_EQ(controllo<QPushButton>(f, nome)->isEnabled(),
                std::find_if(c.abilitati.begin(), c.abilitati.end(),
                             [&](const char* a) { return QLatin1String(a) == QLatin1String(nome); }) != c.abilitati.end())
          << char(c.tipo) << " " << nome;
    EXPECT_EQ(controllo<QPushButton>(f, "cmdStampa")->text(), c.stampa);
    EXPECT_EQ(controllo<QPushButton>(f, "cmdEmail")->text(), c.invio) << char(c.tipo);
    EXPECT_TRUE(controllo<QPushButton>(f, "cmdProfiloINAIL")->isEnabled());
  }
}

// A month's receipts become drafts, the drafts validated pages 50 and 51,
// and a cancelled page leaves its receipt plain again.
TEST(FrmLibroUnico, BozzeVidimazioneEAnnullamento) {
  Schermata s;
  frmLibroUnico& f = *s.f;
  controllo<QPushButton>(f, "cmdDaVidimare")->click();
  EXPECT_EQ(s.c.interazione.voci.last().testo, "Per poter procedere alla creazione delle bozze dei cedolini è "
                                                 "necessario selezionare almeno una ricevuta");
  s.spuntaTutto();
  s.c.interazione.risposte = {true};
  controllo<QPushButton>(f, "cmdDaVidimare")->click();
  EXPECT_TRUE(s.c.interazione.voci.last().testo.startsWith("Operazione effettuata."));
  // Receipts turned into drafts leave this list; they are found again under state C.
  EXPECT_EQ(s.elenco()->rowCount(), 0);
  scegliDato(controllo<QComboBox>(f, "cStato"), 'C');
  ASSERT_EQ(s.elenco()->rowCount(), 2);
  EXPECT_EQ(s.cella(1, 4), "Da Vidimare");
  s.spuntaTutto();
  QString numeri;
  // Must be in place before the click that opens the validation dialog. It notes the numbers and
  // the office shown, then ticks the declaration and confirms.
  test::RispostaDialogo convalida("frmConvalidaLUL", [&](QWidget& d) {
    numeri = controllo<QLabel>(d, "lNextNum")->text() + "-" + controllo<QLabel>(d, "lLastNum")->text() + " " +
             controllo<QLabel>(d, "labSede")->text();
    controllo<QCheckBox>(d, "ckConferma")->setChecked(true);
    controllo<QPushButton>(d, "cmdConvalida")->click();
  });
  s.c.interazione.risposte = {true, true};
  controllo<QPushButton>(f, "cmdConvalida")->click();
  EXPECT_EQ(convalida.volte(), 1);
  EXPECT_EQ(numeri, "50-51 12345 Milano Porta Nuova");
  EXPECT_TRUE(s.c.interazione.voci.last().testo.startsWith("Vidimazione effettuata!"));
  scegliDato(controllo<QComboBox>(f, "cStato"), 'V');
  ASSERT_EQ(s.elenco()->rowCount(), 2);
  EXPECT_EQ(s.cella(0, 5), "50");
  EXPECT_EQ(s.cella(0, 6), "14/12/2026 09:30");
  // Only row 1, page 51, is ticked, so the cancellation must leave page 50 alone.
  s.elenco()->setData(s.elenco()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
  s.c.interazione.risposte = {true, true};
  controllo<QPushButton>(f, "cmdAnnullaINAIL")->click();
  EXPECT_EQ(s.elenco()->rowCount(), 1);
  scegliDato(controllo<QComboBox>(f, "cStato"), 'T');
  // Three rows: D'Angelo's page 50, Rossi's cancelled page 51 and Rossi's receipt, which is free
  // again. This view is read only, so its rows cannot be ticked.
  ASSERT_EQ(s.elenco()->rowCount(), 3) << "Rossi's receipt is plain again, beside his cancelled page";
  EXPECT_EQ(s.cella(0, 4), "Ricevute semplici");
  EXPECT_FALSE(s.elenco()->index(0, 0).flags() & Qt::ItemIsUserCheckable);
  // The cancelled page keeps its number: the row changes state to A and 51 is not removed from the
  // register.
  EXPECT_EQ(s.colonna("select stato || NumeroLUL from LibroUnico order by NumeroLUL"), "V50,A51");
}

// Printing: the ticked receipts as one PDF of the month in the program
// folder's "Ricevute", opened; pages need the template first.
TEST(FrmLibroUnico, StampaRicevuteEPagine) {
  Schermata s;
  frmLibroUnico& f = *s.f;
  controllo<QPushButton>(f, "cmdStampa")->click();
  EXPECT_EQ(s.c.interazione.voci.last().testo, "Selezionare almeno un documento da stampare!");
  s.spuntaTutto();
  s.c.interazione.risposte = {true};
  controllo<QPushButton>(f, "cmdStampa")->click();
  // The question is still the last entry, so a successful print adds no message of its own; the
  // opened file is what proves it.
  EXPECT_EQ(s.c.interazione.voci.last().testo, "Stampo in formato PDF?");
  ASSERT_EQ(s.c.azioni.eventi.size(), 1);
  EXPECT_TRUE(s.c.azioni.eventi[0].endsWith("/Ricevute/2026-03-COMPENSI.PDF")) << s.c.azioni.eventi[0].toStdString();
  s.c.interazione.risposte = {true};
  // Nothing is ticked again here: the ticks made before printing still hold and select the
  // receipts for the drafts.
  controllo<QPushButton>(f, "cmdDaVidimare")->click();
  scegliDato(controllo<QComboBox>(f, "cStato"), 'C');
  s.spuntaTutto();
  controllo<QPushButton>(f, "cmdStampa")->click();
  EXPECT_TRUE(s.c.interazione.voci.last().testo.startsWith("Prima di procedere con la stampa dei cedolini"));
  EXPECT_EQ(s.colonna("select count(*) from LibroUnico where stampa = 1"), "2");
}

// The screen opens on the type and month of the centre's latest receipt,
// whatever today is; another centre's receipts do not count, and a centre
// without receipts keeps the current month.
TEST(FrmLibroUnico, ParteDalleUltimeRicevuteDelCentro) {
  // Contract 1 is moved to type 1 and given the April receipt, so the latest receipt of NORD
  // differs from the others in both type and month. The November one is later still but belongs to
  // another centre; were it counted, the screen would open on month 11.
  test::DatiLUL d;
  d.profilo(50);
  d.esegui("update contratti set IDtipoContratto = 1 where id = 1");
  d.ricevuta(2, 3, QDate(2026, 3, 31), 100);
  d.ricevuta(1, 4, QDate(2026, 4, 30), 400);
  d.ricevuta(5, 11, QDate(2026, 11, 30), 300);
  {
    frmLibroUnico f(d.contesto());
    EXPECT_EQ(controllo<QComboBox>(f, "cCentri")->currentText(), "NORD");
    EXPECT_EQ(controllo<QComboBox>(f, "cTipiContratto")->currentData().toInt(), 1);
    EXPECT_EQ(controllo<QComboBox>(f, "cAnno")->currentText(), "2026");
    EXPECT_EQ(controllo<QComboBox>(f, "cMesi")->currentData().toInt(), 4);
    f.visualizzaDocumenti();
    EXPECT_EQ(f.logica().righe().size(), 1) << "D'Angelo's April receipt is listed at once";
  }
  // With every receipt flagged as deleted the screen has nothing to start from, and a new form
  // falls back to type 2 and to December, the month of the test clock.
  d.esegui("update ricevute set deleted = 1");
  frmLibroUnico f(d.contesto());
  EXPECT_EQ(controllo<QComboBox>(f, "cTipiContratto")->currentData().toInt(), 2);
  EXPECT_EQ(controllo<QComboBox>(f, "cMesi")->currentData().toInt(), 12);
}
