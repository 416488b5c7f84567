/*
 * Lists the bank accounts of one centre and lets the user add, change or delete them through a
 * single set of fields. conti_ does the loading and storing, while the dialog moves values between
 * it and the widgets. The fields are either in insertion or in modification, told apart by
 * conti_.idConto (0 for insertion) and shown in the title and button captions.
 */
#include "frm_conti_correnti.h"

#include <QTreeWidget>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "campi_form.h"
#include "campi_tag.h"
#include "chiusura_form.h"
#include "iban.h"
#include "centra_form.h"
#include "indirizzi.h"
#include "interazione.h"
#include "ui_frm_conti_correnti.h"

namespace brivanto {

frmContiCorrenti::frmContiCorrenti(const Contesto& contesto, qint64 idCentro, QString nomeCentro, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmContiCorrenti>()),
      conti_(contesto, idCentro),
      nomeCentro_(std::move(nomeCentro)) {
  ui_->setupUi(this);
  preparaCampi(this, u'C');
  ui_->cCausale->addItems({QStringLiteral("SUPP"), QStringLiteral("SALA")});
  // Adding items to an empty combo box makes the first one current, so that choice is taken away
  // again.
  ui_->cCausale->setCurrentIndex(-1);
  // Blanks typed in the IBAN go when the field is left, and it shows in
  // capitals, as it will be stored.
  connect(ui_->txtConto, &QLineEdit::editingFinished, this,
          [this] { ui_->txtConto->setText(ibanNormalizzato(ui_->txtConto->text())); });
  connect(ui_->cCausale, &QComboBox::currentTextChanged, this,
          [this](const QString& c) { ui_->lCausale->setText(significatoCausale(c)); });
  connect(ui_->listConti, &QTreeWidget::itemClicked, this,
          [this] { ui_->cmdElimina->setEnabled(ui_->listConti->topLevelItemCount() > 0); });
  connect(ui_->listConti, &QTreeWidget::itemDoubleClicked, this, &frmContiCorrenti::modifica);
  connect(ui_->cmdAddConto, &QPushButton::clicked, this, &frmContiCorrenti::salva);
  connect(ui_->cmdElimina, &QPushButton::clicked, this, &frmContiCorrenti::elimina);
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &frmContiCorrenti::annulla);
  connect(ui_->cmdTAB, &QPushButton::clicked, this, [this] {
    apriConShell(indirizzoSitoProdotto + QStringLiteral("/videotutorial-conti-correnti/"), c_.azioni);
  });
  popolaConti();
  centraForm(*this);
}

frmContiCorrenti::~frmContiCorrenti() { staccaForm(this); }

// elencati_ and the tree are filled in the same order, so a line's index in one is its index in
// the other. modifica and elimina rely on this to find the account.
void frmContiCorrenti::popolaConti() {
  elencati_ = conti_.popolaConti();
  ui_->listConti->clear();
  for (const ContoElencato& conto : elencati_) ui_->listConti->addTopLevelItem(new QTreeWidgetItem(conto.colonne));
  for (int i = 0; i < 4; ++i) ui_->listConti->resizeColumnToContents(i);
}

void frmContiCorrenti::modifica() {
  const int riga = ui_->listConti->indexOfTopLevelItem(ui_->listConti->currentItem());
  if (riga < 0 ||
      !c_.interazione.domanda(QStringLiteral("Sei sicuro di voler modificare il contocorrente?"), titoloAttenzione,
                              Icona::domanda, true))
    return;
  // The fields are emptied first, so that nothing of the previous account stays when carica
  // returns no row.
  pulisciCampi(this, u'1');
  conti_.idConto = elencati_[riga].id;
  if (const auto riga = conti_.carica()) caricaCampi(*riga, this, u'1');
  ui_->frameConto->setTitle(QStringLiteral("Modifica informazioni sul conto corrente"));
  ui_->cmdAddConto->setText(QStringLiteral("Modifica"));
  ui_->cmdAnnulla->setText(QStringLiteral("Annulla"));
}

void frmContiCorrenti::modoInserimento() {
  pulisciCampi(this, u'1');
  ui_->cCausale->setCurrentIndex(-1);
  conti_.idConto = 0;
  ui_->frameConto->setTitle(QStringLiteral("Inserimento nuovo conto corrente"));
  ui_->cmdAddConto->setText(QStringLiteral("Aggiungi"));
  ui_->cmdAnnulla->setText(QStringLiteral("Chiudi"));
}

// A refused save leaves the list and the mode as they are, so the user can correct the entry and
// try again.
void frmContiCorrenti::salva() {
  const auto campi = campiGruppo(this, u'1', c_.interazione);
  if (!campi) return;
  const EsitoAzione<> e = conti_.salva(*campi);
  if (!e) {
    metteFuoco(this, e.focus());
    return;
  }
  popolaConti();
  modoInserimento();
}

void frmContiCorrenti::elimina() {
  const int riga = ui_->listConti->indexOfTopLevelItem(ui_->listConti->currentItem());
  if (riga < 0 || !conti_.elimina(elencati_[riga], nomeCentro_)) return;
  popolaConti();
}

void frmContiCorrenti::annulla() {
  // The caption is read before modoInserimento, which sets it to "Chiudi" in either case. Read
  // afterwards, it would close the dialog at once, while the first press should only drop a
  // modification and the second one close.
  const bool chiudi = ui_->cmdAnnulla->text() == QLatin1String("Chiudi");
  modoInserimento();
  if (chiudi) close();
}

}  // namespace brivanto
