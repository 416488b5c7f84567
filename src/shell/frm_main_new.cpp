#include "frm_main_new.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "centra_form.h"

namespace brivanto {

frmMainNEW::frmMainNEW(Contesto contesto, QWidget* parent)
    : QMainWindow(parent), avvio_(std::make_unique<Avvio>(contesto, stato_, *this)) {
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
  cmdUscita_ = new QPushButton(QStringLiteral("Uscita"), centro);
  cmdUscita_->setObjectName(QStringLiteral("cmdUscita"));
  connect(cmdUscita_, &QPushButton::clicked, this, &QWidget::close);
  layout->addWidget(frameAllineamento_);
  layout->addStretch();
  layout->addWidget(cmdUscita_, 0, Qt::AlignRight);
  setCentralWidget(centro);
  resize(1024, 700);
  setEnabled(false);
}

frmMainNEW::~frmMainNEW() { cursoreAttesa(false); }

bool frmMainNEW::avvia() {
  avviata_ = avvio_->avvia();
  return avviata_;
}

void frmMainNEW::abilita(bool abilitata) { setEnabled(abilitata); }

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

void frmMainNEW::mostraAvanzamento(const QString& testo) {
  infoAllinea_->setText(testo);
  frameAllineamento_->show();
}

void frmMainNEW::nascondiAvanzamento() { frameAllineamento_->hide(); }

void frmMainNEW::cedi() { QApplication::processEvents(); }

void frmMainNEW::closeEvent(QCloseEvent* evento) {
  if (avviata_) avvio_->chiudi();
  avviata_ = false;
  evento->accept();
}

}  // namespace brivanto
