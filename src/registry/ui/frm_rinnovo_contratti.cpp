/*
 * Lists the contracts that match a set of filters, lets the user tick some and hands the ticked
 * ones to RinnovoContratti for renewal. A change of filter reads the list again through
 * visContrattiZIP, which also clears the ticks. spuntati_ mirrors the number of ticked rows and
 * decides whether cmdRinnova is enabled, so code that changes check marks has to go through
 * seleziona or let itemChanged reach spunta. A click on a header either reads the list again or
 * sorts the rows in place.
 */
#include "frm_rinnovo_contratti.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "abilitazione_web.h"
#include "centra_form.h"
#include "colore_stato.h"
#include "elenchi.h"
#include "impostazioni.h"
#include "interazione.h"
#include "orologio.h"
#include "riempitori.h"
#include "sessione.h"
#include "ui_frm_rinnovo_contratti.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// Column order of listContrattiZIP and of the cells in RigaRinnovo::celle. Loops run over ranges
// of it: collaboratore to fine are the visible columns, the last two are hidden.
enum Colonna { collaboratore, centro, tipo, inizio, fine, oINIZIO, oFINE };

void ordina(QComboBox* combo) { combo->model()->sort(0); }

}  // namespace

frmRinnovoContratti::frmRinnovoContratti(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmRinnovoContratti>()),
      web_(contesto.http, contesto.interazione, indirizziWEB(contesto)),
      rinnovo_(contesto, web_) {
  ui_->setupUi(this);
  QTreeWidget* elenco = ui_->listContrattiZIP;
  elenco->hideColumn(oINIZIO);
  elenco->hideColumn(oFINE);
  elenco->setVisible(false);
  ui_->ckAttivi->setChecked(true);
  caricaCombo(c_.db, ui_->cTipiContratto, -1, QStringLiteral("tipiContratto"), opzioneTutti, QStringLiteral("id"),
              QStringLiteral("descrizione"));
  caricaModelliContratto(c_.db, ui_->cContrattiPers, 0, true);
  caricaCombo(c_.db, ui_->cCentri, -1, QStringLiteral("centriSportivi"), opzioneTutti, QStringLiteral("id"),
              QStringLiteral("sigla"), {}, filtroIdIn(QStringLiteral("id"), c_.impostazioni.centriAuth));
  for (QComboBox* combo : {ui_->cTipiContratto, ui_->cContrattiPers, ui_->cCentri}) {
    // Sorting moves the entries, so the one for all, whose data is -1, is looked up afterwards
    // instead of being taken by position.
    ordina(combo);
    combo->setCurrentIndex(combo->findData(-1));
  }
  const int anno = c_.orologio.oggi().year();
  ui_->cAnno->addItem(QString(), 0);
  for (int a = anno; a >= anno - 5; --a) ui_->cAnno->addItem(QString::number(a), a);
  // Connected once the filters are filled.
  const auto rifiltra = [this] { visContrattiZIP({}); };
  for (QComboBox* combo : {ui_->cCentri, ui_->cContrattiPers, ui_->cAnno})
    connect(combo, &QComboBox::currentIndexChanged, this, rifiltra);
  connect(ui_->ckAttivi, &QCheckBox::toggled, this, rifiltra);
  connect(ui_->cTipiContratto, &QComboBox::currentIndexChanged, this, &frmRinnovoContratti::cTipiContratto_Click);
  connect(elenco, &QTreeWidget::itemChanged, this, &frmRinnovoContratti::spunta);
  connect(elenco->header(), &QHeaderView::sectionClicked, this, &frmRinnovoContratti::intestazione_Click);
  connect(ui_->cmdSelTutti, &QPushButton::clicked, this, [this] { seleziona(true); });
  connect(ui_->cmdSelNessuno, &QPushButton::clicked, this, [this] { seleziona(false); });
  connect(ui_->cmdRinnova, &QPushButton::clicked, this, &frmRinnovoContratti::cmdRinnova_Click);
  // This first change of filter is what fills the list on opening. Entry 0 is blank with data 0,
  // so entry 1 is the current year: in 2024 the years run from 2024 down to 2019.
  ui_->cAnno->setCurrentIndex(1);
  centraForm(*this);
}

frmRinnovoContratti::~frmRinnovoContratti() = default;

FiltriRinnovo frmRinnovoContratti::filtri() const {
  FiltriRinnovo f;
  f.idCentro = idSelezionato(ui_->cCentri);
  f.idTipo = idSelezionato(ui_->cTipiContratto);
  f.idModello = idSelezionato(ui_->cContrattiPers);
  f.anno = ui_->cAnno->currentData().toInt();
  f.escludiAttivi = ui_->ckAttivi->isChecked();
  return f;
}

void frmRinnovoContratti::cTipiContratto_Click() {
  // The choice of all types gives -1, turned into 0, the value the constructor passes when it
  // loads the templates.
  caricaModelliContratto(c_.db, ui_->cContrattiPers, qMax(0, idSelezionato(ui_->cTipiContratto)), true);
  {
    // The list is shown once, below, with every template of the type.
    const QSignalBlocker blocco(ui_->cContrattiPers);
    ordina(ui_->cContrattiPers);
    ui_->cContrattiPers->setCurrentIndex(ui_->cContrattiPers->findData(-1));
  }
  visContrattiZIP({});
}

void frmRinnovoContratti::visContrattiZIP(const QString& colonna) {
  c_.interazione.cursoreAttesa(true);
  c_.sessione.idDipCorrente = 0;
  QTreeWidget* elenco = ui_->listContrattiZIP;
  elenco->setVisible(false);
  // Filling a row emits itemChanged for column 0, and spunta would take each unticked row as one
  // tick fewer. The blocker inside seleziona puts back this blocked state when it ends, so the two
  // can be nested.
  const QSignalBlocker blocco(elenco);
  elenco->clear();
  const QList<RigaRinnovo> righe = rinnovo_.visContrattiZIP(filtri(), colonna);
  // QProgressBar shows a range of 0 to 0 as a busy bar, hence at least 1 for an empty list.
  ui_->progressBar->setRange(0, qMax(1, int(righe.size())));
  for (const RigaRinnovo& r : righe) {
    auto* voce = new QTreeWidgetItem(elenco, r.celle);
    voce->setData(0, Qt::UserRole, r.chiave);
    voce->setData(0, Qt::UserRole + 1, r.idContratto);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    const QColor stato = coloreStato(r.stato);
    for (int i = collaboratore; i <= oFINE; ++i) {
      // Later colours win: a row with no residence and a valid state is blue in the first column
      // and in the state's colour elsewhere, while sopraSoglia overrides both across the whole
      // row.
      if (r.senzaResidenza) voce->setForeground(i, QColor(0, 0, 255));
      if (stato.isValid() && i > collaboratore) voce->setForeground(i, stato);
      if (r.sopraSoglia) {
        QFont grassetto = voce->font(i);
        grassetto.setBold(true);
        voce->setFont(i, grassetto);
        voce->setForeground(i, QColor(150, 150, 0));
      }
    }
  }
  ui_->progressBar->setValue(ui_->progressBar->maximum());
  seleziona(false);
  for (int i = collaboratore; i <= fine; ++i) elenco->resizeColumnToContents(i);
  elenco->setVisible(true);
  c_.interazione.cursoreAttesa(false);
}

void frmRinnovoContratti::spunta(QTreeWidgetItem* riga, int colonna) {
  if (colonna != collaboratore || !riga) return;
  // A click flips one mark, so the count moves by one: from 3 ticked rows, unticking one gives 2.
  spuntati_ += riga->checkState(collaboratore) == Qt::Checked ? 1 : -1;
  aggiornaRinnova();
}

void frmRinnovoContratti::seleziona(bool tutti) {
  QTreeWidget* elenco = ui_->listContrattiZIP;
  {
    const QSignalBlocker blocco(elenco);
    for (int i = 0; i < elenco->topLevelItemCount(); ++i)
      elenco->topLevelItem(i)->setCheckState(collaboratore, tutti ? Qt::Checked : Qt::Unchecked);
  }
  spuntati_ = tutti ? elenco->topLevelItemCount() : 0;
  aggiornaRinnova();
}

void frmRinnovoContratti::aggiornaRinnova() {
  ui_->cmdRinnova->setEnabled(spuntati_ > 0);
  ui_->cmdRinnova->setText(QStringLiteral("Rinnova i contratti selezionati (%1)").arg(spuntati_));
}

// "Collaboratore" reads the list again in its default order; another
// column after it reads it in that column's order; then the list sorts
// itself, dates by their hidden sortable copies.
void frmRinnovoContratti::intestazione_Click(int colonna) {
  QTreeWidget* elenco = ui_->listContrattiZIP;
  const QString titolo = elenco->headerItem()->text(colonna).trimmed().toUpper();
  const bool suCollaboratore = titolo == QLatin1String("COLLABORATORE");
  // A reading drops the ticks, a sort in place keeps them: going from one column to another,
  // neither being COLLABORATORE, skips the reading.
  if (titolo != ultimaColonna_) {
    if (suCollaboratore)
      visContrattiZIP({});
    else if (ultimaColonna_ == QLatin1String("COLLABORATORE") || ultimaColonna_.isEmpty())
      visContrattiZIP(titolo);
    ultimaColonna_ = titolo;
  }
  if (suCollaboratore) return;
  const int chiave = colonna == inizio ? oINIZIO : colonna == fine ? oFINE : colonna;
  // A first click on inizio sorts by column 5 ascending, a second descending, a third ascending
  // again; another column starts ascending.
  verso_ = chiave == colonnaOrdine_ && verso_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  colonnaOrdine_ = chiave;
  elenco->sortItems(chiave, verso_);
}

void frmRinnovoContratti::cmdRinnova_Click() {
  QTreeWidget* elenco = ui_->listContrattiZIP;
  QList<std::pair<qint64, QString>> scelti;
  for (int i = 0; i < elenco->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* r = elenco->topLevelItem(i);
    if (r->checkState(collaboratore) == Qt::Checked)
      scelti.append({r->data(0, Qt::UserRole + 1).toLongLong(), r->text(collaboratore)});
  }
  ui_->progressBar->setRange(0, qMax(1, int(scelti.size())));
  ui_->progressBar->setValue(0);
  const auto esito = rinnovo_.rinnova(scelti, [this](int fatti) { ui_->progressBar->setValue(fatti); });
  // After a failure the ticks stay, so the same rows can be tried again.
  if (esito) seleziona(false);
}

}  // namespace brivanto
