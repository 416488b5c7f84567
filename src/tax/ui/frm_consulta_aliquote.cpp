/*
 * Shows a year's rates with its regional and municipal bands, and lets two settings be changed.
 * The combos form a cascade: a region fills the provinces, a province fills the comuni and tries
 * to pick the chief town, and the comune picks the municipal bands. The choices are kept in
 * idRegione_ and idComune_, where 0 means none, and the grids are redrawn from them. The year is
 * handed to logica_, so a new year redraws both grids. The settings are stored only through
 * cmdAnnulla_Click.
 */
#include "frm_consulta_aliquote.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "apri_con_shell.h"
#include "centra_form.h"
#include "colonne_elenco.h"
#include "riempitori.h"
#include "sessione.h"
#include "ui_frm_consulta_aliquote.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// A grid of bands: "Aliquota" centred, "Minimo" and "Massimo" on the right.
void preparaGriglia(QTableView* vista) {
  // The view is the model's parent and destroys it. mostraFasce casts the view's model back to
  // this type, so a grid must pass through here before it is filled.
  auto* modello = new QStandardItemModel(0, 3, vista);
  modello->setHorizontalHeaderLabels({QStringLiteral("Aliquota"), QStringLiteral("Minimo"), QStringLiteral("Massimo")});
  vista->setModel(modello);
  vista->verticalHeader()->hide();
  vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vista->setSelectionBehavior(QAbstractItemView::SelectRows);
  vista->setWordWrap(false);
  vista->verticalHeader()->setDefaultSectionSize(vista->fontMetrics().height() + 6);
  vista->setColumnWidth(0, 75);
  vista->setColumnWidth(1, 105);
  vista->setColumnWidth(2, 105);
}

// The bands shown; a column widens where its heading or a band needs more
// room than it has (a larger font).
void mostraFasce(QTableView* vista, const QList<RigaFascia>& fasce) {
  auto* modello = static_cast<QStandardItemModel*>(vista->model());
  // Removing the rows keeps the headings, which clear() would drop as well.
  modello->removeRows(0, modello->rowCount());
  for (const RigaFascia& f : fasce) {
    QList<QStandardItem*> riga{new QStandardItem(f.aliquota), new QStandardItem(f.minimo), new QStandardItem(f.massimo)};
    riga[0]->setTextAlignment(Qt::AlignCenter);
    riga[1]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    riga[2]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    modello->appendRow(riga);
  }
  allargaColonne(*vista);
}

}  // namespace

frmAliquote::frmAliquote(Sessione& sessione, AmbienteDati& db, Impostazioni& impostazioni, const Orologio& orologio,
                         AzioniProgramma& azioni, QWidget* parent)
    : QDialog(parent),
      s_(sessione),
      db_(db),
      azioni_(azioni),
      logica_(db, impostazioni, orologio),
      ui_(std::make_unique<Ui::frmAliquote>()) {
  // The order matters: setupUi creates the widgets, the grids need their models before bands are
  // shown, and carica() comes last because it already fills both grids.
  ui_->setupUi(this);
  preparaGriglia(ui_->gridAddREG);
  preparaGriglia(ui_->gridAddCOM);
  collega(ui_->cAnni, &frmAliquote::annoScelto);
  collega(ui_->cRegioni, &frmAliquote::regioneScelta);
  collega(ui_->cProvince, &frmAliquote::provinciaScelta);
  collega(ui_->cComuni, &frmAliquote::comuneScelto);
  connect(ui_->ckAddCOM, &QCheckBox::toggled, this, &frmAliquote::ckAddCOM_Click);
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &frmAliquote::cmdAnnulla_Click);
  connect(ui_->Command1, &QPushButton::clicked, this,
          [this] { apriConShell(logica_.indirizzoFinanze(), azioni_); });
  carica();
}

frmAliquote::~frmAliquote() = default;

void frmAliquote::collega(QComboBox* combo, void (frmAliquote::*gestore)()) {
  // The signal also fires when code changes the index, not just the user; provinciaScelta relies
  // on this to reach comuneScelto. Code that must not trigger a handler blocks the combo's
  // signals.
  connect(combo, &QComboBox::currentIndexChanged, this, gestore);
}

void frmAliquote::carica() {
  caricaCombo(db_, ui_->cRegioni, 0, QStringLiteral("regions"), QString(), QStringLiteral("id"),
              QStringLiteral("nome"));
  // The year is shown once, below; no region is chosen yet.
  const QSignalBlocker regioni(ui_->cRegioni), anni(ui_->cAnni), comunale(ui_->ckAddCOM);
  // Sorting can leave some region current, so the index is cleared afterwards. With the signals
  // blocked, regioneScelta does not run and idRegione_ stays 0.
  ui_->cRegioni->model()->sort(0);
  ui_->cRegioni->setCurrentIndex(-1);
  for (int anno : logica_.anni()) ui_->cAnni->addItem(QString::number(anno), anno);
  selezionaElemento(ui_->cAnni, logica_.annoCorrente());
  // Called by hand, since the blocked combo did not announce the year just selected.
  annoScelto();
  (logica_.competenza() ? ui_->oDataPrestazione : ui_->oDataPagamento)->setChecked(true);
  ui_->ckAddCOM->setChecked(logica_.addizionaleComunale());
  // The blocked checkbox does not run ckAddCOM_Click, so the frame is brought in line here.
  ui_->frameAddCOM->setEnabled(ui_->ckAddCOM->isChecked());
  centraForm(*this);
}

void frmAliquote::annoScelto() {
  ui_->tImposta->clear();
  ui_->tAcconto->clear();
  // The year must reach logica_ first: the texts, captions and bands read below are asked for
  // without naming a year.
  logica_.scegliAnno(datoVoce(ui_->cAnni, ui_->cAnni->currentIndex()));
  ui_->tImposta->setText(logica_.imposta());
  ui_->tAcconto->setText(logica_.acconto());
  ui_->labImposta->setText(logica_.didascaliaImposta());
  ui_->labAcconto->setText(logica_.didascaliaAcconto());
  mostraFasceRegionali();
  mostraFasceComunali();
}

void frmAliquote::regioneScelta() {
  idRegione_ = idSelezionato(ui_->cRegioni);
  caricaProvince(db_, ui_->cProvince, idRegione_);
  if (ui_->ckAddCOM->isChecked()) {
    ui_->cProvince->setEnabled(true);
    {
      // clear() changes the current index and would run comuneScelto; the reset of idComune_ and a
      // single redraw follow below instead.
      const QSignalBlocker comuni(ui_->cComuni);
      ui_->cComuni->clear();
    }
    ui_->cComuni->setEnabled(false);
    idComune_ = 0;
    mostraFasceComunali();
  }
  mostraFasceRegionali();
}

// The comuni of the province, with its chief town chosen when there is one.
void frmAliquote::provinciaScelta() {
  caricaComuni(db_, ui_->cComuni, idSelezionato(ui_->cProvince));
  ui_->cComuni->setEnabled(true);
  idComune_ = 0;
  mostraFasceComunali();
  // The match takes the whole name, ignoring case: province "ROMA" finds comune "Roma". The change
  // of index then runs comuneScelto, which sets idComune_ and redraws; without a match the grid
  // stays empty.
  const int capoluogo = ui_->cComuni->findText(ui_->cProvince->currentText(), Qt::MatchFixedString);
  if (capoluogo >= 0) ui_->cComuni->setCurrentIndex(capoluogo);
}

void frmAliquote::comuneScelto() {
  idComune_ = idSelezionato(ui_->cComuni);
  mostraFasceComunali();
}

void frmAliquote::ckAddCOM_Click(bool spuntato) {
  ui_->frameAddCOM->setEnabled(spuntato);
  // Ticking starts again from the region, so a comune chosen earlier is dropped. Unticking only
  // disables the frame and leaves its contents.
  if (spuntato) regioneScelta();
}

void frmAliquote::mostraFasceRegionali() {
  // With no region chosen nothing is looked up, and the empty list clears the rows of the previous
  // choice.
  mostraFasce(ui_->gridAddREG, idRegione_ > 0 ? logica_.fasceRegionali(idRegione_) : QList<RigaFascia>());
}

void frmAliquote::mostraFasceComunali() {
  ui_->infoEsenzione->hide();
  mostraFasce(ui_->gridAddCOM, idComune_ > 0 ? logica_.fasceComunali(idComune_) : QList<RigaFascia>());
  const QString nota = idComune_ > 0 ? logica_.notaEsenzione(idComune_) : QString();
  ui_->infoEsenzione->setText(nota);
  ui_->infoEsenzione->setVisible(!nota.isEmpty());
}

void frmAliquote::cmdAnnulla_Click() {
  // When salva() returns false the dialog stays open.
  if (logica_.salva(ui_->oDataPrestazione->isChecked(), ui_->ckAddCOM->isChecked())) accept();
}

void frmAliquote::keyPressEvent(QKeyEvent* evento) {
  // QDialog's own handling of Escape would reject the dialog without storing the settings, so the
  // key is turned into a click on the button.
  if (evento->key() == Qt::Key_Escape) {
    ui_->cmdAnnulla->click();
    return;
  }
  QDialog::keyPressEvent(evento);
}

}  // namespace brivanto
