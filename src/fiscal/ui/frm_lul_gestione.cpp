/*
 * Lists receipts or LUL pages by profile, centre, contract type and period, and runs the actions
 * on them. The combo boxes feed the filter fields of logica_, visualizzaDocumenti has it build the
 * rows, and mostraRighe copies them into modello_. Ticks travel the other way, from the model's
 * first column into logica_, which the actions then use. inCaricamento_ marks the times when the
 * widgets are being filled by code, so that handlers don't take this for user input.
 */
#include "frm_lul_gestione.h"

#include <QFont>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTimer>

#include "centra_form.h"
#include "date.h"
#include "filtri_periodo.h"
#include "frm_inail_profili.h"
#include "frm_lul_convalida.h"
#include "ui_frm_lul_gestione.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// The order must match the cells built in mostraRighe, which also addresses columns 0, 1, 2 and 7
// by number.
const QStringList colonne = {"Collaboratore", "Lordo",    "Netto",     "Data pagamento",
                             "Tipo documento", "Num. LUL", "Data LUL", "Progressivo"};

}  // namespace

frmLibroUnico::frmLibroUnico(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmLibroUnico>()), logica_(contesto) {
  ui_->setupUi(this);
  modello_.setHorizontalHeaderLabels(colonne);
  ui_->listRicevute->setModel(&modello_);
  ui_->listRicevute->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  ui_->listRicevute->header()->setStretchLastSection(false);
  ui_->cmdEmail->setEnabled(false);
  // Filled before collega, so no handler runs yet. The rows themselves are first read after the
  // dialog is shown.
  carica();
  collega();
}

frmLibroUnico::~frmLibroUnico() = default;

void frmLibroUnico::carica() {
  inCaricamento_ = true;
  caricaProfili();
  mostraElenco(ui_->cTipiContratto, logica_.tipiContratto());
  for (int anno : logica_.anni()) ui_->cAnno->addItem(QString::number(anno), anno);
  ui_->cAnno->setCurrentIndex(ui_->cAnno->findData(logica_.anno));
  for (int m = 1; m <= 12; ++m) ui_->cMesi->addItem(nomeMese(m), m);
  // Months 1 to 12 sit in rows 0 to 11, so March, 3, is row 2.
  ui_->cMesi->setCurrentIndex(logica_.mese - 1);
  mostraElenco(ui_->cStato, GestioneLUL::tipiDocumento());
  // Must be cleared before the next call, because aggiornaElencoCentri returns at once while the
  // flag is up.
  inCaricamento_ = false;
  aggiornaElencoCentri();
  impostaPulsanti();
  centraForm(*this);
}

void frmLibroUnico::collega() {
  connect(ui_->cProfili, &QComboBox::currentIndexChanged, this, &frmLibroUnico::cProfili_Click);
  connect(ui_->cCentri, &QComboBox::currentIndexChanged, this, &frmLibroUnico::cCentri_Click);
  for (QComboBox* f : {ui_->cTipiContratto, ui_->cAnno, ui_->cMesi})
    connect(f, &QComboBox::currentIndexChanged, this, &frmLibroUnico::filtro_Click);
  connect(ui_->cStato, &QComboBox::currentIndexChanged, this, &frmLibroUnico::cStato_Click);
  connect(ui_->cmdDaVidimare, &QPushButton::clicked, this, &frmLibroUnico::cmdDaVidimare_Click);
  connect(ui_->cmeEliminaBozze, &QPushButton::clicked, this, &frmLibroUnico::cmeEliminaBozze_Click);
  connect(ui_->cmdConvalida, &QPushButton::clicked, this, &frmLibroUnico::cmdConvalida_Click);
  connect(ui_->cmdAnnullaINAIL, &QPushButton::clicked, this, &frmLibroUnico::cmdAnnullaINAIL_Click);
  connect(ui_->cmdStampa, &QPushButton::clicked, this, &frmLibroUnico::cmdStampa_Click);
  connect(ui_->cmdProfiloINAIL, &QPushButton::clicked, this, &frmLibroUnico::cmdProfiloINAIL_Click);
  connect(ui_->cmdSel, &QPushButton::clicked, this, [this] { spuntaTutte(true); });
  connect(ui_->cmdNOsel, &QPushButton::clicked, this, [this] { spuntaTutte(false); });
  connect(&modello_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* voce) {
    // The model row is used as the index into the rows of logica_. This holds because mostraRighe
    // appends them in the same order; sorting the model would tick the wrong documents.
    if (voce->column() == 0 && !inCaricamento_) logica_.spunta(voce->row(), voce->checkState() == Qt::Checked);
  });
}

// Active profiles authorised by today; the only one is chosen.
void frmLibroUnico::caricaProfili() {
  const QSignalBlocker blocco(ui_->cProfili);
  mostraElenco(ui_->cProfili, logica_.profili());
  logica_.idProfilo = idSelezionato(ui_->cProfili);
}

void frmLibroUnico::aggiornaElencoCentri() {
  if (inCaricamento_) return;
  {
    // The caller reloads the list itself, so cCentri_Click must not do it as well for each step of
    // the refill.
    const QSignalBlocker blocco(ui_->cCentri);
    mostraElenco(ui_->cCentri, logica_.centri(logica_.idProfilo));
  }
  ui_->cCentri->setEnabled(logica_.idProfilo > 0);
  logica_.idCentro = idSelezionato(ui_->cCentri);
  mostraPeriodoUltimeRicevute();
}

// The filters start on the type and month of the centre's latest receipts.
void frmLibroUnico::mostraPeriodoUltimeRicevute() {
  if (logica_.periodoUltimeRicevute())
    mostraPeriodo(ui_->cTipiContratto, ui_->cAnno, ui_->cMesi, logica_.idTipoContratto, logica_.anno, logica_.mese);
}

void frmLibroUnico::impostaPulsanti() {
  const PulsantiLUL p = GestioneLUL::pulsanti(logica_.tipoDocumento);
  ui_->cmdDaVidimare->setEnabled(p.creaBozze);
  ui_->cmeEliminaBozze->setEnabled(p.eliminaBozze);
  ui_->cmdConvalida->setEnabled(p.convalida);
  ui_->cmdAnnullaINAIL->setEnabled(p.annullaVidimazione);
  ui_->cmdStampa->setEnabled(p.stampa);
  ui_->cmdSel->setEnabled(p.selezione);
  ui_->cmdNOsel->setEnabled(p.selezione);
  // An empty print caption leaves the present one in place.
  if (!p.didascaliaStampa.isEmpty()) ui_->cmdStampa->setText(p.didascaliaStampa);
  ui_->cmdEmail->setText(p.didascaliaInvio);
}

void frmLibroUnico::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The short delay lets the window appear before the first read. With this as context, the call
  // is dropped if the dialog is destroyed in the meantime. When no profile is listed, the profile
  // dialog opens straight away.
  QTimer::singleShot(500, this, [this] {
    visualizzaDocumenti();
    if (ui_->cProfili->count() == 0) cmdProfiloINAIL_Click();
  });
}

// The filters are taken from the widgets on each call, so whatever the combo boxes show is what
// gets listed. The whole dialog is disabled during the read, which keeps further input out until
// the rows are in place.
void frmLibroUnico::visualizzaDocumenti() {
  logica_.anno = ui_->cAnno->currentData().toInt();
  logica_.mese = ui_->cMesi->currentData().toInt();
  logica_.idTipoContratto = idSelezionato(ui_->cTipiContratto);
  logica_.idCentro = idSelezionato(ui_->cCentri);
  setEnabled(false);
  logica_.elenca();
  mostraRighe();
  setEnabled(true);
}

void frmLibroUnico::mostraRighe() {
  inCaricamento_ = true;
  // Only the rows go; clearing the whole model would take the column headers with it.
  modello_.removeRows(0, modello_.rowCount());
  const bool spunte = GestioneLUL::pulsanti(logica_.tipoDocumento).selezione;
  for (const RigaLUL& r : logica_.righe()) {
    QList<QStandardItem*> celle;
    for (const QString& t : {r.collaboratore, r.lordo, r.netto, r.dataPagamento, r.tipoDocumento, r.numeroLUL,
                             r.dataLUL, r.progressivo}) {
      auto* cella = new QStandardItem(t);
      cella->setEditable(false);
      if (r.soglia) {
        QFont f = cella->font();
        f.setBold(true);
        cella->setFont(f);
      }
      celle << cella;
    }
    // Gross, net and progressive number are right-aligned. In a row flagged soglia every cell is
    // bold and the last one is magenta too.
    for (int i : {1, 2, 7}) celle[i]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (r.soglia) celle[7]->setForeground(QColor(255, 0, 255));
    if (spunte) {
      celle[0]->setCheckable(true);
      celle[0]->setCheckState(r.spuntata ? Qt::Checked : Qt::Unchecked);
    }
    // From here the model owns the cells and deletes them when the rows are removed.
    modello_.appendRow(celle);
  }
  // Starts at 1 because column 0 stretches over the remaining width.
  for (int i = 1; i < colonne.size(); ++i) ui_->listRicevute->resizeColumnToContents(i);
  inCaricamento_ = false;
}

void frmLibroUnico::cProfili_Click() {
  logica_.idProfilo = idSelezionato(ui_->cProfili);
  aggiornaElencoCentri();
  visualizzaDocumenti();
}

// A centre chosen where none was starts on its latest receipts; a change
// from one centre to another keeps the period the user is looking at.
void frmLibroUnico::cCentri_Click() {
  if (inCaricamento_) return;
  // Read before the new id replaces the old one. Going from no centre to centre 7 moves the
  // filters to its latest receipts; going from 7 to 9 leaves them alone.
  const bool primaScelta = logica_.idCentro <= 0;
  logica_.idCentro = idSelezionato(ui_->cCentri);
  if (primaScelta) mostraPeriodoUltimeRicevute();
  visualizzaDocumenti();
}

void frmLibroUnico::filtro_Click() {
  if (inCaricamento_) return;
  visualizzaDocumenti();
}

void frmLibroUnico::cStato_Click() {
  if (inCaricamento_) return;
  // The ids in this list are character codes of the document type. The type is set first because
  // both the buttons and the check boxes of the rows are derived from it.
  logica_.tipoDocumento = QChar(idSelezionato(ui_->cStato));
  impostaPulsanti();
  visualizzaDocumenti();
}

void frmLibroUnico::cmdDaVidimare_Click() {
  if (!logica_.creaBozze()) return;
  ui_->cStato->setFocus();
  visualizzaDocumenti();
}

void frmLibroUnico::cmeEliminaBozze_Click() {
  if (logica_.eliminaBozze()) visualizzaDocumenti();
}

void frmLibroUnico::cmdConvalida_Click() {
  if (!logica_.puoConvalidare()) return;
  // Modal, on the pages ticked at this moment. The list is read again whether the dialog was
  // accepted or closed.
  frmConvalidaLUL(c_, logica_.idProfilo, logica_.pagineSpuntate(), this).exec();
  visualizzaDocumenti();
  ui_->cStato->setFocus();
}

void frmLibroUnico::cmdAnnullaINAIL_Click() {
  if (logica_.annullaVidimazione()) visualizzaDocumenti();
}

void frmLibroUnico::cmdStampa_Click() { logica_.stampa(); }

void frmLibroUnico::cmdProfiloINAIL_Click() {
  frmProfiliINAIL(c_, this).exec();
  // The refill is silent, so cProfili_Click is called by hand to bring centres and rows in line
  // with the profile now selected.
  caricaProfili();
  cProfili_Click();
}

// The rows are redrawn from logica_ without running elenca again, so the ticks just set are the
// ones shown.
void frmLibroUnico::spuntaTutte(bool spuntata) {
  logica_.spuntaTutte(spuntata);
  mostraRighe();
}

}  // namespace brivanto
