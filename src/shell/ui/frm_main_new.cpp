#include "frm_main_new.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ambiente_dati.h"
#include "centra_form.h"
#include "check_user_online.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "traccia.h"
#include "vista_elenco.h"

#include <utility>

namespace brivanto {

frmMainNEW::frmMainNEW(Contesto contesto, QWidget* parent)
    : QMainWindow(parent), c_(contesto), avvio_(std::make_unique<Avvio>(contesto, stato_, *this)) {
  setObjectName(QStringLiteral("frmMainNEW"));
  setWindowIcon(iconaProgramma());
  setWindowTitle(titoloFinestraPrincipale);
  c_.traccia.scriviDebug(QStringLiteral("Form_Initialize"));
  auto* centro = new QWidget(this);
  setCentralWidget(centro);
  auto* layout = new QVBoxLayout(centro);
  frameAllineamento_ = new QFrame(centro);
  frameAllineamento_->setObjectName(QStringLiteral("frameAllineamento"));
  frameAllineamento_->setFrameShape(QFrame::Box);
  auto* layoutFrame = new QVBoxLayout(frameAllineamento_);
  infoAllinea_ = new QLabel(frameAllineamento_);
  infoAllinea_->setObjectName(QStringLiteral("infoAllinea"));
  layoutFrame->addWidget(infoAllinea_);
  frameAllineamento_->hide();
  auto etichetta = [centro](const QString& nome) {
    auto* l = new QLabel(centro);
    l->setObjectName(nome);
    return l;
  };
  lUserOnline_ = etichetta(QStringLiteral("lUserOnline"));
  labTitolo_ = etichetta(QStringLiteral("labTitolo"));
  labDescr_ = etichetta(QStringLiteral("labDescr"));
  labFooterSoglia_ = etichetta(QStringLiteral("labFooter_10"));
  cCentri_ = filtro(QStringLiteral("cCentri"));
  cCdC_ = filtro(QStringLiteral("cCdC"));
  cSedi_ = filtro(QStringLiteral("cSedi"));
  command8_ = pulsante(QStringLiteral("Command8"), QStringLiteral("Modelli"));
  command4_ = pulsante(QStringLiteral("Command4"), QStringLiteral("Reports"));
  command5_ = pulsante(QStringLiteral("Command5"), QStringLiteral("Ricevute"));
  command6_ = pulsante(QStringLiteral("Command6"), QStringLiteral("C. U."));
  cmdUscita_ = pulsante(QStringLiteral("cmdUscita"), QStringLiteral("Uscita"));
  connect(cmdUscita_, &QPushButton::clicked, this, &frmMainNEW::cmdUscita_Click);
  auto* filtri = new QHBoxLayout;
  for (QComboBox* c : {cCentri_, cCdC_, cSedi_}) filtri->addWidget(c);
  filtri->addStretch();
  auto* comandi = new QHBoxLayout;
  for (QPushButton* p : {command8_, command4_, command5_, command6_}) comandi->addWidget(p);
  comandi->addStretch();
  auto* piede = new QHBoxLayout;
  piede->addWidget(lUserOnline_);
  piede->addWidget(labFooterSoglia_);
  piede->addStretch();
  piede->addWidget(cmdUscita_);
  layout->addLayout(filtri);
  layout->addLayout(comandi);
  layout->addWidget(frameAllineamento_);
  layout->addWidget(labTitolo_);
  layout->addWidget(labDescr_);
  layout->addStretch();
  layout->addLayout(piede);
  resize(1024, 700);
  setEnabled(false);
}

frmMainNEW::~frmMainNEW() { cursoreAttesa(false); }

QPushButton* frmMainNEW::pulsante(const QString& nome, const QString& testo) {
  auto* p = new QPushButton(testo, centralWidget());
  p->setObjectName(nome);
  return p;
}

QComboBox* frmMainNEW::filtro(const QString& nome) {
  auto* c = new QComboBox(centralWidget());
  c->setObjectName(nome);
  c->setMinimumContentsLength(12);
  return c;
}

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

void frmMainNEW::mostraUtentiOnline(const QString& testo, const QString& descrizione) {
  lUserOnline_->setText(testo);
  lUserOnline_->setToolTip(descrizione);
}

bool frmMainNEW::ricevuteAbilitate() const { return command5_->isEnabled(); }

void frmMainNEW::abilitaRicevute(bool abilitate) { command5_->setEnabled(abilitate); }

void frmMainNEW::mostraFiltri(const Elenco& centri, const Elenco& centriDiCosto, const Elenco& sedi) {
  mostraElenco(cCentri_, centri);
  mostraElenco(cCdC_, centriDiCosto);
  mostraElenco(cSedi_, sedi);
}

void frmMainNEW::abilitaDocumenti(bool abilitati) {
  for (QPushButton* p : {command8_, command4_, command5_, command6_}) p->setEnabled(abilitati);
}

void frmMainNEW::mostraLegendaSoglia(const QString& testo) { labFooterSoglia_->setText(testo); }

// Whenever the window becomes active again, above all after a modal form
// closes, this PC is registered again; not before the start-up has ended nor
// after the shut-down.
void frmMainNEW::changeEvent(QEvent* evento) {
  QMainWindow::changeEvent(evento);
  if (evento->type() != QEvent::ActivationChange || !isActiveWindow() || !avviata_) return;
  c_.traccia.scriviDebug(QStringLiteral("Form_Activate"));
  CheckUserOnline(c_, stato_, *this);
}

void frmMainNEW::cmdUscita_Click() {
  if (c_.impostazioni.loginRichiesto) {
    QString descrizione = QStringLiteral("Chiusura del programma");
    LogOperazioni(c_.db, c_.sessione, c_.orologio, c_.traccia).scriviLog(10, descrizione, QStringLiteral("N"));
  }
  close();
}

void frmMainNEW::closeEvent(QCloseEvent* evento) {
  // Cleared first: a message shown by a closing step must not let the
  // activation handler register this PC again.
  const bool avviata = std::exchange(avviata_, false);
  if (avviata) avvio_->chiudi();
  evento->accept();
}

void frmMainNEW::chiudiPerSegnale() {
  c_.traccia.scriviDebug(QStringLiteral("Chiusura richiesta dal sistema"));
  avviata_ = false;
  c_.db.annullaTutto();
  if (c_.db.aperta() && !c_.db.danneggiato()) avvio_->chiudi();
  c_.azioni.terminaSubito(0);
}

}  // namespace brivanto
