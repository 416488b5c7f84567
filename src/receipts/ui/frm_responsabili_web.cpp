/*
 * Ties two tree lists and their filters to logica_, which holds the assigned and the free rows.
 * Each action on a row or filter calls logica_ and then mostraListe, which rebuilds both models
 * and the button states from it, so the models are display copies and edits to them would be lost
 * at the next redraw. Rows are passed to logica_ by the id kept in their first cell, not by
 * position. The flag caricando_ mutes the combo and check box handlers while the code itself
 * refills the combos.
 */
#include "frm_responsabili_web.h"

#include <QScopedValueRollback>
#include <QStandardItemModel>

#include "campi_form.h"
#include "elenchi_web.h"
#include "ui_frm_responsabili_web.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// The labels are matched to RigaResponsabile::celle by position alone, so a change of order here
// needs the same change where those cells are built.
const QStringList colonne = {QStringLiteral("Nominativo"),  QStringLiteral("Centro Sportivo"),
                             QStringLiteral("Qualifica"),   QStringLiteral("Settore"),
                             QStringLiteral("Centro di costo"), QStringLiteral("Scadenza")};

QStandardItemModel* nuovoModello(QObject* genitore) {
  auto* m = new QStandardItemModel(genitore);
  m->setHorizontalHeaderLabels(colonne);
  return m;
}

}  // namespace

// The signals are connected before carica() fills the combos, which is why their handlers go
// through the caricando_ test. Both models have this widget as parent and are deleted with it.
frmResponsabiliWEB::frmResponsabiliWEB(const Contesto& contesto, QWidget* genitore)
    : QWidget(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmResponsabiliWEB>()),
      logica_(contesto),
      assegnate_(nuovoModello(this)),
      libere_(nuovoModello(this)) {
  ui_->setupUi(this);
  ui_->listCollOK->setModel(assegnate_);
  ui_->listCollFree->setModel(libere_);
  // A click on a column sorts by its text; on the column already sorting,
  // the other way.
  for (QTreeView* lista : {ui_->listCollOK, ui_->listCollFree}) {
    // Turning sorting on sorts at once by the current indicator. With -1 set first, no column is
    // sorting, and the rows keep the order logica_ gives until a heading is clicked.
    lista->header()->setSortIndicator(-1, Qt::AscendingOrder);
    lista->setSortingEnabled(true);
  }
  // Wraps a handler so that it does nothing while caricando_ is set; the test is made when the
  // signal arrives, not when it is connected.
  const auto clic = [this](auto* controllo, auto segnale, void (frmResponsabiliWEB::*gestore)()) {
    connect(controllo, segnale, this, [this, gestore] {
      if (!caricando_) (this->*gestore)();
    });
  };
  clic(ui_->cCollaboratori2, &QComboBox::currentIndexChanged, &frmResponsabiliWEB::cCollaboratori2_Click);
  // The check box shares the combo's handler because that handler reads both: changing either one
  // chooses the manager again with the current pair of values.
  clic(ui_->ckAttivi, &QCheckBox::clicked, &frmResponsabiliWEB::cCollaboratori2_Click);
  clic(ui_->ckResp, &QCheckBox::clicked, &frmResponsabiliWEB::ckResp_Click);
  clic(ui_->ckAttivi2, &QCheckBox::clicked, &frmResponsabiliWEB::listCollaboratoriFREE);
  for (QComboBox* filtro : {ui_->cCentri2, ui_->cSedi2, ui_->cDiscipline2, ui_->cQualifiche2, ui_->cCdC2})
    clic(filtro, &QComboBox::currentIndexChanged, &frmResponsabiliWEB::listCollaboratoriFREE);
  connect(ui_->listCollFree, &QAbstractItemView::doubleClicked, this, &frmResponsabiliWEB::listCollFree_DblClick);
  connect(ui_->listCollOK, &QAbstractItemView::doubleClicked, this, &frmResponsabiliWEB::listCollOK_DblClick);
  connect(ui_->cmdSelTuttiCollFree, &QPushButton::clicked, this, &frmResponsabiliWEB::cmdSelTuttiCollFree_Click);
  connect(ui_->cmdSelTuttiCollOK, &QPushButton::clicked, this, &frmResponsabiliWEB::cmdSelTuttiCollOK_Click);
  connect(ui_->cmdResponsabili, &QPushButton::clicked, this, &frmResponsabiliWEB::cmdResponsabili_Click);
  carica();
}

frmResponsabiliWEB::~frmResponsabiliWEB() = default;

// The managers, the filters of the free list (the first centre chosen), and
// the rows without a manager.
void frmResponsabiliWEB::carica() {
  {
    // Filling a combo can change its current index and so raise its signal. The flag goes back to
    // its former value at the end of this block, and the free list is then read once, with all the
    // filters in place.
    const QScopedValueRollback<bool> caricando(caricando_, true);
    mostraElenco(ui_->cCollaboratori2, elencoResponsabiliWEB(c_.db, true));
    mostraElenco(ui_->cCentri2, elencoCentriWEB(c_, opzioneTutti));
    if (ui_->cCentri2->count() > 0) ui_->cCentri2->setCurrentIndex(0);
    mostraElenco(ui_->cSedi2, elencoSediWEB(c_, QStringLiteral("2")));
    mostraElenco(ui_->cDiscipline2, elencoDisciplineWEB(c_.db));
    mostraElenco(ui_->cQualifiche2, elencoQualificheWEB(c_.db));
    mostraElenco(ui_->cCdC2, elencoCdcWEB(c_.db));
  }
  listCollaboratoriFREE();
}

FiltriSenzaResponsabile frmResponsabiliWEB::filtri() const {
  // Positional initialisation: the order must be that of the fields of FiltriSenzaResponsabile.
  // Several neighbours are plain ids, so two swapped ones would still compile.
  return {idSelezionato(ui_->cCentri2),     idSelezionato(ui_->cSedi2), idSelezionato(ui_->cDiscipline2),
          idSelezionato(ui_->cQualifiche2), idSelezionato(ui_->cCdC2),  ui_->ckAttivi2->isChecked()};
}

void frmResponsabiliWEB::cCollaboratori2_Click() {
  logica_.scegliResponsabile(idSelezionato(ui_->cCollaboratori2), ui_->cCollaboratori2->currentText(),
                             ui_->ckAttivi->isChecked(), filtri());
  mostraListe();
}

// The manager chosen stays chosen when the new list holds him; otherwise
// none is, and the lists follow.
void frmResponsabiliWEB::ckResp_Click() {
  // Read before the refill, which replaces the entries and the selection with them.
  const int scelto = idSelezionato(ui_->cCollaboratori2);
  {
    const QScopedValueRollback<bool> caricando(caricando_, true);
    mostraElenco(ui_->cCollaboratori2, elencoResponsabiliWEB(c_.db, ui_->ckResp->isChecked()));
    selezionaElemento(ui_->cCollaboratori2, scelto);
  }
  // The refill was muted, so a lost selection has to be passed on by hand. If 12 was chosen and
  // the new list holds 12, the lists stay as they are; if not, the id now differs from 12 and they
  // are read again.
  if (idSelezionato(ui_->cCollaboratori2) != scelto) cCollaboratori2_Click();
}

void frmResponsabiliWEB::listCollaboratoriFREE() {
  logica_.listCollaboratoriFREE(filtri());
  mostraListe();
}

qint64 frmResponsabiliWEB::idRiga(const QModelIndex& indice) {
  // A double click may land on any column, but the id is stored on the first cell alone. The row
  // number would not do, since sorting moves the model's rows away from the order in logica_.
  return indice.siblingAtColumn(0).data(Qt::UserRole).toLongLong();
}

void frmResponsabiliWEB::listCollFree_DblClick(const QModelIndex& indice) {
  if (!indice.isValid()) return;
  // The id is taken from the index before mostraListe removes the rows, after which the index no
  // longer points at anything.
  metteFuoco(this, logica_.assegna(idRiga(indice)).focus());
  mostraListe();
}

void frmResponsabiliWEB::listCollOK_DblClick(const QModelIndex& indice) {
  if (!indice.isValid()) return;
  logica_.togli(idRiga(indice));
  mostraListe();
}

void frmResponsabiliWEB::cmdSelTuttiCollFree_Click() {
  metteFuoco(this, logica_.assegnaTutti().focus());
  mostraListe();
}

void frmResponsabiliWEB::cmdSelTuttiCollOK_Click() {
  logica_.togliTutte();
  mostraListe();
}

void frmResponsabiliWEB::cmdResponsabili_Click() {
  const EsitoResponsabili esito = logica_.salva();
  mostraListe();
  // Emitted after the redraw, so that a receiver finds this tab already showing the state after
  // the save; a save that did not happen emits nothing.
  if (esito.salvato) emit responsabiliSalvati(esito.apriAutorizzazioni);
}

void frmResponsabiliWEB::mostraListe() {
  mostraRighe(assegnate_, ui_->listCollOK, logica_.assegnate());
  mostraRighe(libere_, ui_->listCollFree, logica_.libere());
  ui_->infoTotCollOK->setText(logica_.totale());
  ui_->cmdResponsabili->setEnabled(logica_.salvaPossibile());
  ui_->cmdSelTuttiCollFree->setEnabled(logica_.aggiungiTuttiPossibile());
  ui_->cmdSelTuttiCollOK->setEnabled(logica_.eliminaTuttePossibile());
}

// The rows in the order the view sorts them; an ended contract in red.
void frmResponsabiliWEB::mostraRighe(QStandardItemModel* modello, QTreeView* vista, const QList<RigaResponsabile>& righe) {
  // removeRows keeps the column headings, which clear() would drop as well.
  modello->removeRows(0, modello->rowCount());
  for (const RigaResponsabile& r : righe) {
    QList<QStandardItem*> celle;
    for (const QString& t : r.celle) {
      auto* cella = new QStandardItem(t);
      if (r.scaduta) cella->setForeground(QColor(255, 0, 0));
      celle << cella;
    }
    // idRiga reads the id back from here. It needs at least one cell in each row.
    celle[0]->setData(r.idQualContr, Qt::UserRole);
    modello->appendRow(celle);
  }
  const QHeaderView* testata = vista->header();
  // Appended rows are not sorted by themselves, so the order the user chose is applied again after
  // each rebuild. A section of -1 means no heading was clicked, and the order of logica_ stands.
  if (testata->sortIndicatorSection() >= 0) modello->sort(testata->sortIndicatorSection(), testata->sortIndicatorOrder());
  for (int i = 0; i < modello->columnCount(); ++i) vista->resizeColumnToContents(i);
}

}  // namespace brivanto
