/*
 * Shows the login dialog and leaves the decision to login_. The constructor fills the user list
 * and connects the buttons; cmdOK_Click accepts the dialog on success, and otherwise moves the
 * focus to the control named by the result. When that is the password, attendi may also disable
 * the button until attesa_ fires.
 */
#include "frm_login.h"

#include <QTimer>

#include "campi_form.h"
#include "centra_form.h"
#include "sessione.h"
#include "traccia.h"
#include "ui_frm_login.h"
#include "vista_elenco.h"

namespace brivanto {

frmLogin::frmLogin(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmLogin>()), login_(contesto), attesa_(new QTimer(this)) {
  ui_->setupUi(this);
  c_.traccia.scriviDebug(QStringLiteral("Richiesta login di accesso"));
  preparaCampi(this, u'C');
  mostraElenco(ui_->cUtenti, login_.utenti());
  // Sorting moves the rows, so the selected id is noted before it and selected again after.
  const int scelto = idSelezionato(ui_->cUtenti);
  ui_->cUtenti->model()->sort(0);
  if (scelto >= 0) selezionaElemento(ui_->cUtenti, scelto);
  ui_->cmdOK->setDefault(true);
  attesa_->setSingleShot(true);
  connect(attesa_, &QTimer::timeout, this, [this] { ui_->cmdOK->setEnabled(true); });
  connect(ui_->cUtenti, &QComboBox::activated, this, [this] { ui_->txtPassword->setFocus(); });
  connect(ui_->cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
  connect(ui_->cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
  centraForm(*this);
  ui_->txtPassword->setFocus();
}

frmLogin::~frmLogin() = default;

void frmLogin::cmdOK_Click() {
  const EsitoAzione<> esito = login_.accedi(ui_->cUtenti->currentText(), ui_->txtPassword->text());
  if (esito) {
    accept();
    return;
  }
  // The result names a control by its object name, so renaming txtPassword in the form alone needs
  // no change here.
  if (esito.focus() == ui_->txtPassword->objectName()) {
    ui_->txtPassword->setFocus();
    selezionaTesto(ui_->txtPassword);
    attendi();
  } else {
    metteFuoco(this, esito.focus());
  }
}

// After repeated wrong passwords "Accedi" rests until the next try is allowed.
void frmLogin::attendi() {
  if (const int secondi = login_.secondiDiAttesa(); secondi > 0) {
    ui_->cmdOK->setEnabled(false);
    // The timer counts in milliseconds: a wait of 30 seconds starts it with 30000.
    attesa_->start(secondi * 1000);
  }
}

void frmLogin::cmdCancel_Click() {
  // Reset before closing, so a cancelled login leaves no user id in the session.
  c_.sessione.idUtenteCorrente = 0;
  reject();
}

}  // namespace brivanto
