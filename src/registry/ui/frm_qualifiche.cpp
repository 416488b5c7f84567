/*
 * Lets users add, change and delete their own qualifications through one text field, a contract
 * type combo and a list. The dialog has two modes, insert and edit: modifica enters the second and
 * modoInserimento returns to the first. The mode shows in the captions of the two buttons and in
 * qualifiche_.idQualifica, which is 0 when inserting, so these have to change together. After a
 * save or a deletion the lists are reloaded before insert mode is restored.
 */
#include "frm_qualifiche.h"

#include <QListWidget>

#include "campi_form.h"
#include "centra_form.h"
#include "sessione.h"
#include "ui_frm_qualifiche.h"
#include "vista_elenco.h"

namespace brivanto {

frmQualifiche::frmQualifiche(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmQualifiche>()), qualifiche_(contesto) {
  ui_->setupUi(this);
  preparaCampi(this, u'C');
  // Text made of spaces alone counts as empty and keeps the button disabled.
  connect(ui_->tNuovo, &QLineEdit::textChanged, this,
          [this](const QString& t) { ui_->cmdAggiungi->setEnabled(!t.trimmed().isEmpty()); });
  connect(ui_->lQualifiche, &QListWidget::currentRowChanged, this, [this](int riga) {
    ui_->cmdModifica->setEnabled(riga >= 0);
    // Deletion is offered only in insert mode, so a row cannot be deleted while a qualification is
    // being edited.
    ui_->cmdElimina->setEnabled(riga >= 0 && qualifiche_.idQualifica == 0);
  });
  connect(ui_->lQualifiche, &QListWidget::itemDoubleClicked, this, &frmQualifiche::modifica);
  connect(ui_->cmdModifica, &QPushButton::clicked, this, &frmQualifiche::modifica);
  connect(ui_->cmdAggiungi, &QPushButton::clicked, this, &frmQualifiche::salva);
  connect(ui_->cmdElimina, &QPushButton::clicked, this, &frmQualifiche::elimina);
  carica();
  centraForm(*this);
}

// Defined here because Ui::frmQualifiche is complete only in this file, not in the header.
frmQualifiche::~frmQualifiche() = default;

void frmQualifiche::carica() {
  mostraElenco(ui_->cTipiContratto, qualifiche_.tipi());
  mostraElenco(ui_->lQualifiche, qualifiche_.elenco());
  ui_->cTipiContratto->setCurrentIndex(-1);
  // Clearing the text also fires textChanged when there was any, which disables cmdAggiungi.
  ui_->tNuovo->clear();
}

// "Modifica" loads the qualification; the same button, then reading
// "Annulla", returns to insert mode.
void frmQualifiche::modifica() {
  // The caption itself is the mode flag, so this string must match the one set at the end of this
  // method.
  if (ui_->cmdModifica->text() == QLatin1String("Annulla")) {
    modoInserimento();
    return;
  }
  const int id = idSelezionato(ui_->lQualifiche);
  // No usable selection gives an id of 0 or less, and the dialog stays in insert mode.
  if (id <= 0) return;
  const auto voce = qualifiche_.modifica(id);
  if (!voce) return;
  selezionaElemento(ui_->cTipiContratto, int(voce->idTipoContratto));
  ui_->tNuovo->setText(voce->descrizione);
  ui_->frameQualifica->setTitle(QStringLiteral("Modifica qualifica"));
  ui_->cmdElimina->setEnabled(false);
  ui_->cmdModifica->setText(QStringLiteral("Annulla"));
  ui_->cmdAggiungi->setText(QStringLiteral("Modifica"));
}

void frmQualifiche::modoInserimento() {
  qualifiche_.idQualifica = 0;
  ui_->frameQualifica->setTitle(QStringLiteral("Nuova qualifica"));
  ui_->cmdModifica->setEnabled(false);
  ui_->cmdElimina->setEnabled(false);
  ui_->cmdModifica->setText(QStringLiteral("Modifica"));
  ui_->cmdAggiungi->setText(QStringLiteral("Aggiungi"));
}

void frmQualifiche::salva() {
  const EsitoAzione<> e = qualifiche_.salva(idSelezionato(ui_->cTipiContratto), ui_->tNuovo->text());
  if (!e) {
    // The refusal names the field at fault: "tipo" leads to the combo, any other name to the text,
    // and an empty one moves nothing.
    if (e.focus() == QLatin1String("tipo"))
      ui_->cTipiContratto->setFocus();
    else if (!e.focus().isEmpty())
      ui_->tNuovo->setFocus();
    return;
  }
  carica();
  // Comes after carica because refilling the list can fire currentRowChanged, which enables the
  // buttons; this call leaves them disabled.
  modoInserimento();
}

void frmQualifiche::elimina() {
  const int id = idSelezionato(ui_->lQualifiche);
  if (id <= 0 || !qualifiche_.elimina(id)) return;
  carica();
  modoInserimento();
}

}  // namespace brivanto
