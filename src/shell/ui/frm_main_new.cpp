#include "frm_main_new.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "ambiente_dati.h"
#include "centra_form.h"
#include "check_user_online.h"
#include "chiusura_form.h"
#include "frm_help.h"
#include "frm_login.h"
#include "frm_privacy.h"
#include "frm_tip.h"
#include "icone_banda.h"
#include "impostazioni.h"
#include "interazione.h"
#include "log_operazioni.h"
#include "modello_contratti.h"
#include "sessione.h"
#include "tip.h"
#include "traccia.h"
#include "ui_frm_main_new.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

constexpr int righeMisurate = 200;

// The list's view: rows picked whole, dates and amounts sorted by value,
// the two columns that only serve the sort hidden.
QSortFilterProxyModel* preparaVista(QTableView* vista, ModelloContratti* modello) {
  auto* ordine = new QSortFilterProxyModel(vista);
  ordine->setSourceModel(modello);
  ordine->setSortRole(ModelloContratti::ruoloOrdine);
  ordine->setSortCaseSensitivity(Qt::CaseInsensitive);
  vista->setModel(ordine);
  vista->verticalHeader()->hide();
  vista->verticalHeader()->setDefaultSectionSize(vista->fontMetrics().height() + 4);
  vista->horizontalHeader()->setSectionsClickable(true);
  vista->horizontalHeader()->setHighlightSections(false);
  vista->horizontalHeader()->setStretchLastSection(true);
  // The columns take the width of their first rows' texts: measuring every
  // cell of thousands of rows took most of the start-up.
  vista->horizontalHeader()->setResizeContentsPrecision(righeMisurate);
  for (int i = 0; i < modello->colonne().size(); ++i) {
    const QString& c = modello->colonne()[i];
    vista->setColumnHidden(i, c == colonnaOrdineInizio || c == colonnaOrdineFine);
  }
  // Each heading whole from the window's first showing, behind the
  // start-up's dialogs too, before the first search fills the list.
  vista->resizeColumnsToContents();
  return ordine;
}

}  // namespace

frmMainNEW::frmMainNEW(Contesto contesto, QWidget* parent)
    : QMainWindow(parent),
      c_(contesto),
      ui_(std::make_unique<Ui::frmMainNEW>()),
      avvio_(std::make_unique<Avvio>(contesto, stato_, *this)),
      manutenzione_(contesto, *this) {
  ui_->setupUi(this);
  preparaBanda(*this);
  setWindowIcon(iconaProgramma());
  setWindowTitle(titoloFinestraPrincipale);
  c_.traccia.scriviDebug(QStringLiteral("Form_Initialize"));
  ui_->labTitolo->clear();
  ui_->labDescr->clear();
  // The hover descriptions have a place of their own, as high as the longest
  // needs at the window's smallest width (three lines): shown or cleared,
  // they never move the list under the pointer.
  ui_->labDescr->setFixedHeight(3 * ui_->labDescr->fontMetrics().lineSpacing());
  modello_ = new ModelloContratti(colonneElenco(), 9, this);
  modelloCompatto_ = new ModelloContratti(colonneElencoCompatto(), 6, this);
  ordine_ = preparaVista(ui_->listContratti, modello_);
  ordineCompatto_ = preparaVista(ui_->listContrattiZIP, modelloCompatto_);
  ui_->listContrattiZIP->hide();
  ui_->cmdEspandi->setProperty("Tag", QStringLiteral("C"));
  ui_->lUserOnline->setProperty("Tag", QStringLiteral("0"));
  // The count shows once this PC is registered, late in the start-up: no
  // "Utenti online:" without a number behind the start-up's dialogs.
  ui_->lUserOnline->hide();
  // The busy overlay, centred over the window's content.
  frameAllineamento_ = new QFrame(centralWidget());
  frameAllineamento_->setObjectName(QStringLiteral("frameAllineamento"));
  frameAllineamento_->setFrameShape(QFrame::Box);
  frameAllineamento_->setStyleSheet(QStringLiteral("background-color: white;"));
  infoAllinea_ = new QLabel(QStringLiteral("Allineamento bancadati in corso, attendere..."), frameAllineamento_);
  infoAllinea_->setObjectName(QStringLiteral("infoAllinea"));
  infoAllinea_->setAlignment(Qt::AlignCenter);
  infoAllinea_->setStyleSheet(QStringLiteral("color: rgb(0,0,128); font-size: 16pt; font-weight: bold;"));
  (new QVBoxLayout(frameAllineamento_))->addWidget(infoAllinea_);
  frameAllineamento_->hide();
  attesaLibera_ = new QTimer(this);
  attesaLibera_->setSingleShot(true);
  attesaLibera_->setInterval(500);
  connect(attesaLibera_, &QTimer::timeout, this, &frmMainNEW::comunicaEsiti);
  controlloOnline_ = new QTimer(this);
  controlloOnline_->setObjectName(QStringLiteral("controlloUtentiOnline"));
  controlloOnline_->setInterval(intervalloUtentiOnline);
  connect(controlloOnline_, &QTimer::timeout, this, [this] {
    if (libera() && !frameAllineamento_->isVisible()) aggiornaUtentiOnline(c_, stato_, *this);
  });
  collegaComandi();
  collegaFiltri();
  resize(minimumSize());
  setEnabled(false);
}

frmMainNEW::~frmMainNEW() {
  staccaForm(this);
  cursoreAttesa(false);
}

bool frmMainNEW::avvia() {
  avviata_ = avvio_->avvia();
  if (avviata_) controlloOnline_->start();
  // An answer of the background work that came during the start-up is told
  // once the window has drawn its list.
  if (avviata_) esitoInSottofondo();
  return avviata_;
}

void frmMainNEW::esitoInSottofondo() { QTimer::singleShot(0, this, &frmMainNEW::comunicaEsiti); }

// Idle: the start-up over and not the shut-down, nothing modal in front,
// no work under way (which keeps the window disabled or the busy pointer).
bool frmMainNEW::libera() const {
  return avviata_ && isEnabled() && QApplication::activeModalWidget() == nullptr &&
         QApplication::overrideCursor() == nullptr;
}

void frmMainNEW::comunicaEsiti() {
  if (!avvio_->daComunicare()) return;
  if (!libera()) {
    attesaLibera_->start();
    return;
  }
  avvio_->comunica();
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

// The window first shows with its command band already laid out for the
// settings read, not with every command and then without some.
void frmMainNEW::mostra() {
  if (!bandaDisposta_) disponiBanda();
  show();
}

// The commands that only some installations show, once, before the window
// is first drawn.
void frmMainNEW::disponiBanda() {
  bandaDisposta_ = true;
  mostraSportRick(c_.impostazioni.opzSportRick != 0);
  mostraZucchettiG2(c_.impostazioni.opzG2Zucchetti != 0);
  ui_->cTIPS->setVisible(QFile::exists(fileSuggerimenti(c_.sessione.cartellaProgramma)));
  ui_->cmdEspandi->setVisible(c_.impostazioni.opzListaCompatta != 0);
}

void frmMainNEW::massimizza() { showMaximized(); }

void frmMainNEW::mostraAvanzamento(const QString& testo) {
  infoAllinea_->setText(testo);
  frameAllineamento_->adjustSize();
  frameAllineamento_->resize(qMax(frameAllineamento_->width(), centralWidget()->width() / 2), 120);
  frameAllineamento_->move((centralWidget()->width() - frameAllineamento_->width()) / 2,
                           (centralWidget()->height() - frameAllineamento_->height()) / 2);
  frameAllineamento_->raise();
  frameAllineamento_->show();
}

void frmMainNEW::nascondiAvanzamento() { frameAllineamento_->hide(); }

void frmMainNEW::cedi() { QApplication::processEvents(); }

void frmMainNEW::mostraUtentiOnline(const QString& testo, const QString& descrizione) {
  ui_->lUserOnline->setText(testo);
  ui_->lUserOnline->setToolTip(descrizione);
  ui_->lUserOnline->setProperty("Tag", QString::number(stato_.utentiOnline));
  ui_->lUserOnline->show();
}

// The button's own state: while the start-up keeps the whole window
// disabled, the button is still enabled or not for when the window is.
bool frmMainNEW::ricevuteAbilitate() const { return ui_->Command5->isEnabledTo(this); }

void frmMainNEW::abilitaRicevute(bool abilitate) { ui_->Command5->setEnabled(abilitate); }

void frmMainNEW::mostraFiltri(const Elenco& centri, const Elenco& centriDiCosto, const Elenco& sedi) {
  const QSignalBlocker b1(ui_->cCentri), b2(ui_->cCdC), b3(ui_->cSedi);
  mostraElenco(ui_->cCentri, centri);
  mostraElenco(ui_->cCdC, centriDiCosto);
  mostraElenco(ui_->cSedi, sedi);
  for (QComboBox* c : {ui_->cCentri, ui_->cCdC, ui_->cSedi}) c->model()->sort(0);
  for (QComboBox* c : {ui_->cCentri, ui_->cCdC, ui_->cSedi}) c->setCurrentIndex(-1);
}

void frmMainNEW::abilitaDocumenti(bool abilitati) {
  for (QWidget* p : {ui_->Command8, ui_->Command4, ui_->Command5, ui_->Command6}) p->setEnabled(abilitati);
}

void frmMainNEW::mostraLegendaSoglia(const QString& testo) { ui_->labFooter_10->setText(testo); }

void frmMainNEW::mostraSportRick(bool visibile) {
  ui_->cmdSportRick->setVisible(visibile);
  ui_->cmdSportRick->setEnabled(visibile);
}

void frmMainNEW::barraAvanzamento(int valore, int massimo) {
  ui_->ProgressBar->setMaximum(massimo);
  ui_->ProgressBar->setValue(valore);
}

void frmMainNEW::versioneDaAggiornare() {
  ui_->infoVersione->setText(QStringLiteral("!!! ") + ui_->infoVersione->text() + QStringLiteral(" !!!"));
  ui_->infoVersione->setToolTip(QStringLiteral("Versione da aggiornare!"));
  ui_->infoVersione->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
}

void frmMainNEW::mostraAllarme(bool visibile) { ui_->cmdALERT->setVisible(visibile); }

void frmMainNEW::mostraZucchettiG2(bool visibile) {
  ui_->cmdG2Zucchetti->setVisible(visibile);
  ui_->cmdG2Zucchetti->setEnabled(visibile);
}

// The window stays disabled until the start-up ends, so the login form is a
// window of its own.
void frmMainNEW::mostraLogin() {
  mostra();
  cedi();
  frmLogin login(c_);
  if (modale(login) == QDialog::Accepted)
    setWindowTitle(windowTitle() + QStringLiteral(" - Utente: ") + c_.sessione.nomeUtente);
}

int frmMainNEW::righeContratti() const { return modello_->rowCount(); }

int frmMainNEW::modale(QDialog& dialogo) {
  if (attesa_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int esito = dialogo.exec();
  if (attesa_) QApplication::restoreOverrideCursor();
  return esito;
}

// The start-up keeps the window disabled: its modal dialogs stand alone so
// they can be used.
void frmMainNEW::mostraSuggerimento() {
  frmTip suggerimento(c_);
  if (suggerimento.carica()) modale(suggerimento);
}

bool frmMainNEW::chiediPrivacy() {
  frmPrivacy privacy(c_);
  return modale(privacy) == QDialog::Accepted;
}

void frmMainNEW::mostraGuida(int passo) {
  if (!guida_) guida_ = new frmHelp(c_.db, c_.impostazioni, this);
  if (guida_->carica(passo, this))
    guida_->show();
  else
    chiudiGuida();
}

void frmMainNEW::chiudiGuida() {
  if (guida_ && guida_->isVisible()) guida_->reject();
}

void frmMainNEW::resizeEvent(QResizeEvent* evento) {
  QMainWindow::resizeEvent(evento);
  if (frameAllineamento_->isVisible()) mostraAvanzamento(infoAllinea_->text());
}

// Whenever the window becomes active again, above all after a modal form
// closes, this PC is registered again; not before the start-up has ended nor
// after the shut-down.
void frmMainNEW::changeEvent(QEvent* evento) {
  QMainWindow::changeEvent(evento);
  if (evento->type() != QEvent::ActivationChange || !isActiveWindow() || !avviata_) return;
  c_.traccia.scriviDebug(QStringLiteral("Form_Activate"));
  ui_->labTitolo->clear();
  ui_->labDescr->clear();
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
