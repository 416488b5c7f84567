#include "frm_new_utente.h"

#include "centra_form.h"
#include "filtro_tasti.h"
#include "ui_frm_new_utente.h"

namespace brivanto {

frmNewUtente::frmNewUtente(const Contesto&, Utenti& utenti, QWidget* genitore)
    : QDialog(genitore), ui_(std::make_unique<Ui::frmNewUtente>()), utenti_(utenti) {
  ui_->setupUi(this);
  // Names keep apostrophes as backticks, as every name does; passwords are
  // taken as typed.
  installaFiltroTasti(ui_->tUtente, u'C');
  ui_->cmdAggiungi->setDefault(true);
  connect(ui_->cmdAggiungi, &QPushButton::clicked, this, &frmNewUtente::cmdAggiungi_Click);
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  centraForm(*this);
}

frmNewUtente::~frmNewUtente() = default;

void frmNewUtente::cmdAggiungi_Click() {
  const QString nome = ui_->tUtente->text().trimmed();
  if (!utenti_.aggiungi(nome, ui_->tPWD1->text(), ui_->tPWD2->text())) return;
  nome_ = nome;
  accept();
}

}  // namespace brivanto
