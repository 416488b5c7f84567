#include "frm_invio_doc_email.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>

#include "campi_form.h"
#include "centra_form.h"
#include "frm_testo_email.h"
#include "ui_frm_invio_doc_email.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

constexpr int millisecondiPausa = 3000;

}  // namespace

frmInvioDocEmail::frmInvioDocEmail(const Contesto& contesto, const InvioPreparato& invio, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmInvioDocEmail>()),
      logica_(contesto, invio.tipo, invio.periodo, invio.documenti, invio.cartellaCU) {
  ui_->setupUi(this);
  ui_->lTitolo->setText(logica_.titolo());
  const bool cu = invio.tipo == u'U';
  ui_->cmdCDOinvio->setVisible(!cu);
  ui_->cmdCU->setVisible(cu);
  ui_->infoInvio->hide();
  mostraElenco(ui_->cNomeProfiloSMTP, logica_.profili());
  logica_.avanzamento = [this](int fatti, int totale, const QString& etichetta) {
    ui_->infoBAR->setMaximum(qMax(totale, 1));
    ui_->infoBAR->setValue(fatti);
    ui_->infoInvio->setText(etichetta);
    QCoreApplication::processEvents();
  };
  logica_.pausa = [] {
    QEventLoop attesa;
    QTimer::singleShot(millisecondiPausa, &attesa, &QEventLoop::quit);
    attesa.exec();
  };
  connect(ui_->cmdCDOinvio, &QPushButton::clicked, this, &frmInvioDocEmail::invia);
  connect(ui_->cmdCU, &QPushButton::clicked, this, &frmInvioDocEmail::invia);
  connect(ui_->cmdTestoEmail, &QPushButton::clicked, this,
          [this] { frmTestoEmail(c_, logica_.tipo(), this).exec(); });
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &frmInvioDocEmail::reject);
  centraForm(*this);
}

frmInvioDocEmail::~frmInvioDocEmail() = default;

void frmInvioDocEmail::invia() {
  if (logica_.inCorso()) return;
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->cmdCDOinvio, ui_->cmdCU, ui_->cmdTestoEmail, ui_->cNomeProfiloSMTP})
    w->setEnabled(false);
  ui_->infoInvio->show();
  const EsitoAzione<> finito = logica_.invia(idSelezionato(ui_->cNomeProfiloSMTP));
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->cmdCDOinvio, ui_->cmdCU, ui_->cmdTestoEmail, ui_->cNomeProfiloSMTP})
    w->setEnabled(true);
  ui_->infoInvio->hide();
  if (finito) {
    accept();
    return;
  }
  metteFuoco(this, finito.focus());
}

// During a run, "Annulla", Esc and the close box ask the run to stop after
// the current message; the run then closes the window.
void frmInvioDocEmail::reject() {
  if (logica_.inCorso()) {
    logica_.richiediStop();
    return;
  }
  QDialog::reject();
}

void frmInvioDocEmail::closeEvent(QCloseEvent* evento) {
  if (logica_.inCorso()) {
    logica_.richiediStop();
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
}

}  // namespace brivanto
