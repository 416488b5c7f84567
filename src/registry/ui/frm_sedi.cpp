/*
 * Runs a dialog that lists the places of work and edits one at a time in a group of fields below
 * one shared set of buttons. It is either inserting, with sedi_.idSede at 0, or modifying the
 * place whose id modifica put there; a successful save returns it to inserting. Region, province
 * and comune form a cascade in which a change of one reloads or empties the next. The flags
 * caricamento_ and svuotando_ hold that cascade back while the code itself sets the fields.
 */
#include "frm_sedi.h"

#include <QListWidget>
#include <QScopedValueRollback>

#include "ambiente_dati.h"
#include "campi_form.h"
#include "campi_tag.h"
#include "centra_form.h"
#include "interazione.h"
#include "riempitori.h"
#include "sessione.h"
#include "ui_frm_sedi.h"
#include "vista_elenco.h"

namespace brivanto {

frmSedi::frmSedi(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmSedi>()), sedi_(contesto) {
  ui_->setupUi(this);
  preparaCampi(this, u'C');
  riempiElenco(true);
  caricaCombo(c_.db, ui_->cRegioni, 0, QStringLiteral("regions"), QString(), QStringLiteral("id"),
              QStringLiteral("nome"));
  ui_->cRegioni->setCurrentIndex(-1);
  connect(ui_->tNuovo, &QLineEdit::textChanged, this,
          [this](const QString& t) { ui_->cmdAggiungi->setEnabled(!t.trimmed().isEmpty()); });
  connect(ui_->lSedi, &QListWidget::currentRowChanged, this, &frmSedi::selezione);
  connect(ui_->lSedi, &QListWidget::itemDoubleClicked, this, &frmSedi::modifica);
  connect(ui_->cRegioni, &QComboBox::currentIndexChanged, this, &frmSedi::cRegioni_Click);
  connect(ui_->cProvince, &QComboBox::currentIndexChanged, this, &frmSedi::cProvince_Click);
  connect(ui_->cmdModifica, &QPushButton::clicked, this, &frmSedi::modifica);
  connect(ui_->cmdAggiungi, &QPushButton::clicked, this, &frmSedi::salva);
  connect(ui_->cmdElimina, &QPushButton::clicked, this, &frmSedi::elimina);
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &frmSedi::annulla);
  modoInserimento();
  centraForm(*this);
}

frmSedi::~frmSedi() = default;

void frmSedi::riempiElenco(bool conIndirizzo) {
  mostraElenco(ui_->lSedi, sedi_.elenco(conIndirizzo));
}

// The text of a list row up to its first space is what sedi_ is asked about: "AB Palestra" gives
// "AB". With no current row (-1) both buttons go off.
void frmSedi::selezione() {
  const int riga = ui_->lSedi->currentRow();
  const bool modificabile = riga >= 0 && sedi_.modificabile(ui_->lSedi->item(riga)->text().section(u' ', 0, 0));
  ui_->cmdModifica->setEnabled(modificabile);
  ui_->cmdElimina->setEnabled(modificabile);
}

void frmSedi::cRegioni_Click() {
  ui_->cProvince->setEnabled(true);
  if (caricamento_) return;
  if (!svuotando_) caricaProvince(c_.db, ui_->cProvince, idSelezionato(ui_->cRegioni));
  // Dropping the selection can fire cProvince_Click, which enables the comuni, so they are emptied
  // and disabled only afterwards.
  ui_->cProvince->setCurrentIndex(-1);
  ui_->cComuni->clear();
  ui_->cComuni->setEnabled(false);
}

void frmSedi::cProvince_Click() {
  ui_->cComuni->setEnabled(true);
  if (caricamento_ || idSelezionato(ui_->cProvince) < 0) return;
  caricaComuni(c_.db, ui_->cComuni, idSelezionato(ui_->cProvince));
  ui_->cComuni->setCurrentIndex(-1);
}

// A double click arrives here whatever the state of cmdModifica, hence the second check of
// modificabile.
void frmSedi::modifica() {
  const int riga = ui_->lSedi->currentRow();
  if (riga < 0 || !sedi_.modificabile(ui_->lSedi->item(riga)->text().section(u' ', 0, 0))) return;
  svuotaCampi();
  sedi_.idSede = idSelezionato(ui_->lSedi);
  if (sedi_.idSede <= 0) return;
  c_.interazione.cursoreAttesa(true);
  // While this is set the region and province handlers only enable the next combo. Without it,
  // setting the region would reload the provinces and empty the comuni that caricaCampi has to
  // select from.
  caricamento_ = true;
  caricaCombo(c_.db, ui_->cComuni, 0, QStringLiteral("cities"), QString(), QStringLiteral("id"), QStringLiteral("nome"));
  caricaCombo(c_.db, ui_->cProvince, 0, QStringLiteral("districts"), QString(), QStringLiteral("id"), QStringLiteral("nome"));
  if (const auto riga = sedi_.carica()) caricaCampi(*riga, this, u'1');
  caricamento_ = false;
  c_.interazione.cursoreAttesa(false);
  ui_->cmdAggiungi->setText(QStringLiteral("Modifica"));
  ui_->cmdAnnulla->setText(QStringLiteral("Annulla"));
  ui_->frameSede->setTitle(QStringLiteral("Modifica sede"));
  ui_->cmdModifica->setEnabled(false);
  ui_->lSedi->setEnabled(false);
  ui_->tNuovo->setFocus();
}

// The fields emptied: the region empties the comuni, but does not read
// the provinces of no region.
void frmSedi::svuotaCampi() {
  const QScopedValueRollback<bool> svuotando(svuotando_, true);
  pulisciCampi(this, u'1');
}

void frmSedi::modoInserimento() {
  svuotaCampi();
  sedi_.idSede = 0;
  ui_->cmdAggiungi->setText(QStringLiteral("Inserisci"));
  ui_->cmdAnnulla->setText(QStringLiteral("Chiudi"));
  ui_->frameSede->setTitle(QStringLiteral("Nuova sede"));
  ui_->lSedi->setEnabled(true);
  ui_->lSedi->setCurrentRow(-1);
  // This comes last because emptying the fields can run cRegioni_Click, which enables the
  // provinces again.
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->cmdModifica, ui_->cmdElimina, ui_->cProvince, ui_->cComuni}) w->setEnabled(false);
}

void frmSedi::salva() {
  const auto campi = campiGruppo(this, u'1', c_.interazione);
  if (!campi) return;
  const EsitoAzione<> e = sedi_.salva(*campi);
  // On failure the mode and the typed fields stay as they are, and the focus goes where the error
  // points.
  if (!e) {
    metteFuoco(this, e.focus());
    return;
  }
  riempiElenco(true);
  modoInserimento();
}

void frmSedi::elimina() {
  const int id = idSelezionato(ui_->lSedi);
  if (id <= 0 || !sedi_.elimina(id)) return;
  riempiElenco(false);
  ui_->cmdElimina->setEnabled(false);
}

void frmSedi::annulla() {
  // The caption doubles as the mode: modoInserimento writes "Chiudi" and modifica writes
  // "Annulla", so a changed caption must be changed here too.
  if (ui_->cmdAnnulla->text() == QLatin1String("Chiudi")) {
    close();
    return;
  }
  modoInserimento();
}

}  // namespace brivanto
