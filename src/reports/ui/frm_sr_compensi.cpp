/*
 * Lets the user pick a heading, a year and a month, fetch the matching compensations, tick rows
 * and import them. The rows and their ticks belong to logica_; mostra copies them into the list
 * model, and a tick made in the list goes back to logica_ by row number. Choosing a filter resets
 * logica_, so a new fetch has to come before an import.
 */
#include "frm_sr_compensi.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QSignalBlocker>

#include "colonne_elenco.h"
#include "comandi_sportrick.h"
#include "date.h"
#include "elenco_spunte.h"
#include "interazione.h"
#include "orologio.h"
#include "ui_frm_sr_compensi.h"

namespace brivanto {

frmSR_compensi::frmSR_compensi(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmSR_compensi>()),
      logica_(contesto),
      elenco_(new ElencoSpunte({QStringLiteral("Collaboratore"), QStringLiteral("Attività"), QStringLiteral("Importo"),
                                QStringLiteral("Minuti"), QStringLiteral("Turni")},
                               this)) {
  ui_->setupUi(this);
  ui_->listCompensi->setModel(elenco_);
  ui_->listCompensi->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  colonneAlContenuto(*ui_->listCompensi);
  // The model already shows the tick, so only the import button is refreshed; mostra would refill
  // the model from inside its own notification.
  elenco_->quandoSpuntata([this](int riga, bool spuntata) {
    logica_.spunta(riga, spuntata);
    mostraSpunte();
  });
  carica();
  // activated comes from the user's choice, not from setCurrentIndex, and it also comes when the
  // same entry is chosen again.
  for (QComboBox* c : {ui_->cIntestazioni, ui_->cAnno, ui_->cMesi})
    connect(c, &QComboBox::activated, this, &frmSR_compensi::sceltaCambiata);
  connect(ui_->cmdGetCompensi, &QPushButton::clicked, this, &frmSR_compensi::cmdGetCompensi_Click);
  collegaSelezione(ui_->cmdSelTUTTI, ui_->cmdSelNESSUNO, [this](bool spuntati) {
    logica_.spuntaTutti(spuntati);
    mostra();
  });
  // clicked is not emitted by setChecked, so ticking the box again in ckReplace_Click does not
  // call the handler a second time.
  connect(ui_->ckReplace, &QCheckBox::clicked, this, &frmSR_compensi::ckReplace_Click);
  connect(ui_->cmdIMPORT, &QPushButton::clicked, this, &frmSR_compensi::cmdIMPORT_Click);
  connect(ui_->cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

frmSR_compensi::~frmSR_compensi() = default;

void frmSR_compensi::carica() {
  centri_ = centriSportRick(c_.db);
  mostraCentri(ui_->cIntestazioni, centri_);
  const QDate oggi = c_.orologio.oggi();
  for (int anno : CompensiSportRick::anni(oggi)) ui_->cAnno->addItem(QString::number(anno), anno);
  ui_->cAnno->setCurrentIndex(ui_->cAnno->findData(oggi.year()));
  for (int m = 1; m <= 12; ++m) ui_->cMesi->addItem(nomeMese(m), m);
  // Entries start at index 0 but carry the month number as data: in March index 2 is selected, and
  // its data is 3.
  ui_->cMesi->setCurrentIndex(oggi.month() - 1);
}

void frmSR_compensi::sceltaCambiata() {
  logica_.azzera();
  mostra();
  // Written after mostra, which puts logica_.totale() in the same label.
  ui_->lTotOper->setText(QStringLiteral("Totale compensi da recuperati: 0"));
  ui_->cmdGetCompensi->setEnabled(true);
}

void frmSR_compensi::mostra() {
  QList<QStringList> testi;
  QList<bool> spunte;
  // Both lists are filled in the order of righe(), because the row number of a tick is used as the
  // index into logica_. The texts follow the column order given in the constructor.
  for (const RigaCompensoSR& r : logica_.righe()) {
    testi << QStringList{r.collaboratore, r.attivita, r.importo, r.minuti, r.turni};
    spunte << r.spuntata;
  }
  elenco_->mostra(testi, spunte);
  colonneAlContenuto(*ui_->listCompensi);
  ui_->lTotOper->setText(logica_.totale());
  mostraSpunte();
}

void frmSR_compensi::mostraSpunte() {
  ui_->cmdIMPORT->setText(logica_.didascaliaImporta());
  // cmdIMPORT_Click does not count the ticks itself; this is what keeps an import without ticked
  // rows from starting.
  ui_->cmdIMPORT->setEnabled(logica_.spuntati() > 0);
}

void frmSR_compensi::cmdGetCompensi_Click() {
  ui_->lTotOper->setText(QStringLiteral("Recupero elenco dei compensi..."));
  // Lets the label be painted before recupera occupies this thread.
  QCoreApplication::processEvents();
  const EsitoAzione<> e = logica_.recupera(centroScelto(ui_->cIntestazioni, centri_), ui_->cAnno->currentData().toInt(),
                                           ui_->cMesi->currentData().toInt(), barraDi(ui_->ProgressBar));
  // Runs whatever the outcome, so the progress text in the label is always replaced.
  mostra();
  dopoRecupero(*this, ui_->cmdGetCompensi, e);
}

// Unticking asks first; ticking asks nothing.
void frmSR_compensi::ckReplace_Click(bool spuntato) {
  if (spuntato) return;
  if (!c_.interazione.domanda(QStringLiteral("Disattivando questa opzione non verranno eliminati eventuali compensi già "
                                             "importati nello stesso periodo e per lo stesso collaboratore.\r\n\r\nSei "
                                             "sicuro di volerla disattivare?"),
                              titoloAttenzione, Icona::domanda, true))
    ui_->ckReplace->setChecked(true);
}

void frmSR_compensi::cmdIMPORT_Click() {
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler inserire i compensi selezionati?"), titoloAttenzione,
                              Icona::domanda, true))
    return;
  logica_.importa(ui_->ckReplace->isChecked());
  mostra();
}

}  // namespace brivanto
