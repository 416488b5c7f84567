/*
 * Builds the main window's widgets in code and puts simple operations on them behind the
 * FinestraPrincipale interface, so that avvio_, which is handed the window at construction, can
 * work without knowing the widgets. The window is created disabled and hidden; avvia() must then
 * be called, and its result, kept in avviata_, decides what later events do. While avviata_ is
 * true, an activation registers the PC again and a close runs the shut-down.
 */
#include "frm_main_new.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ambiente_dati.h"
#include "centra_form.h"
#include "check_user_online.h"
#include "impostazioni.h"
#include "log_operazioni.h"
#include "traccia.h"

namespace brivanto {

frmMainNEW::frmMainNEW(Contesto contesto, QWidget* parent)
    : QMainWindow(parent), c_(contesto), avvio_(std::make_unique<Avvio>(contesto, stato_, *this)) {
  setObjectName(QStringLiteral("frmMainNEW"));
  setWindowIcon(iconaProgramma());
  setWindowTitle(titoloFinestraPrincipale);
  auto* centro = new QWidget(this);
  auto* layout = new QVBoxLayout(centro);
  frameAllineamento_ = new QFrame(centro);
  frameAllineamento_->setObjectName(QStringLiteral("frameAllineamento"));
  frameAllineamento_->setFrameShape(QFrame::Box);
  auto* layoutFrame = new QVBoxLayout(frameAllineamento_);
  infoAllinea_ = new QLabel(frameAllineamento_);
  infoAllinea_->setObjectName(QStringLiteral("infoAllinea"));
  layoutFrame->addWidget(infoAllinea_);
  frameAllineamento_->hide();
  lUserOnline_ = new QLabel(centro);
  lUserOnline_->setObjectName(QStringLiteral("lUserOnline"));
  command5_ = new QPushButton(QStringLiteral("Ricevute"), centro);
  command5_->setObjectName(QStringLiteral("Command5"));
  cmdUscita_ = new QPushButton(QStringLiteral("Uscita"), centro);
  cmdUscita_->setObjectName(QStringLiteral("cmdUscita"));
  connect(cmdUscita_, &QPushButton::clicked, this, &frmMainNEW::cmdUscita_Click);
  auto* piede = new QHBoxLayout;
  piede->addWidget(lUserOnline_);
  piede->addStretch();
  piede->addWidget(command5_);
  piede->addWidget(cmdUscita_);
  layout->addWidget(frameAllineamento_);
  layout->addStretch();
  layout->addLayout(piede);
  setCentralWidget(centro);
  resize(1024, 700);
  // The window takes no input until abilita(true) is called, so a half-finished start-up cannot be
  // clicked on.
  setEnabled(false);
}

// Gives back a wait cursor still set, since the override belongs to the whole application and
// would outlive the window.
frmMainNEW::~frmMainNEW() { cursoreAttesa(false); }

// avviata_ is set only after the start-up has returned, so activations that happen during it are
// ignored by changeEvent. After a false result, closeEvent runs no shut-down.
bool frmMainNEW::avvia() {
  avviata_ = avvio_->avvia();
  return avviata_;
}

void frmMainNEW::abilita(bool abilitata) { setEnabled(abilitata); }

// Qt keeps override cursors on a stack, so each set needs exactly one restore. The early return
// ensures this: the calls true, true, false push once and pop once.
void frmMainNEW::cursoreAttesa(bool attesa) {
  if (attesa == attesa_) return;
  attesa_ = attesa;
  if (attesa)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void frmMainNEW::centra() { centraForm(*this); }

void frmMainNEW::creaIconaNotifica() { iconaNotifica_.creaIconaNotifica(windowIcon()); }

void frmMainNEW::rimuoviIconaNotifica() { iconaNotifica_.rimuoviIconaNotifica(); }

void frmMainNEW::mostra() { show(); }

void frmMainNEW::massimizza() { showMaximized(); }

// The text is set before the frame appears, so that an old message is not seen. Painting waits for
// the event loop; a busy caller needs cedi() for it to show.
void frmMainNEW::mostraAvanzamento(const QString& testo) {
  infoAllinea_->setText(testo);
  frameAllineamento_->show();
}

void frmMainNEW::nascondiAvanzamento() { frameAllineamento_->hide(); }

// Handles the pending events, so other slots and changeEvent can run before this returns.
void frmMainNEW::cedi() { QApplication::processEvents(); }

void frmMainNEW::mostraUtentiOnline(const QString& testo, const QString& descrizione) {
  lUserOnline_->setText(testo);
  lUserOnline_->setToolTip(descrizione);
}

// False also while the whole window is disabled, whatever abilitaRicevute last asked for, because
// Qt counts a disabled parent.
bool frmMainNEW::ricevuteAbilitate() const { return command5_->isEnabled(); }

void frmMainNEW::abilitaRicevute(bool abilitate) { command5_->setEnabled(abilitate); }

// Whenever the window becomes active again, above all after a modal form
// closes, this PC is registered again; not before the start-up has ended nor
// after the shut-down.
void frmMainNEW::changeEvent(QEvent* evento) {
  QMainWindow::changeEvent(evento);
  if (evento->type() != QEvent::ActivationChange || !isActiveWindow() || !avviata_) return;
  c_.traccia.scriviDebug(QStringLiteral("Form_Activate"));
  CheckUserOnline(c_, stato_, *this);
}

// Writes the log entry before close(), which starts the shut-down. Closing from the title bar goes
// straight to closeEvent and does not pass here.
void frmMainNEW::cmdUscita_Click() {
  if (c_.impostazioni.loginRichiesto) {
    QString descrizione = QStringLiteral("Chiusura del programma");
    LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(10, descrizione, QStringLiteral("N"));
  }
  close();
}

void frmMainNEW::closeEvent(QCloseEvent* evento) {
  if (avviata_) avvio_->chiudi();
  // Cleared so that a second close does not run chiudi() again and later activations register
  // nothing.
  avviata_ = false;
  evento->accept();
}

}  // namespace brivanto
