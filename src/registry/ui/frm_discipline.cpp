/*
 * Lets the user keep the list of disciplines and link each to an entry of the CONI list. A search
 * fills the CONI list, a choice there becomes the pending link held in discipline_, and saving
 * stores it with the typed name. The same fields serve for adding and for modifying:
 * discipline_.idDisciplina and the button captions tell the two apart, and modoInserimento returns
 * to adding. Rows are matched to elencate_ and trovate_ by position, so each list and its vector
 * have to be filled together.
 */
#include "frm_discipline.h"

#include <QTreeWidget>

#include "campi_form.h"
#include "centra_form.h"
#include "ui_frm_discipline.h"

namespace brivanto {

frmDisciplineCONI::frmDisciplineCONI(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmDisciplineCONI>()), discipline_(contesto) {
  ui_->setupUi(this);
  preparaCampi(this, u'C');
  connect(ui_->tNuovo, &QLineEdit::textChanged, this,
          [this](const QString& t) { ui_->cmdAggiungi->setEnabled(!t.trimmed().isEmpty()); });
  connect(ui_->tRicercaCONI, &QLineEdit::textChanged, this, &frmDisciplineCONI::caricaDisciplineCONI);
  connect(ui_->listDisciplineCONI, &QTreeWidget::itemClicked, this, [this] { ui_->cmdSelDisciplina->setEnabled(true); });
  connect(ui_->listDisciplineCONI, &QTreeWidget::itemDoubleClicked, this, &frmDisciplineCONI::associa);
  connect(ui_->cmdSelDisciplina, &QPushButton::clicked, this, &frmDisciplineCONI::associa);
  connect(ui_->listDiscipline, &QTreeWidget::currentItemChanged, this, [this] {
    const int riga = rigaSelezionata();
    // The "generica" entry is locked, whatever its case or outer spaces: " Generica" leaves both
    // buttons off. With no current row the index is -1 and they are off too.
    const bool libera = riga >= 0 && elencate_[riga].descrizione.trimmed().compare(QLatin1String("generica"),
                                                                                    Qt::CaseInsensitive) != 0;
    ui_->cmdModifica->setEnabled(libera);
    ui_->cmdElimina->setEnabled(libera);
  });
  // A double click does not pass through the button's enabled state, which is why modifica asks
  // modificabile itself.
  connect(ui_->listDiscipline, &QTreeWidget::itemDoubleClicked, this, &frmDisciplineCONI::modifica);
  connect(ui_->cmdModifica, &QPushButton::clicked, this, &frmDisciplineCONI::modifica);
  connect(ui_->cmdAggiungi, &QPushButton::clicked, this, &frmDisciplineCONI::salva);
  connect(ui_->cmdElimina, &QPushButton::clicked, this, &frmDisciplineCONI::elimina);
  caricaDisciplineCONI(QString());
  caricaDiscipline();
  centraForm(*this);
}

// Defined here, where the Ui class is complete, as the unique_ptr needs it to delete the object.
frmDisciplineCONI::~frmDisciplineCONI() = default;

int frmDisciplineCONI::rigaSelezionata() const {
  return ui_->listDiscipline->indexOfTopLevelItem(ui_->listDiscipline->currentItem());
}

void frmDisciplineCONI::caricaDiscipline() {
  elencate_ = discipline_.elenco();
  ui_->listDiscipline->clear();
  // The row number is later used as an index into elencate_, so sorting the widget would make the
  // actions hit another discipline.
  for (const DisciplinaElencata& d : elencate_)
    ui_->listDiscipline->addTopLevelItem(new QTreeWidgetItem(QStringList{d.descrizione, d.descrCONI}));
  ui_->listDiscipline->resizeColumnToContents(0);
}

void frmDisciplineCONI::caricaDisciplineCONI(const QString& testo) {
  const auto trovate = discipline_.cercaCONI(testo);
  // A search without a result object keeps the previous rows and the pending link; an empty result
  // goes on and clears both.
  if (!trovate) return;
  trovate_ = *trovate;
  ui_->listDisciplineCONI->clear();
  for (const DisciplinaCONI& d : trovate_) ui_->listDisciplineCONI->addTopLevelItem(new QTreeWidgetItem(d.colonne));
  for (int i = 0; i < 3; ++i) ui_->listDisciplineCONI->resizeColumnToContents(i);
  // A new search drops the pending link, so modifica and modoInserimento have to set or reload
  // things in the right order around it.
  collega(0, {});
}

void frmDisciplineCONI::collega(qint64 id, const QString& testo) {
  discipline_.idCONIcollegata = id;
  ui_->lCONIass->setText(testo);
  ui_->lCONIass->setToolTip(testo);
}

void frmDisciplineCONI::associa() {
  const int riga = ui_->listDisciplineCONI->indexOfTopLevelItem(ui_->listDisciplineCONI->currentItem());
  if (riga < 0) return;
  // A row whose id is not positive clears the shown text, so choosing it removes the association.
  collega(trovate_[riga].id, trovate_[riga].id > 0 ? trovate_[riga].testo() : QString());
}

void frmDisciplineCONI::modifica() {
  // The caption doubles as the mode flag: changing the text set below without this test would
  // break cancelling.
  if (ui_->cmdModifica->text() == QLatin1String("Annulla")) {
    modoInserimento();
    return;
  }
  const int riga = rigaSelezionata();
  if (riga < 0 || !discipline_.modificabile(elencate_[riga].id)) return;
  const DisciplinaElencata& d = elencate_[riga];
  discipline_.idDisciplina = d.id;
  // Locked while modifying, so the current row cannot drift away from the idDisciplina being
  // edited.
  ui_->listDiscipline->setEnabled(false);
  ui_->tNuovo->setText(d.descrizione);
  collega(d.idCONI, d.descrCONI);
  ui_->cmdAggiungi->setText(QStringLiteral("Salva"));
  ui_->cmdModifica->setText(QStringLiteral("Annulla"));
  ui_->cmdElimina->setEnabled(false);
}

void frmDisciplineCONI::modoInserimento() {
  ui_->tNuovo->clear();
  ui_->tRicercaCONI->clear();
  // Clearing the search emits textChanged only if it held text, so the reload is also called
  // directly; it resets the pending link as well.
  caricaDisciplineCONI(QString());
  discipline_.idDisciplina = 0;
  ui_->cmdAggiungi->setText(QStringLiteral("Aggiungi"));
  ui_->cmdModifica->setText(QStringLiteral("Modifica"));
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->cmdElimina, ui_->cmdModifica, ui_->cmdSelDisciplina}) w->setEnabled(false);
  ui_->listDiscipline->setEnabled(true);
}

void frmDisciplineCONI::salva() {
  const EsitoAzione<> e =
      discipline_.salva(ui_->tNuovo->text(), discipline_.idCONIcollegata, ui_->lCONIass->text());
  if (!e) {
    // A failure leaves the typed text and the link in place for another try.
    if (!e.focus().isEmpty()) ui_->tNuovo->setFocus();
    return;
  }
  caricaDiscipline();
  modoInserimento();
  // Has to follow modoInserimento, which disables this button.
  ui_->cmdSelDisciplina->setEnabled(true);
}

void frmDisciplineCONI::elimina() {
  const int riga = rigaSelezionata();
  if (riga < 0 || !discipline_.elimina(elencate_[riga])) return;
  // The reload leaves no chosen row, so the buttons that act on one are turned off.
  ui_->cmdElimina->setEnabled(false);
  ui_->cmdModifica->setEnabled(false);
  caricaDiscipline();
}

}  // namespace brivanto
