/*
 * Drives the web authorisations window: the filters feed a check or a save run by logica_, and the
 * tree is redrawn from logica_ after each step. Both runs stay on the window's thread and call
 * avanza, which processes pending events, so clicks can arrive while a run is still on the stack.
 * The button states, the caption of cmdVerifica and the disegnando_ flag keep those nested calls
 * in order.
 */
#include "frm_autorizzazioni_web.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include "elenchi_web.h"
#include "modello_albero_web.h"
#include "sessione.h"
#include "ui_frm_autorizzazioni_web.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// Also serves as state: cmdVerifica_Click compares the button's caption with it to tell a stop
// from a start.
const QString didascaliaStop = QStringLiteral("Stop!");

}  // namespace

frmAutorizzazioniWEB::frmAutorizzazioniWEB(const Contesto& contesto, QWidget* genitore)
    : QWidget(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmAutorizzazioniWEB>()),
      logica_(contesto),
      albero_(new ModelloAlberoWEB(true, this)) {
  ui_->setupUi(this);
  ui_->listUtenti->setModel(albero_);
  connect(ui_->cmdVerifica, &QPushButton::clicked, this, &frmAutorizzazioniWEB::cmdVerifica_Click);
  // itemChanged fires for changes made by code as well as by the user, hence the guard in
  // listUtenti_NodeCheck.
  connect(albero_, &QStandardItemModel::itemChanged, this, &frmAutorizzazioniWEB::listUtenti_NodeCheck);
  connect(ui_->Command2, &QPushButton::clicked, this, [this] { spuntaTutti(true); });
  connect(ui_->Command4, &QPushButton::clicked, this, [this] { spuntaTutti(false); });
  connect(ui_->cmdModuloWeb, &QPushButton::clicked, this, &frmAutorizzazioniWEB::cmdModuloWeb_Click);
  carica();
}

frmAutorizzazioniWEB::~frmAutorizzazioniWEB() = default;

void frmAutorizzazioniWEB::carica() {
  mostraElenco(ui_->cCentri, elencoCentriWEB(c_, QString()));
  if (ui_->cCentri->count() > 0) ui_->cCentri->setCurrentIndex(0);
  mostraElenco(ui_->cSedi3, elencoSediWEB(c_, QStringLiteral("2")));
  mostraElenco(ui_->cDiscipline, elencoDisciplineWEB(c_.db));
  mostraElenco(ui_->cQualifiche, elencoQualificheWEB(c_.db));
  mostraElenco(ui_->cResponsabili, elencoResponsabiliWEB(c_.db, true));
  mostraElenco(ui_->cCollaboratoriA, elencoCollaboratoriWEB(c_.db));
  mostraElenco(ui_->cCdc, elencoCdcWEB(c_.db));
  mostraElenco(ui_->cAutorizzati, AutorizzazioniWEB::elencoAutorizzati());
}

void frmAutorizzazioniWEB::responsabiliCambiati() {
  mostraElenco(ui_->cResponsabili, elencoResponsabiliWEB(c_.db, true));
  logica_.svuota();
  mostraAlbero();
}

void frmAutorizzazioniWEB::disabilitaSalva() {
  logica_.disabilitaSalva();
  ui_->cmdModuloWeb->setEnabled(false);
}

// The values are positional, so their order must match the fields of FiltriAutorizzazioni.
FiltriAutorizzazioni frmAutorizzazioniWEB::filtri() const {
  return {idSelezionato(ui_->cCentri),     idSelezionato(ui_->cSedi3),       idSelezionato(ui_->cDiscipline),
          idSelezionato(ui_->cQualifiche), idSelezionato(ui_->cResponsabili), idSelezionato(ui_->cCollaboratoriA),
          idSelezionato(ui_->cCdc),        idSelezionato(ui_->cAutorizzati), ui_->ckAttivi3->isChecked()};
}

// A row done: the new nodes, the progress, and the window's events, among
// them a press of "Stop!".
void frmAutorizzazioniWEB::avanza(int fatti, int totale) {
  // A maximum of 0 would make Qt show a busy indicator, so an empty run gets the range 0 to 1.
  ui_->ProgressBar->setRange(0, qMax(totale, 1));
  ui_->ProgressBar->setValue(fatti);
  mostraAlbero();
  QCoreApplication::processEvents();
}

// While the flag is set, item changes caused by the redraw are not taken for the user's ticks. The
// rollback restores the earlier value on leaving.
void frmAutorizzazioniWEB::mostraAlbero() {
  const QScopedValueRollback<bool> disegnando(disegnando_, true);
  albero_->mostra(logica_.albero(), ui_->listUtenti);
}

// Leaves cmdVerifica alone, since during a check it must stay clickable as the stop button.
void frmAutorizzazioniWEB::usabile(bool si) {
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->frameFiltri, ui_->Command2, ui_->Command4})
    w->setEnabled(si);
  ui_->cmdModuloWeb->setEnabled(si && logica_.salvaPossibile());
}

void frmAutorizzazioniWEB::cmdVerifica_Click() {
  // This click arrives from inside the first call, through avanza. It only asks for the stop; the
  // outer call then returns from verifica and restores the caption and the controls.
  if (ui_->cmdVerifica->text() == didascaliaStop) {
    logica_.chiediStop();
    return;
  }
  ui_->cmdVerifica->setText(didascaliaStop);
  usabile(false);
  logica_.verifica(filtri(), ui_->cCentri->currentText(), [this](int fatti, int totale) { avanza(fatti, totale); });
  ui_->cmdVerifica->setText(QStringLiteral("Verifica"));
  usabile(true);
  mostraPrimo();
}

void frmAutorizzazioniWEB::listUtenti_NodeCheck(QStandardItem* voce) {
  // Ticks made while a run is going are not passed to logica_ either.
  if (disegnando_ || logica_.occupata()) return;
  logica_.spunta(ModelloAlberoWEB::chiave(voce), voce->checkState() == Qt::Checked);
  mostraAlbero();
  ui_->cmdModuloWeb->setEnabled(true);
}

void frmAutorizzazioniWEB::spuntaTutti(bool spuntato) {
  logica_.spuntaTutti(spuntato);
  mostraAlbero();
  ui_->cmdModuloWeb->setEnabled(true);
}

void frmAutorizzazioniWEB::cmdModuloWeb_Click() {
  const QScopedValueRollback<bool> salvando(salvando_, true);
  usabile(false);
  // Disabled here because avanza processes events during the save too, and a click would start a
  // check inside it.
  ui_->cmdVerifica->setEnabled(false);
  logica_.salva(filtri(), [this](int fatti, int totale) { avanza(fatti, totale); });
  ui_->cmdVerifica->setEnabled(true);
  usabile(true);
  mostraPrimo();
}

void frmAutorizzazioniWEB::mostraPrimo() {
  if (albero_->rowCount() > 0) ui_->listUtenti->scrollTo(albero_->index(0, 0));
}

}  // namespace brivanto
