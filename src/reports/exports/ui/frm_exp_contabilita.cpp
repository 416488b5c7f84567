/*
 * Links the window's fields to an ExpContabilita object, which loads and saves the codes. Choosing
 * an entry in the list loads its codes into the fields, and the button sends the fields back to be
 * saved.
 */
#include "frm_exp_contabilita.h"

#include "campi_form.h"
#include "centra_form.h"
#include "ui_frm_exp_contabilita.h"
#include "vista_elenco.h"

namespace brivanto {

frmExpContabilita::frmExpContabilita(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmExpContabilita>()), codici_(contesto) {
  ui_->setupUi(this);
  preparaCampi(this, u'C');
  // Filled before its handler is connected: nothing reacts to the filling.
  mostraElenco(ui_->cCentri, codici_.centri());
  // With nothing selected, picking the first entry also counts as a change and runs the handler.
  ui_->cCentri->setCurrentIndex(-1);
  connect(ui_->cCentri, &QComboBox::currentIndexChanged, this, &frmExpContabilita::cCentri_Click);
  connect(ui_->Command1, &QPushButton::clicked, this, &frmExpContabilita::Command1_Click);
  centraForm(*this);
}

frmExpContabilita::~frmExpContabilita() = default;

void frmExpContabilita::mostra(const CodiciG2& k) {
  ui_->tG2_causale->setText(k.causale);
  ui_->tG2_codiceConto->setText(k.conto);
  ui_->tG2_cdc->setText(k.cdc);
  ui_->tG2_IVA->setText(k.iva);
  ui_->tG2_pagamento->setText(k.pagamento);
}

void frmExpContabilita::cCentri_Click() {
  // A negative index means no entry is selected, so there is no id to look up.
  if (ui_->cCentri->currentIndex() < 0) return;
  const std::optional<CodiciG2> codici = codici_.scegliCentro(idSelezionato(ui_->cCentri));
  // Empty codes clear what the previous centre left in the fields.
  mostra(codici.value_or(CodiciG2{}));
  if (codici) ui_->tG2_causale->setFocus();
}

void frmExpContabilita::Command1_Click() {
  // The values are matched to the members of CodiciG2 by position, and as they are all strings a
  // swapped pair would still compile.
  codici_.salva({ui_->tG2_causale->text(), ui_->tG2_codiceConto->text(), ui_->tG2_cdc->text(), ui_->tG2_IVA->text(),
                 ui_->tG2_pagamento->text()});
}

}  // namespace brivanto
