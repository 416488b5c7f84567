/*
 * Fetches the headings from SportRick, shows them with a tick box each and imports them through
 * logica_, which owns the rows and ticks. A fetch always ends in mostra, which refills the list
 * and decides whether the import button is enabled. Ticks go straight to logica_ by row number.
 */
#include "frm_sr_intestazioni.h"

#include <QCoreApplication>
#include <QHeaderView>

#include "comandi_sportrick.h"
#include "elenco_spunte.h"
#include "ui_frm_sr_intestazioni.h"

namespace brivanto {

frmSR_intestazioni::frmSR_intestazioni(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore),
      ui_(std::make_unique<Ui::frmSR_intestazioni>()),
      logica_(contesto),
      elenco_(new ElencoSpunte({QStringLiteral("Nome del Centro"), QStringLiteral("Note")}, this)) {
  ui_->setupUi(this);
  ui_->listIntestazioni->setModel(elenco_);
  ui_->listIntestazioni->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  // A tick changes only logica_: the state of Command1 is set again at the next mostra, not here.
  elenco_->quandoSpuntata([this](int riga, bool spuntata) { logica_.spunta(riga, spuntata); });
  connect(ui_->cmdRecuperaIntestazioni, &QPushButton::clicked, this, &frmSR_intestazioni::cmdRecuperaIntestazioni_Click);
  connect(ui_->Command1, &QPushButton::clicked, this, &frmSR_intestazioni::Command1_Click);
  connect(ui_->cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

frmSR_intestazioni::~frmSR_intestazioni() = default;

void frmSR_intestazioni::mostra() {
  QList<QStringList> testi;
  QList<bool> spunte;
  for (const RigaIntestazione& r : logica_.righe()) {
    testi << QStringList{r.nome, r.note};
    spunte << r.spuntata;
  }
  elenco_->mostra(testi, spunte);
  // The second column is sized after the fill because its width depends on the notes just shown;
  // the first one stretches over the rest.
  ui_->listIntestazioni->resizeColumnToContents(1);
  ui_->lTotOper->setText(logica_.totale());
  ui_->Command1->setEnabled(logica_.importabile());
}

void frmSR_intestazioni::cmdRecuperaIntestazioni_Click() {
  ui_->lTotOper->setText(QStringLiteral("Recupero elenco delle intestazioni..."));
  // Shows the waiting text before recupera starts; mostra then overwrites it with the total.
  QCoreApplication::processEvents();
  logica_.recupera(barraDi(ui_->ProgressBar));
  mostra();
}

// The window closes after an import, whatever it created.
void frmSR_intestazioni::Command1_Click() {
  logica_.importa();
  ui_->Command1->setEnabled(false);
  accept();
}

}  // namespace brivanto
