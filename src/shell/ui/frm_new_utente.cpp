/*
 * Adds a user from a name and a password typed twice. The click on cmdAggiungi hands the trimmed
 * name and both password texts to logica_; success stores the name and accepts the dialog. A
 * failure leaves it open with the focus moved by the field name in the result, and nome() stays
 * empty.
 */
#include "frm_new_utente.h"

#include "campi_form.h"
#include "centra_form.h"
#include "filtro_tasti.h"
#include "ui_frm_new_utente.h"

namespace brivanto {

frmNewUtente::frmNewUtente(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore), ui_(std::make_unique<Ui::frmNewUtente>()), logica_(contesto) {
  ui_->setupUi(this);
  // Names keep apostrophes as backticks, as every name does; passwords are
  // taken as typed.
  installaFiltroTasti(ui_->tUtente, u'C');
  ui_->cmdAggiungi->setDefault(true);
  connect(ui_->cmdAggiungi, &QPushButton::clicked, this, &frmNewUtente::cmdAggiungi_Click);
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  centraForm(*this);
}

// Defined here because the header only forward-declares Ui::frmNewUtente, and unique_ptr needs the
// complete type to delete it.
frmNewUtente::~frmNewUtente() = default;

void frmNewUtente::cmdAggiungi_Click() {
  const QString nome = ui_->tUtente->text().trimmed();
  const EsitoAzione<qint64> esito = logica_.aggiungi(nome, ui_->tPWD1->text(), ui_->tPWD2->text());
  if (!esito) {
    metteFuoco(this, esito.focus());
    return;
  }
  // Set before accept(), so whoever reacts to the dialog's end already finds the name, without
  // outer blanks.
  nome_ = nome;
  accept();
}

}  // namespace brivanto
