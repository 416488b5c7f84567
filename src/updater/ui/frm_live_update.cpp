#include "frm_live_update.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QStyle>
#include <QTimer>

#include "ui_frm_live_update.h"

namespace brivanto {

namespace {

QString colore(StatoPasso stato) {
  switch (stato) {
    case StatoPasso::inCorso: return QStringLiteral("color: rgb(255, 128, 0);");
    case StatoPasso::fatto: return QStringLiteral("color: rgb(0, 128, 0);");
    case StatoPasso::nonIniziato: break;
  }
  return QStringLiteral("color: rgb(0, 0, 128);");
}

}  // namespace

FrmMAIN::FrmMAIN(ImpiantoLiveUpdate impianto, PortiLiveUpdate porti, QWidget* genitore)
    : QWidget(genitore, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::FrmMAIN>()),
      logica_(std::move(impianto), std::move(porti), *this) {
  ui_->setupUi(this);
  ui_->Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(128, 128).scaled(
      128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  connect(ui_->CmdAGGIORNA, &QPushButton::clicked, this, [this] {
    ui_->CmdAGGIORNA->setEnabled(false);
    inCorso_ = true;
    codiceUscita_ = logica_.CmdAGGIORNA_Click();
    inCorso_ = false;
    ui_->CmdAGGIORNA->setEnabled(true);
  });
  move(53, 53);  // 800 twips from the screen's top left corner
}

FrmMAIN::~FrmMAIN() = default;

int FrmMAIN::esegui() {
  show();
  pausa(1);
  ui_->CmdAGGIORNA->click();
  close();
  return codiceUscita_;
}

QLabel* FrmMAIN::etichetta(PassoLiveUpdate passo) const {
  switch (passo) {
    case PassoLiveUpdate::server: return ui_->labServer;
    case PassoLiveUpdate::informazioni: return ui_->LblINF;
    case PassoLiveUpdate::download: return ui_->LblDLD;
    case PassoLiveUpdate::aggiornamento: break;
  }
  return ui_->LblUPD;
}

// Painted at once: the steps around it block.
void FrmMAIN::mostraPasso(PassoLiveUpdate passo, const EtichettaPasso& e) {
  QLabel* l = etichetta(passo);
  l->setText(e.testo);
  l->setStyleSheet(colore(e.stato));
  QCoreApplication::processEvents();
}

void FrmMAIN::mostraAvanzamento(int valore) {
  ui_->ProgressBar1->setValue(valore);
  ui_->ProgressBar1->repaint();
}

void FrmMAIN::mostraContatore(const QString& testo) {
  ui_->infoRecord->setText(testo);
  ui_->infoRecord->setVisible(!testo.isEmpty());
}

void FrmMAIN::mostraDidascalia(const QString& testo) { setWindowTitle(testo); }

void FrmMAIN::cursoreAttesa(bool attesa) {
  if (attesa)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

// On the monotonic clock of the timers: the change of day does not matter.
void FrmMAIN::pausa(int secondi) {
  QEventLoop attesa;
  QTimer::singleShot(secondi * 1000, &attesa, &QEventLoop::quit);
  attesa.exec(QEventLoop::ExcludeUserInputEvents);
}

void FrmMAIN::segnaleAcustico() { QApplication::beep(); }

void FrmMAIN::cedi() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// Under a run the window does not close: while the run still downloads,
// the user may stop it, and the run then ends and closes the window. Once
// it is over, closing it empties the staging folder.
void FrmMAIN::closeEvent(QCloseEvent* evento) {
  if (inCorso_) {
    logica_.chiediInterruzione();
    evento->ignore();
    return;
  }
  logica_.eliminaTEMP();
  evento->accept();
}

}  // namespace brivanto
