// The "Email" tab of the options: the outgoing-mail profiles, tested and
// saved by the tab's own buttons.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "attesa_form.h"
#include "filtro_tasti.h"
#include "frm_opzioni.h"
#include "ui_frm_opzioni.h"
#include "vista_elenco.h"

namespace brivanto {

// The starting state is set before the signals are connected. ckAuthSMTP_Click(false) is called by
// hand because a box that is already unticked sends no toggled, and its fields would stay enabled.
void frmOpzioni::preparaEmail() {
  installaFiltroTasti(ui_->tSMTP, u'C');
  installaFiltroTasti(ui_->cNomeProfiloSMTP->lineEdit(), u'C');
  installaFiltroTasti(ui_->tSmtpPort, u'I');
  ui_->tSmtpPort->setText(QStringLiteral("25"));
  riempiProfili();
  ckAuthSMTP_Click(false);
  ui_->cmdEliminaProfilo->setEnabled(false);
  // activated is sent only for a choice made by the user, so refilling the combo or setting its
  // index from code never loads a profile.
  connect(ui_->cNomeProfiloSMTP, &QComboBox::activated, this, &frmOpzioni::cNomeProfiloSMTP_Click);
  connect(ui_->cNomeProfiloSMTP, &QComboBox::editTextChanged, this, &frmOpzioni::profiloModificato);
  for (QLineEdit* campo : {ui_->tSMTP, ui_->tSmtpPort, ui_->tMittente, ui_->tUtente, ui_->tPassword})
    connect(campo, &QLineEdit::textChanged, this, &frmOpzioni::profiloModificato);
  connect(ui_->ckAuthSMTP, &QCheckBox::toggled, this, &frmOpzioni::ckAuthSMTP_Click);
  connect(ui_->ckSMTPssl, &QCheckBox::toggled, this, &frmOpzioni::profiloModificato);
  connect(ui_->cmdAnnullaProfilo, &QPushButton::clicked, this, &frmOpzioni::cmdAnnullaProfilo_Click);
  connect(ui_->cmdTestIMAP, &QPushButton::clicked, this, &frmOpzioni::cmdTestIMAP_Click);
  connect(ui_->cmdSalvaProfilo, &QPushButton::clicked, this, &frmOpzioni::cmdSalvaProfilo_Click);
  connect(ui_->cmdEliminaProfilo, &QPushButton::clicked, this, &frmOpzioni::cmdEliminaProfilo_Click);
}

// The live profiles and "<<nuovo profilo>>", none chosen, the name given
// in the combo's text.
void frmOpzioni::riempiProfili(const QString& daMostrare) {
  QComboBox* combo = ui_->cNomeProfiloSMTP;
  mostraElenco(combo, profili_.elenco());
  // The index must be cleared before the text is set, because changing it to -1 also empties the
  // edit field.
  combo->setCurrentIndex(-1);
  combo->setEditText(daMostrare);
}

// The single place edits arrive at. Methods that load or clear the fields also call it directly,
// since setting a text equal to the present one sends no signal.
void frmOpzioni::profiloModificato() {
  profili_.modificato();
  ui_->cmdTestIMAP->setEnabled(true);
}

// SSL goes with authentication only.
void frmOpzioni::ckAuthSMTP_Click(bool attiva) {
  // The list type is spelled out because the controls are of different classes and no common
  // pointer type could be deduced.
  for (QWidget* w :
       std::initializer_list<QWidget*>{ui_->tUtente, ui_->tPassword, ui_->lUtente, ui_->lPassword, ui_->ckSMTPssl})
    w->setEnabled(attiva);
  // Without authentication no user, password or SSL tick is left behind in the disabled controls
  // for profilo() to pick up.
  if (!attiva) {
    ui_->tUtente->clear();
    ui_->tPassword->clear();
    ui_->ckSMTPssl->setChecked(false);
  }
  profiloModificato();
}

void frmOpzioni::cNomeProfiloSMTP_Click(int indice) {
  const int id = datoVoce(ui_->cNomeProfiloSMTP, indice);
  // An entry without a positive id, or a profile that can't be read, clears the tab for a new
  // profile instead.
  const auto letto = id > 0 ? leggiProfiloSmtp(c_.db, id) : std::nullopt;
  if (!letto) {
    cmdAnnullaProfilo_Click();
    ui_->cNomeProfiloSMTP->setFocus();
    return;
  }
  mostraProfilo(*letto);
  // From here profilo() carries this id. Retyping the name does not reset it, so saving then
  // concerns the chosen profile, as the button's new text says.
  idProfilo_ = id;
  ui_->cmdSalvaProfilo->setText(QStringLiteral("Modifica"));
  ui_->cmdEliminaProfilo->setEnabled(true);
}

void frmOpzioni::mostraProfilo(const ProfiloSmtp& p) {
  ui_->tSMTP->setText(p.server);
  ui_->tSmtpPort->setText(p.porta);
  ui_->tMittente->setText(p.mittente);
  // Must come before user, password and SSL: unticking runs ckAuthSMTP_Click(), which would clear
  // values already set.
  ui_->ckAuthSMTP->setChecked(p.autenticazione);
  ui_->tUtente->setText(p.utente);
  ui_->tPassword->setText(p.password);
  ui_->ckSMTPssl->setChecked(p.ssl);
  profiloModificato();
}

ProfiloSmtp frmOpzioni::profilo() const {
  // The values follow the field order of ProfiloSmtp. Several neighbours are plain texts, so a
  // swap would compile unnoticed.
  return {idProfilo_,
          ui_->cNomeProfiloSMTP->currentText(),
          ui_->tSMTP->text(),
          ui_->tSmtpPort->text(),
          ui_->tMittente->text(),
          ui_->ckAuthSMTP->isChecked(),
          ui_->tUtente->text(),
          ui_->tPassword->text(),
          ui_->ckSMTPssl->isChecked()};
}

CampiEmail frmOpzioni::campiEmail() const {
  return {ui_->tSMTP->text(), ui_->tMittente->text(), ui_->ckAuthSMTP->isChecked(), ui_->tUtente->text(),
          ui_->tPassword->text()};
}

// The port keeps its text.
void frmOpzioni::cmdAnnullaProfilo_Click() {
  // With 0 the next save is for a new profile, whatever was loaded before.
  idProfilo_ = 0;
  ui_->cNomeProfiloSMTP->setCurrentIndex(-1);
  ui_->cNomeProfiloSMTP->clearEditText();
  ui_->cmdSalvaProfilo->setText(QStringLiteral("Salva profilo"));
  ui_->cmdEliminaProfilo->setEnabled(false);
  for (QLineEdit* campo : {ui_->tSMTP, ui_->tMittente, ui_->tUtente, ui_->tPassword}) campo->clear();
  // If the box was ticked, this also disables the authentication fields and unticks SSL through
  // ckAuthSMTP_Click().
  ui_->ckAuthSMTP->setChecked(false);
  profiloModificato();
}

void frmOpzioni::cmdTestIMAP_Click() {
  // The fields are tested as they stand, saved or not; on failure the focus goes to the field
  // profili_ names.
  if (!profili_.prova(profilo(), [this](bool attesa) { attesaForm(*this, attesa); }))
    fuocoSu(profili_.campoDaCorreggere);
}

void frmOpzioni::cmdSalvaProfilo_Click() {
  const std::optional<qint64> id = profili_.salva(profilo());
  if (!id) {
    fuocoSu(profili_.campoDaCorreggere);
    return;
  }
  // The tab is cleared and the list read again before the saved profile is looked up by id. Only
  // its name is put back, as text: no entry is selected and idProfilo_ stays 0, so changing it
  // again takes a new choice from the list.
  cmdAnnullaProfilo_Click();
  riempiProfili();
  QComboBox* combo = ui_->cNomeProfiloSMTP;
  for (int i = 0; i < combo->count(); ++i)
    if (datoVoce(combo, i) == *id) combo->setEditText(testoVoce(combo, i));
}

void frmOpzioni::cmdEliminaProfilo_Click() {
  // When nothing was deleted, the profile stays loaded and can still be edited.
  if (!profili_.elimina(idProfilo_)) return;
  cmdAnnullaProfilo_Click();
  riempiProfili();
}

}  // namespace brivanto
