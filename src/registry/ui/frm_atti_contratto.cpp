/*
 * Lets the user extend or end a contract and delete the latest of its acts. One form serves both
 * operations: operazione_ selects the captions and is passed to the checks and the recording in
 * atti_. Results go back to the caller through the ModificaContratto reference, which must outlive
 * the dialog. Recording an act closes the window, while deleting one refreshes the list and keeps
 * it open.
 */
#include "frm_atti_contratto.h"

#include <QTreeWidget>

#include "campi_form.h"
#include "centra_form.h"
#include "colonne_elenco.h"
#include "date.h"
#include "orologio.h"
#include "ui_frm_atti_contratto.h"

namespace brivanto {

frmScadContratti::frmScadContratti(const Contesto& contesto, qint64 idContratto, QChar operazione,
                                   ModificaContratto& modifica, const QString& contratto, const QString& collaboratore,
                                   QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmScadContratti>()),
      atti_(contesto, idContratto),
      operazione_(operazione),
      modifica_(modifica),
      contratto_(contratto),
      collaboratore_(collaboratore) {
  ui_->setupUi(this);
  for (QLineEdit* e : {ui_->tDataContratto, ui_->tdataScadenza}) preparaCampoData(e, c_.orologio);
  // clicked is emitted for the user's action and not for setChecked(), so apertura() can set the
  // radio buttons without calling itself again.
  connect(ui_->oScadenza0, &QRadioButton::clicked, this, [this] {
    operazione_ = u'P';
    apertura();
  });
  connect(ui_->oScadenza1, &QRadioButton::clicked, this, [this] {
    operazione_ = u'C';
    apertura();
  });
  connect(ui_->cmdOperazione, &QPushButton::clicked, this, &frmScadContratti::cmdOperazione_Click);
  connect(ui_->cmdElimina, &QPushButton::clicked, this, &frmScadContratti::cmdElimina_Click);
  connect(ui_->cmdChiudi, &QPushButton::clicked, this, &QDialog::accept);
  // Only the last act can be deleted: with three rows, the button is enabled for index 2 alone.
  connect(ui_->listaScadenze, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* voce) {
    ui_->cmdElimina->setEnabled(ui_->listaScadenze->indexOfTopLevelItem(voce) ==
                                ui_->listaScadenze->topLevelItemCount() - 1);
  });
  apertura();
  centraForm(*this);
}

frmScadContratti::~frmScadContratti() = default;

// Lays the form out for the current operation; any code other than 'P' is treated as a cessation.
// It also reloads the list and puts today's date back, so switching operation discards a contract
// date already typed.
void frmScadContratti::apertura() {
  const bool proroga = operazione_ == u'P';
  setWindowTitle(proroga ? QStringLiteral("Prolungamento contratto") : QStringLiteral("Cessazione contratto"));
  ui_->frameOperazione->setTitle(proroga ? QStringLiteral("Nuovo prolungamento") : QStringLiteral("Nuova cessazione"));
  ui_->cmdOperazione->setText(proroga ? QStringLiteral("Prolunga") : QStringLiteral("Cessa"));
  (proroga ? ui_->oScadenza0 : ui_->oScadenza1)->setChecked(true);
  popolaScadenze();
  ui_->tDataContratto->setText(testoData(c_.orologio.oggi()));
}

void frmScadContratti::popolaScadenze() {
  ui_->listaScadenze->clear();
  // elenco_ and the tree rows are filled in the same order, which lets cmdElimina_Click use a row
  // index to find its act.
  elenco_ = atti_.elenco();
  for (const Atto& a : elenco_)
    new QTreeWidgetItem(ui_->listaScadenze, {QString(a.tipo), testoData(a.data), testoData(a.nuovaScadenza)});
  colonneAlContenuto(*ui_->listaScadenze);
  ui_->cmdElimina->setEnabled(false);
}

void frmScadContratti::cmdOperazione_Click() {
  const QString data = ui_->tDataContratto->text(), scadenza = ui_->tdataScadenza->text();
  if (const auto rifiutato = atti_.controlla(operazione_, data, scadenza, modifica_.date)) {
    // A refusal may name no field; the focus then stays where it is.
    if (!rifiutato->focus.isEmpty()) metteFuoco(this, rifiutato->focus);
    return;
  }
  const auto precedente =
      atti_.registra(operazione_, leggiDataTesto(data), leggiDataTesto(scadenza), modifica_.date, contratto_,
                     collaboratore_);
  // Without a previous end date nothing was recorded, so the edit's state is untouched and the
  // dialog stays open.
  if (!precedente) return;
  modifica_.precFine = *precedente;
  modifica_.scadenzeModificate = true;
  accept();
}

void frmScadContratti::cmdElimina_Click() {
  const int i = ui_->listaScadenze->indexOfTopLevelItem(ui_->listaScadenze->currentItem());
  // Repeats the last-row rule on the current item, since the button was enabled by a click. With
  // no current item the index is -1 and nothing happens.
  if (i < 0 || i != elenco_.size() - 1 || !atti_.elimina(elenco_[i], modifica_.date)) return;
  popolaScadenze();
  modifica_.scadenzeModificate = true;
}

}  // namespace brivanto
