#include "frm_help.h"

#include <QCloseEvent>
#include <QStyle>

#include "centra_form.h"
#include "ui_frm_help.h"

namespace brivanto {

frmHelp::frmHelp(AmbienteDati& db, Impostazioni& impostazioni, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      guida_(db, impostazioni),
      ui_(std::make_unique<Ui::frmHelp>()) {
  ui_->setupUi(this);
  ui_->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64, 64));
  // A fixed border: the size the page needs, no other.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  connect(ui_->Command1, &QPushButton::clicked, this, &frmHelp::Command1_Click);
}

frmHelp::~frmHelp() = default;

bool frmHelp::carica(int passo, QWidget* finestraSpiegata, const QString& nome, const QString& cognome) {
  const auto pagina = guida_.pagina(passo, nome, cognome);
  if (!pagina) return false;
  passo_ = passo;
  ui_->lTitolo->setText(pagina->titolo);
  ui_->lTesto->setText(pagina->testo);
  spiegata_ = finestraSpiegata;
  // Only a window still loading is shown here, and hidden again at the end.
  mostrataDaQui_ = spiegata_ && !spiegata_->isVisible();
  if (mostrataDaQui_) spiegata_->show();
  adjustSize();
  centraForm(*this);
  return true;
}

void frmHelp::Command1_Click() {
  guida_.chiudi(ui_->ckNOHELP->isChecked());
  accept();
}

// Without a close box the help leaves only through its button.
void frmHelp::closeEvent(QCloseEvent* evento) { evento->ignore(); }

void frmHelp::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(evento);
}

// The forms that show the help while they load are then shown by their own
// modal opening: the help hides again the window it made visible as it
// closes. A window already on display stays, and so does the main window:
// the help closes only itself.
void frmHelp::done(int risultato) {
  QDialog::done(risultato);
  if (passo_ >= 3 && passo_ <= 7 && spiegata_ && mostrataDaQui_) spiegata_->hide();
  mostrataDaQui_ = false;
}

}  // namespace brivanto
