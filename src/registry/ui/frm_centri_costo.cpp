/*
 * Maintains the list of cost centres, with one set of fields used both to add and to modify.
 * Selecting a row decides which buttons are usable; modifica() loads a row into the fields,
 * salva() stores them and annulla() returns the form to adding. Records are read and written
 * through ccosti_, which also holds the id being edited. conOre_ decides whether the weekly hours
 * are part of the form.
 */
#include "frm_centri_costo.h"

#include <QListWidget>

#include "campi_form.h"
#include "centra_form.h"
#include "filtro_tasti.h"
#include "sessione.h"
#include "ui_frm_centri_costo.h"
#include "vista_elenco.h"

namespace brivanto {

frmCcosti::frmCcosti(const Contesto& contesto, bool conOre, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmCcosti>()), ccosti_(contesto, conOre), conOre_(conOre) {
  ui_->setupUi(this);
  for (QLineEdit* ore : {ui_->tLunVen, ui_->tSabato, ui_->tDomenica}) installaFiltroTasti(ore, u'I');
  preparaCampi(this, u'C');
  ui_->frameOre->setVisible(conOre);
  // Without hours the button is hidden, but a double click on a row still opens it for
  // modification.
  ui_->cmdModifica->setVisible(conOre);
  connect(ui_->tNuovo, &QLineEdit::textChanged, this,
          [this](const QString& t) { ui_->cmdAggiungi->setEnabled(!t.trimmed().isEmpty()); });
  connect(ui_->lCCosti, &QListWidget::currentRowChanged, this, &frmCcosti::selezione);
  connect(ui_->lCCosti, &QListWidget::itemDoubleClicked, this, &frmCcosti::modifica);
  connect(ui_->cmdModifica, &QPushButton::clicked, this, &frmCcosti::modifica);
  connect(ui_->cmdAggiungi, &QPushButton::clicked, this, &frmCcosti::salva);
  connect(ui_->cmdElimina, &QPushButton::clicked, this, &frmCcosti::elimina);
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &frmCcosti::annulla);
  riempiElenco(-1);
  centraForm(*this);
}

frmCcosti::~frmCcosti() = default;

void frmCcosti::riempiElenco(qint64 daSelezionare) {
  mostraElenco(ui_->lCCosti, ccosti_.elenco());
  // A positive id reselects the record just saved; callers pass -1 to leave the selection alone.
  if (daSelezionare > 0) selezionaElemento(ui_->lCCosti, int(daSelezionare));
}

void frmCcosti::selezione() {
  const int riga = ui_->lCCosti->currentRow();
  // The entry "non definito" is protected from change and deletion, whatever its capitals or
  // surrounding blanks. The row test comes first because item(-1) is null.
  const bool libera =
      riga >= 0 && ui_->lCCosti->item(riga)->text().trimmed().compare(QLatin1String("non definito"), Qt::CaseInsensitive) != 0;
  ui_->cmdElimina->setEnabled(libera);
  ui_->cmdModifica->setEnabled(libera);
}

void frmCcosti::modifica() {
  const int id = idSelezionato(ui_->lCCosti);
  if (id <= 0) return;
  const auto voce = ccosti_.modifica(id);
  if (!voce) return;
  // Filling the description also enables the save button, through the textChanged handler.
  ui_->tNuovo->setText(voce->descrizione);
  // The three hours are in the order weekdays, Saturday, Sunday, the same order in which salva()
  // passes them.
  ui_->tLunVen->setText(QString::number(voce->ore[0]));
  ui_->tSabato->setText(QString::number(voce->ore[1]));
  ui_->tDomenica->setText(QString::number(voce->ore[2]));
  ui_->tNuovo->setFocus();
  ui_->cmdAggiungi->setText(QStringLiteral("Modifica"));
  if (conOre_) ui_->frameNuovo->setTitle(QStringLiteral("Modifica Centro di Costo"));
  ui_->cmdModifica->setEnabled(false);
  ui_->cmdElimina->setEnabled(false);
}

void frmCcosti::salva() {
  const auto id = ccosti_.salva(ui_->tNuovo->text(), {ui_->tLunVen->text(), ui_->tSabato->text(), ui_->tDomenica->text()});
  if (!id) {
    // The refused field is turned into a widget name: "descrizione" maps to tNuovo, others get a
    // 't' in front, so "Sabato" becomes "tSabato".
    metteFuoco(this, id.focus() == QLatin1String("descrizione") ? QStringLiteral("tNuovo") : u't' + id.focus());
    return;
  }
  ui_->cmdElimina->setEnabled(false);
  riempiElenco(*id);
  annulla();
}

void frmCcosti::elimina() {
  const int id = idSelezionato(ui_->lCCosti);
  // A refused or failed deletion leaves the list and buttons unchanged.
  if (id <= 0 || !ccosti_.elimina(id)) return;
  riempiElenco(-1);
  ui_->cmdElimina->setEnabled(false);
}

void frmCcosti::annulla() {
  // Zero means no record is being edited; left set, it would still refer to the one just saved or
  // abandoned.
  ccosti_.idCcostiCorrente = 0;
  for (QLineEdit* e : {ui_->tNuovo, ui_->tLunVen, ui_->tSabato, ui_->tDomenica}) e->clear();
  ui_->cmdAggiungi->setText(QStringLiteral("Aggiungi"));
  ui_->cmdAggiungi->setEnabled(false);
  if (conOre_) ui_->frameNuovo->setTitle(QStringLiteral("Nuovo Centro di Costo"));
}

}  // namespace brivanto
