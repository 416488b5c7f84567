/*
 * Shows tips one at a time from the list held in suggerimenti_. The constructor loads none, so
 * carica must succeed before the dialog has a tip to show; after that cmdNextTip_Click picks
 * another and redraws it.
 */
#include "frm_tip.h"

#include "centra_form.h"
#include "impostazioni.h"
#include "sessione.h"
#include "ui_frm_tip.h"

namespace brivanto {

frmTip::frmTip(Contesto contesto, QWidget* parent)
    : QDialog(parent), c_(contesto), ui_(std::make_unique<Ui::frmTip>()) {
  ui_->setupUi(this);
  ui_->chkLoadTipsAtStartup->setChecked(c_.impostazioni.opzTips != 0);
  // clicked comes from the user's action and not from setChecked, so showing the stored choice
  // never saves it again.
  connect(ui_->chkLoadTipsAtStartup, &QCheckBox::clicked, this,
          [this](bool mostra) { salvaMostraSuggerimenti(c_.db, c_.impostazioni, mostra); });
  connect(ui_->cmdNextTip, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
  connect(ui_->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

frmTip::~frmTip() = default;

bool frmTip::carica() {
  // On failure it returns before anything is drawn or centred, leaving the caller to decide what
  // to do with the dialog.
  if (!suggerimenti_.caricaSuggerimenti(fileSuggerimenti(c_.sessione.cartellaProgramma))) return false;
  mostraSuggerimento();
  centraForm(*this);
  return true;
}

void frmTip::cmdNextTip_Click() {
  suggerimenti_.scegliSuggerimento();
  mostraSuggerimento();
}

// A tip without a title shows the form's own heading.
void frmTip::mostraSuggerimento() {
  const Suggerimenti::Suggerimento s = suggerimenti_.suggerimentoCorrente();
  ui_->labTitolo->setText(s.titolo.isEmpty() ? QStringLiteral("Non tutti sanno che...") : s.titolo);
  ui_->lblTipText->setText(s.testo);
}

}  // namespace brivanto
