/*
 * Dialog for the travel costs of a receipt, working on the RimborsiViaggio object it is given by
 * reference. The constructor loads that object's stored row into the fields; from then on, leaving
 * a field or changing tTotRicevute runs calcolaSpese, which hands the typed texts to the namespace
 * function of the same name and shows the two totals. Saving works the figures out once more,
 * gathers the fields of group '1' and closes the dialog when the object has taken them.
 */
#include "frm_rimborsi_viaggio.h"

#include "campi_form.h"
#include "campi_tag.h"
#include "centra_form.h"
#include "chiusura_form.h"
#include "filtro_tasti.h"
#include "funzioni_testo.h"
#include "interazione.h"
#include "sessione.h"
#include "ui_frm_rimborsi_viaggio.h"

namespace brivanto {

frmRimborsiAuto::frmRimborsiAuto(const Contesto& contesto, RimborsiViaggio& rimborso, QWidget* genitore)
    : QDialog(genitore), c_(contesto), rimborso_(rimborso), ui_(std::make_unique<Ui::frmRimborsiAuto>()) {
  ui_->setupUi(this);
  for (QLineEdit* e : {ui_->tKM, ui_->tACI, ui_->tPedaggi, ui_->tBiglietti, ui_->tVittoAlloggio, ui_->tAltro})
    installaFiltroTasti(e, u'S');
  for (QLineEdit* e : {ui_->tGG, ui_->tTotRicevute}) installaFiltroTasti(e, u'I');
  preparaCampi(this, u'C');
  collega();
  // A stored sheet is shown with its figures worked out again; a template
  // only with what it stored.
  if (const auto riga = rimborso_.datiIniziali(c_.sessione.idDipCorrente)) {
    caricaCampi(*riga, this, u'1');
    if (rimborso_.idRimborsoCorrente > 0) calcolaSpese();
  }
  centraForm(*this);
}

frmRimborsiAuto::~frmRimborsiAuto() { staccaForm(this); }

void frmRimborsiAuto::collega() {
  // editingFinished comes on leaving a field or pressing Enter, so a figure is not rewritten while
  // it is being typed.
  for (QLineEdit* e : {ui_->tKM, ui_->tACI, ui_->tGG, ui_->tPedaggi, ui_->tBiglietti, ui_->tVittoAlloggio, ui_->tAltro})
    connect(e, &QLineEdit::editingFinished, this, &frmRimborsiAuto::calcolaSpese);
  connect(ui_->tTotRicevute, &QLineEdit::textChanged, this, &frmRimborsiAuto::calcolaSpese);
  connect(ui_->ckAltro, &QCheckBox::toggled, this, &frmRimborsiAuto::ckAltro_Click);
  connect(ui_->Command2, &QPushButton::clicked, this, &frmRimborsiAuto::Command2_Click);
  connect(ui_->cmdCancella, &QPushButton::clicked, this, [this] {
    if (rimborso_.cancella()) accept();
  });
  connect(ui_->Command1, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRimborsiAuto::calcolaSpese() {
  SpeseViaggio s{ui_->tKM->text(),      ui_->tACI->text(),           ui_->tGG->text(), ui_->tPedaggi->text(),
                 ui_->tBiglietti->text(), ui_->tVittoAlloggio->text(), ui_->tAltro->text()};
  const TotaleSpese totale = brivanto::calcolaSpese(s);
  const std::pair<QLineEdit*, const QString*> campi[] = {
      {ui_->tKM, &s.km},           {ui_->tACI, &s.aci},       {ui_->tGG, &s.giorni}, {ui_->tPedaggi, &s.pedaggi},
      {ui_->tBiglietti, &s.biglietti}, {ui_->tVittoAlloggio, &s.vittoAlloggio}, {ui_->tAltro, &s.altro}};
  // The call above may have rewritten the texts in s. A field is set just where its text differs,
  // as setText moves the cursor to the end and drops the undo history.
  for (const auto& [campo, testo] : campi)
    if (campo->text() != *testo) campo->setText(*testo);
  ui_->totKM->setText(formatEuro(totale.chilometri));
  ui_->tTotale->setText(formatEuro(totale.totale));
}

// The free item is typed afresh; unticked it keeps its figures, which
// still count.
void frmRimborsiAuto::ckAltro_Click(bool altro) {
  for (QLineEdit* e : {ui_->tTestoAltro, ui_->tAltro}) {
    e->setEnabled(altro);
    if (altro) e->clear();
  }
}

void frmRimborsiAuto::Command2_Click() {
  calcolaSpese();
  const auto campi = campiGruppo(this, u'1', c_.interazione);
  // When the fields cannot be gathered or the save is refused, the dialog stays open with what was
  // typed.
  if (campi && rimborso_.salva(*campi)) accept();
}

}  // namespace brivanto
