/*
 * Drives the INAIL profile dialog against a test database through its named controls: pick an
 * entry in "cProfili", fill in the detail fields, click a button, then check both the message
 * shown and the rows stored. Messages are read from the recorded interaction, where the last entry
 * is the newest, and yes or no questions take their answers from "risposte", which has to be
 * filled before the click that asks. The tests cover creating, editing and deleting a profile,
 * adding an office to an empty catalogue, and names that contain an apostrophe. Each test builds
 * its own data, so none relies on another's rows.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "frm_inail_profili.h"
#include "lul_prova.h"

using namespace brivanto;
using test::controllo;
using test::scegliDato;
using test::scegliTesto;

// Choosing the create entry opens the detail group and locks the profile list, so the choice
// cannot change halfway. The lists are then filled from the region down, since each choice
// supplies the next one: province after region, office after province.
TEST(FrmProfiliINAIL, UnNuovoProfiloDalleSceltePerSede) {
  test::DatiLUL d;
  frmProfiliINAIL f(d.contesto());
  EXPECT_FALSE(controllo<QGroupBox>(f, "fraDettaglio")->isEnabled());
  EXPECT_FALSE(controllo<QRadioButton>(f, "optTipo1")->isEnabled()) << "intermediaries are not created";
  scegliTesto(controllo<QComboBox>(f, "cProfili"), "<< Crea nuovo profilo >>");
  EXPECT_TRUE(controllo<QGroupBox>(f, "fraDettaglio")->isEnabled());
  EXPECT_FALSE(controllo<QComboBox>(f, "cProfili")->isEnabled());
  EXPECT_EQ(controllo<QLineEdit>(f, "tProgAssegnato")->text(), "1");
  EXPECT_EQ(controllo<QComboBox>(f, "cStato")->currentText(), "Attivato");
  // Saved too early on purpose: with no centre chosen the dialog refuses and stays in creation, so
  // the same form can be completed below.
  controllo<QPushButton>(f, "cmdMemorizza")->click();
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Specificare un centro sportivo");
  scegliTesto(controllo<QComboBox>(f, "cCentri"), "NORD");
  controllo<QLineEdit>(f, "tNome")->setText("Nord");
  scegliTesto(controllo<QComboBox>(f, "cRegioni"), "Lombardia");
  ASSERT_TRUE(controllo<QComboBox>(f, "cProvince")->isEnabled());
  // Province entries carry a leading blank in the list, while the row stored holds "Milano"
  // without it.
  scegliTesto(controllo<QComboBox>(f, "cProvince"), " Milano");
  scegliTesto(controllo<QComboBox>(f, "cSedeINAIL"), "Milano Sempione - Cod. unità 12346");
  controllo<QLineEdit>(f, "tNumAut")->setText("AUT-9");
  // Read day first: "2/3/2025" is stored as 2025-03-02, the second of March.
  controllo<QLineEdit>(f, "tDataAut")->setText("2/3/2025");
  controllo<QPushButton>(f, "cmdMemorizza")->click();
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Il profilo INAIL è stato creato!");
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(d.colonna("select nome || '|' || provincia || '|' || IDsedeINAIL || '|' || DataAut || '|' || stato from "
                      "INAILprofili"),
            "Nord|Milano|2|2025-03-02|A");
}

// Two profiles that differ in one thing: "Usato" has a numbered page and "Libero" has none. The
// page makes the first number read only and blocks deletion, yet the state can still be changed.
TEST(FrmProfiliINAIL, ModificaEliminaEPrimoProgressivo) {
  test::DatiLUL d;
  const qint64 usato = d.profilo(10, "Usato");
  d.profilo(1, "Libero");
  // This row alone gives "Usato" its last number, 12, and makes it count as used.
  d.esegui("insert into LibroUnico (idINAILprofilo, stato, NumeroLUL) values (?, 'V', 12)", {usato});
  frmProfiliINAIL f(d.contesto());
  auto* profili = controllo<QComboBox>(f, "cProfili");
  scegliTesto(profili, "Usato");
  EXPECT_EQ(controllo<QLineEdit>(f, "tUltimoProg")->text(), "12");
  EXPECT_TRUE(controllo<QLineEdit>(f, "tProgAssegnato")->isReadOnly()) << "pages are numbered";
  EXPECT_EQ(controllo<QComboBox>(f, "cSedeINAIL")->currentText(), "Milano Porta Nuova - Cod. unità 12345");
  // The yes is ready in case the dialog asks, so a refusal can only come from the documents tied
  // to the profile.
  d.c.interazione.risposte = {true};
  controllo<QPushButton>(f, "cmdElimina")->click();
  EXPECT_EQ(d.c.interazione.voci.last().testo, testoProfiloConDocumenti);
  // An existing profile is opened for editing with this button before its fields are changed and
  // saved.
  controllo<QPushButton>(f, "cmdVisual")->click();
  scegliTesto(controllo<QComboBox>(f, "cStato"), "Disattivato");
  controllo<QPushButton>(f, "cmdMemorizza")->click();
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Modifica effettuata!");
  // Ordered by id, "Usato" comes first: D for the profile just disabled, A for "Libero", which the
  // save must not touch.
  EXPECT_EQ(d.colonna("select stato from INAILprofili order by id"), "D,A");
  EXPECT_EQ(profili->findText("<< Crea nuovo profilo >>"), -1);
  scegliTesto(profili, "Libero");
  EXPECT_FALSE(controllo<QLineEdit>(f, "tProgAssegnato")->isReadOnly());
  EXPECT_EQ(controllo<QLineEdit>(f, "tUltimoProg")->text(), "");
  d.c.interazione.risposte = {false};
  controllo<QPushButton>(f, "cmdElimina")->click();
  EXPECT_EQ(d.colonna("select deleted from INAILprofili order by id"), "0,0") << "asked first, answered no";
  d.c.interazione.risposte = {true};
  controllo<QPushButton>(f, "cmdElimina")->click();
  // Deletion only flags the row: it remains in the table with deleted = 1, and the list stops
  // offering it.
  EXPECT_EQ(d.colonna("select deleted from INAILprofili order by id"), "0,1");
  EXPECT_EQ(profili->findText("Libero"), -1);
}

// On a new installation the catalogue of offices is empty: the secretary
// adds her office in the province chosen and saves the profile with it.
TEST(FrmProfiliINAIL, UnaSedeNonInElencoSiAggiungeESiSceglie) {
  // The office catalogue must be emptied before the dialog is built, so that the province chosen
  // below offers no office at all.
  test::DatiLUL d;
  d.esegui("delete from INAILsedi");
  frmProfiliINAIL f(d.contesto());
  scegliTesto(controllo<QComboBox>(f, "cProfili"), "<< Crea nuovo profilo >>");
  auto* aggiungi = controllo<QPushButton>(f, "cmdAggiungiSede");
  EXPECT_FALSE(aggiungi->isEnabled()) << "no province chosen yet";
  scegliTesto(controllo<QComboBox>(f, "cCentri"), "NORD");
  controllo<QLineEdit>(f, "tNome")->setText("Nord");
  scegliTesto(controllo<QComboBox>(f, "cRegioni"), "Sardegna");
  scegliTesto(controllo<QComboBox>(f, "cProvince"), " Cagliari");
  EXPECT_EQ(controllo<QComboBox>(f, "cSedeINAIL")->count(), 0);
  ASSERT_TRUE(aggiungi->isEnabled());
  controllo<QLineEdit>(f, "tNomeSede")->setText("Cagliari");
  // A name without its unit code is refused before anything is written, hence the count of 0 that
  // follows.
  aggiungi->click();
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Indicare il codice unità della sede INAIL");
  EXPECT_EQ(d.colonna("select count(*) from INAILsedi"), "0");
  controllo<QLineEdit>(f, "tCodiceUnita")->setText("31100");
  aggiungi->click();
  // The new office is selected at once and the code field cleared, so the profile can be saved
  // without picking the office again.
  EXPECT_EQ(controllo<QComboBox>(f, "cSedeINAIL")->currentText(), "Cagliari - Cod. unità 31100");
  EXPECT_TRUE(controllo<QLineEdit>(f, "tCodiceUnita")->text().isEmpty());
  controllo<QLineEdit>(f, "tNumAut")->setText("AUT-9");
  controllo<QLineEdit>(f, "tDataAut")->setText("2/3/2025");
  controllo<QPushButton>(f, "cmdMemorizza")->click();
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Il profilo INAIL è stato creato!");
  // The join goes through the stored office id, so it proves that the profile points at the office
  // just added and not merely that both rows exist.
  EXPECT_EQ(d.colonna("select p.regione || '|' || p.provincia || '|' || s.nome || '|' || s.codiceUnita from "
                      "INAILprofili p inner join INAILsedi s on s.id = p.IDsedeINAIL"),
            "Sardegna|Cagliari|Cagliari|31100");
  // The next time the office is offered.
  frmProfiliINAIL g(d.contesto());
  // A second dialog on the same data has to read the office back from the database, as it shares
  // no controls with the first.
  scegliTesto(controllo<QComboBox>(g, "cProfili"), "<< Crea nuovo profilo >>");
  scegliTesto(controllo<QComboBox>(g, "cRegioni"), "Sardegna");
  scegliTesto(controllo<QComboBox>(g, "cProvince"), " Cagliari");
  EXPECT_EQ(controllo<QComboBox>(g, "cSedeINAIL")->count(), 1);
}

// The regions, provinces and offices read as typed, "Valle d'Aosta", and
// are stored as the catalogues keep them, "Valle d`Aosta": a profile made
// from them is found and shown again, and saved again unchanged.
TEST(FrmProfiliINAIL, LApostrofoSiVedeEIlProfiloSiRilegge) {
  // Follows one apostrophe through the whole round: typed and shown as ' in the controls, kept as
  // ` in the tables, and turned back when a new dialog reads the profile.
  test::DatiLUL d;
  d.esegui("delete from INAILsedi");
  frmProfiliINAIL f(d.contesto());
  scegliTesto(controllo<QComboBox>(f, "cProfili"), "<< Crea nuovo profilo >>");
  // The stored spelling must not reach the list, or the entry with the typed apostrophe chosen
  // below would not be found.
  EXPECT_EQ(controllo<QComboBox>(f, "cRegioni")->findText("Valle d`Aosta"), -1);
  scegliTesto(controllo<QComboBox>(f, "cCentri"), "NORD");
  controllo<QLineEdit>(f, "tNome")->setText("Nord d'Aosta");
  scegliTesto(controllo<QComboBox>(f, "cRegioni"), "Valle d'Aosta");
  scegliTesto(controllo<QComboBox>(f, "cProvince"), " Valle d'Aosta");
  controllo<QLineEdit>(f, "tNomeSede")->setText("Sede dell'Aosta");
  controllo<QLineEdit>(f, "tCodiceUnita")->setText("11100");
  controllo<QPushButton>(f, "cmdAggiungiSede")->click();
  EXPECT_EQ(controllo<QComboBox>(f, "cSedeINAIL")->currentText(), "Sede dell'Aosta - Cod. unità 11100");
  controllo<QLineEdit>(f, "tNumAut")->setText("AUT-9");
  controllo<QLineEdit>(f, "tDataAut")->setText("2/3/2025");
  controllo<QPushButton>(f, "cmdMemorizza")->click();
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Il profilo INAIL è stato creato!");
  // Kept as one query because it runs twice, after the creation and after the second save, against
  // the same expected text.
  const QString salvato = QStringLiteral(
      "select p.nome || '|' || p.regione || '|' || p.provincia || '|' || s.regione || '|' || s.provincia || '|' || "
      "s.nome from INAILprofili p inner join INAILsedi s on s.id = p.IDsedeINAIL where p.tipo = 'S'");
  const QString atteso = "Nord d`Aosta|Valle d`Aosta|Valle d`Aosta|Valle d`Aosta|Valle d`Aosta|Sede dell`Aosta";
  EXPECT_EQ(d.colonna(salvato), atteso);

  // Built afresh so that region, province and office have to be matched from their stored
  // spelling. A comparison that skipped the conversion would leave these lists on the wrong entry.
  frmProfiliINAIL g(d.contesto());
  scegliTesto(controllo<QComboBox>(g, "cProfili"), "Nord d'Aosta");
  EXPECT_EQ(controllo<QComboBox>(g, "cRegioni")->currentText(), "Valle d'Aosta");
  EXPECT_EQ(controllo<QComboBox>(g, "cProvince")->currentText(), " Valle d'Aosta");
  EXPECT_EQ(controllo<QComboBox>(g, "cSedeINAIL")->currentText(), "Sede dell'Aosta - Cod. unità 11100");
  controllo<QPushButton>(g, "cmdVisual")->click();
  controllo<QLineEdit>(g, "tUltimoProg")->setText("0");  // no page numbered yet
  controllo<QPushButton>(g, "cmdMemorizza")->click();
  EXPECT_EQ(d.c.interazione.voci.last().testo, "Modifica effettuata!");
  // Saving again without touching the names must give the same text: the conversion may neither be
  // lost nor applied twice.
  EXPECT_EQ(d.colonna(salvato), atteso);
}
