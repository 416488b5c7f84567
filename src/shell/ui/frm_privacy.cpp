/*
 * Runs the privacy dialog from its texts to its outcome. The constructor fills in the two
 * declarations and the link and starts with the frames transparent. cmdChiudi_Click then hands
 * both check boxes to accettazione_, and the result decides whether the dialog closes, shows the
 * red frames or just stays open. Clicks on the texts come in through eventFilter and leave the
 * acceptance untouched.
 */
#include "frm_privacy.h"

#include <QCloseEvent>

#include "apri_con_shell.h"
#include "centra_form.h"
#include "chiusura_form.h"
#include "indirizzi.h"
#include "ui_frm_privacy.h"

namespace brivanto {

frmPrivacy::frmPrivacy(Contesto contesto, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      c_(contesto),
      accettazione_(contesto),
      ui_(std::make_unique<Ui::frmPrivacy>()) {
  ui_->setupUi(this);
  ui_->labPrivacy_0->setText(testoDichiarazione1());
  ui_->labPrivacy_1->setText(testoDichiarazione2());
  ui_->Label1->setText(indirizzoPrivacy);
  for (QWidget* w : {ui_->labPrivacy_0, ui_->labPrivacy_1, ui_->Label1}) w->installEventFilter(this);
  mostraRiquadri(false);
  connect(ui_->cmdEsci, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->Command1, &QPushButton::clicked, this, [this] { apriConShell(indirizzoPrivacyPdf, c_.azioni); });
  connect(ui_->cmdChiudi, &QPushButton::clicked, this, &frmPrivacy::cmdChiudi_Click);
  adjustSize();
  centraForm(*this);
}

frmPrivacy::~frmPrivacy() { staccaForm(this); }

void frmPrivacy::cmdChiudi_Click() {
  switch (accettazione_.accetta(ui_->ckPrivacy_0->isChecked(), ui_->ckPrivacy_1->isChecked())) {
    case EsitoAccettazione::accettata:
      accept();
      break;
    case EsitoAccettazione::dichiarazioneMancante:
      mostraRiquadri(true);
      break;
    // The check boxes and frames stay as they are, so the button can be pressed again.
    case EsitoAccettazione::nonSalvata:
      break;
  }
}

// The red frames around the declarations, shown once an acceptance was
// missing.
void frmPrivacy::mostraRiquadri(bool visibili) {
  // The hidden state is a transparent border of the same 2px, so turning it red moves nothing. The
  // #name selector keeps the border off child widgets, which a plain QFrame rule could also match.
  const QString colore = visibili ? QStringLiteral("rgb(255,0,0)") : QStringLiteral("transparent");
  for (QFrame* f : {ui_->quad1, ui_->quad2})
    f->setStyleSheet(QStringLiteral("QFrame#%1 { border: 2px solid %2; }").arg(f->objectName(), colore));
}

// A click on a declaration or on the link opens the maker's privacy page.
bool frmPrivacy::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonRelease) apriConShell(indirizzoPrivacy, c_.azioni);
  return QDialog::eventFilter(oggetto, evento);
}

// Without a close box the dialog leaves only through its buttons.
void frmPrivacy::closeEvent(QCloseEvent* evento) { evento->ignore(); }

}  // namespace brivanto
