/*
 * Edits the INAIL profiles in one dialog that is either browsing or editing, a switch made by
 * setEnabled. A choice in cProfili sets idProfiloCorrente_ and shows that profile with its fields
 * locked; cmdVisual_Click loads it again for editing and cmdNuovo_Click starts a blank one with id
 * 0. Saving gathers the fields with campi, lets ProfiliINAIL check and store them, then closes the
 * dialog after a creation or goes back to the list after a change. Region, province and office
 * form a chain in which each choice refills the next list.
 */
#include "frm_inail_profili.h"

#include <QSignalBlocker>

#include "apri_con_shell.h"
#include "campi_form.h"
#include "centra_form.h"
#include "chiusura_form.h"
#include "date.h"
#include "interazione.h"
#include "ui_frm_inail_profili.h"
#include "vista_elenco.h"

namespace brivanto {

// The start state is set before collega, so filling the lists and checking optTipo0 run none of
// the handlers. cmdVisual and cmdElimina stay off until a stored profile is chosen.
frmProfiliINAIL::frmProfiliINAIL(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmProfiliINAIL>()), logica_(contesto) {
  ui_->setupUi(this);
  selezionaAlFuoco(this);
  ui_->optTipo0->setChecked(true);
  setEnabled(false);
  caricaProfili(true);
  mostraElenco(ui_->cStato, ProfiliINAIL::stati());
  mostraElenco(ui_->cRegioni, logica_.regioni());
  ui_->cRegioni->setCurrentIndex(-1);
  ui_->cProvince->setEnabled(false);
  ui_->cSedeINAIL->setEnabled(false);
  abilitaNuovaSede();
  ui_->cmdVisual->setEnabled(false);
  ui_->cmdElimina->setEnabled(false);
  collega();
  centraForm(*this);
}

// Done in the destructor body, while ui_ and logica_ still exist.
frmProfiliINAIL::~frmProfiliINAIL() { staccaForm(this); }

void frmProfiliINAIL::collega() {
  connect(ui_->cProfili, &QComboBox::currentIndexChanged, this, &frmProfiliINAIL::cProfili_Click);
  connect(ui_->cmdVisual, &QPushButton::clicked, this, &frmProfiliINAIL::cmdVisual_Click);
  connect(ui_->cmdNuovo, &QPushButton::clicked, this, &frmProfiliINAIL::cmdNuovo_Click);
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &frmProfiliINAIL::cmdAnnulla_Click);
  connect(ui_->cmdElimina, &QPushButton::clicked, this, &frmProfiliINAIL::cmdElimina_Click);
  connect(ui_->cmdMemorizza, &QPushButton::clicked, this, &frmProfiliINAIL::cmdMemorizza_Click);
  connect(ui_->cRegioni, &QComboBox::currentIndexChanged, this, &frmProfiliINAIL::cRegioni_Click);
  connect(ui_->cProvince, &QComboBox::currentIndexChanged, this, &frmProfiliINAIL::cProvince_Click);
  connect(ui_->tDataAut, &QLineEdit::editingFinished, this, &frmProfiliINAIL::tDataAut_LostFocus);
  connect(ui_->cmdAggiungiSede, &QPushButton::clicked, this, &frmProfiliINAIL::cmdAggiungiSede_Click);
  connect(ui_->cLinkIstruzioni, &QPushButton::clicked, this,
          [this] { apriConShell(indirizzoIstruzioniLUL, c_.azioni); });
  // Both activated and textEdited fire for the user's own input alone, so mostra can fill the two
  // fields without flipping the type.
  connect(ui_->cCentri, &QComboBox::activated, this, [this] { ui_->optTipo0->setChecked(true); });
  connect(ui_->tRagioneSociale, &QLineEdit::textEdited, this, [this] { ui_->optTipo1->setChecked(true); });
  // Centre and business name exclude each other: leaving optTipo0 drops the centre, entering it
  // clears and locks the name.
  connect(ui_->optTipo0, &QRadioButton::toggled, this, [this](bool asd) {
    if (!asd) ui_->cCentri->setCurrentIndex(-1);
    if (asd) ui_->tRagioneSociale->clear();
    ui_->tRagioneSociale->setEnabled(!asd);
  });
}

void frmProfiliINAIL::caricaProfili(bool conNuovo) {
  // Without the blocker the refill would run cProfili_Click on passing selections. The list ends
  // with nothing chosen, so callers set the id and the buttons themselves.
  const QSignalBlocker blocco(ui_->cProfili);
  mostraElenco(ui_->cProfili, logica_.profili(conNuovo));
  ui_->cProfili->setCurrentIndex(-1);
}

// Browsing (false) or editing (true).
void frmProfiliINAIL::setEnabled(bool valore) {
  // This hides QWidget::setEnabled: only the frame and two buttons change, and the profile list
  // stays usable unless a caller locks it too. Called through a QWidget pointer, the name would
  // disable the whole dialog instead.
  ui_->fraDettaglio->setEnabled(valore);
  ui_->cmdAnnulla->setVisible(valore);
  ui_->cmdMemorizza->setVisible(valore);
}

void frmProfiliINAIL::svuotaCampi() {
  for (QLineEdit* t : {ui_->tNome, ui_->tRagioneSociale, ui_->tNumAut, ui_->tDataAut, ui_->tProgAssegnato,
                       ui_->tUltimoProg, ui_->tNomeSede, ui_->tCodiceUnita})
    t->clear();
  for (QComboBox* c : {ui_->cCentri, ui_->cStato, ui_->cRegioni}) c->setCurrentIndex(-1);
  // Dropping the region runs cRegioni_Click only if one was chosen, so provinces and offices are
  // emptied and locked here in either case.
  ui_->cProvince->clear();
  ui_->cSedeINAIL->clear();
  ui_->cProvince->setEnabled(false);
  ui_->cSedeINAIL->setEnabled(false);
  abilitaNuovaSede();
}

// A row with id 0 starts a new profile, a positive id shows the stored one, and no choice empties
// the fields. The row index is tested as well because an id of 0 alone could also mean that
// nothing is selected.
void frmProfiliINAIL::cProfili_Click() {
  const int id = idSelezionato(ui_->cProfili);
  if (id == 0 && ui_->cProfili->currentIndex() >= 0) return cmdNuovo_Click();
  idProfiloCorrente_ = std::max(id, 0);
  ui_->cmdVisual->setEnabled(id > 0);
  ui_->cmdElimina->setEnabled(id > 0);
  if (id > 0)
    recuperaProfiloINAIL(false);
  else
    svuotaCampi();
}

void frmProfiliINAIL::mostra(const DatiProfiloINAIL& d) {
  ui_->tNome->setText(d.nome);
  // The list is keyed by the character code of the state: "A" is looked up as 65, and campi turns
  // 65 back into "A". An empty state looks up -1.
  selezionaElemento(ui_->cStato, d.stato.isEmpty() ? -1 : d.stato.at(0).unicode());
  selezionaElemento(ui_->cCentri, int(d.idCentro));
  ui_->tRagioneSociale->setText(d.ragioneSociale);
  ui_->tNumAut->setText(d.numAut);
  ui_->tDataAut->setText(d.dataAut);
  ui_->tProgAssegnato->setText(d.primoProgr);
  ui_->tUltimoProg->setText(d.ultimoProgr);
  ui_->cRegioni->setCurrentIndex(ui_->cRegioni->findText(d.regione));
  // Called by hand because setCurrentIndex signals nothing when the region is the same as before.
  // The provinces must be in place before the next line searches them, and likewise the offices
  // after cProvince_Click.
  cRegioni_Click();
  // The search puts a space before the name, to match the list's entries; campi trims it off
  // again.
  ui_->cProvince->setCurrentIndex(ui_->cProvince->findText(u' ' + d.provincia));
  cProvince_Click();
  selezionaElemento(ui_->cSedeINAIL, int(d.idSede));
}

// Leaves everything as it was if the profile can't be read. The centres are listed first so that
// mostra can select one, and the type is set before the fields because its toggled handler clears
// the centre or the name.
void frmProfiliINAIL::recuperaProfiloINAIL(bool semModifica) {
  const std::optional<DatiProfiloINAIL> d = logica_.leggi(idProfiloCorrente_);
  if (!d) return;
  mostraElenco(ui_->cCentri, logica_.centri(idProfiloCorrente_));
  (d->tipo == QLatin1String("S") ? ui_->optTipo0 : ui_->optTipo1)->setChecked(true);
  mostra(*d);
  ui_->tProgAssegnato->setReadOnly(!logica_.primoModificabile(idProfiloCorrente_));
  setEnabled(semModifica);
  ui_->cProfili->setEnabled(!semModifica);
}

DatiProfiloINAIL frmProfiliINAIL::campi() const {
  DatiProfiloINAIL d;
  d.tipo = ui_->optTipo1->isChecked() ? QStringLiteral("C") : QStringLiteral("S");
  d.nome = ui_->tNome->text();
  // With no state chosen the profile is saved as "A".
  const int stato = idSelezionato(ui_->cStato);
  d.stato = stato > 0 ? QString(QChar(stato)) : QStringLiteral("A");
  d.idCentro = idSelezionato(ui_->cCentri);
  d.ragioneSociale = ui_->tRagioneSociale->text();
  d.regione = ui_->cRegioni->currentText();
  d.provincia = ui_->cProvince->currentText().trimmed();
  d.idSede = idSelezionato(ui_->cSedeINAIL);
  d.numAut = ui_->tNumAut->text();
  d.dataAut = ui_->tDataAut->text();
  d.primoProgr = ui_->tProgAssegnato->text();
  d.ultimoProgr = ui_->tUltimoProg->text();
  return d;
}

void frmProfiliINAIL::cmdVisual_Click() {
  recuperaProfiloINAIL(true);
  ui_->cmdElimina->setEnabled(false);
  ui_->cmdNuovo->setEnabled(false);
}

void frmProfiliINAIL::cmdNuovo_Click() {
  ui_->labProfili->setEnabled(false);
  ui_->cProfili->setEnabled(false);
  {
    // Keeps cProfili_Click from running inside this method, which it may itself have called.
    const QSignalBlocker blocco(ui_->cProfili);
    ui_->cProfili->setCurrentIndex(-1);
  }
  svuotaCampi();
  // The zero id is what makes cmdMemorizza_Click treat the save as a creation.
  idProfiloCorrente_ = 0;
  mostraElenco(ui_->cCentri, logica_.centri(0));
  ui_->cCentri->setCurrentIndex(-1);
  ui_->tProgAssegnato->setText(QStringLiteral("1"));
  // Lifts the lock that recuperaProfiloINAIL may have left from the last profile shown.
  ui_->tProgAssegnato->setReadOnly(false);
  ui_->tUltimoProg->setText(QStringLiteral("0"));
  selezionaElemento(ui_->cStato, 'A');
  setEnabled(true);
  ui_->tNome->setFocus();
}

// Typed changes are dropped by going through cProfili_Click again: after an edit the profile is
// still selected and is read back from logica_, after a new one nothing is selected and the fields
// are emptied.
void frmProfiliINAIL::cmdAnnulla_Click() {
  ui_->labProfili->setEnabled(true);
  ui_->cProfili->setEnabled(true);
  setEnabled(false);
  idProfiloCorrente_ = 0;
  cProfili_Click();
}

// caricaProfili resets the choice with signals blocked, so the id and the two buttons are brought
// in line here.
void frmProfiliINAIL::tornaAllElenco(bool conNuovo) {
  ui_->labProfili->setEnabled(true);
  ui_->cProfili->setEnabled(true);
  svuotaCampi();
  setEnabled(false);
  caricaProfili(conNuovo);
  idProfiloCorrente_ = 0;
  ui_->cmdVisual->setEnabled(false);
  ui_->cmdElimina->setEnabled(false);
}

void frmProfiliINAIL::cmdElimina_Click() {
  if (idProfiloCorrente_ <= 0 ||
      !c_.interazione.domanda(QStringLiteral("Sei sicuro di voler eliminare il profilo INAIL selezionato?"),
                              titoloAttenzione, Icona::domanda, true))
    return;
  switch (logica_.elimina(idProfiloCorrente_)) {
    case ProfiliINAIL::Eliminazione::conDocumenti:
      c_.interazione.messaggio(testoProfiloConDocumenti, titoloAttenzione, Icona::errore);
      return;
    case ProfiliINAIL::Eliminazione::eliminato: tornaAllElenco(true); return;
    // Nothing was removed, so the profile stays on screen.
    case ProfiliINAIL::Eliminazione::nonScritto: return;
  }
}

void frmProfiliINAIL::cmdMemorizza_Click() {
  const DatiProfiloINAIL d = campi();
  // A refusal names the field at fault, which gets the focus; the dialog stays in editing with the
  // input intact.
  if (const auto rifiuto = ProfiliINAIL::controlla(d)) {
    metteFuoco(this, rifiutoDetto(c_.interazione, *rifiuto).focus);
    return;
  }
  // Taken before salva, so the choice below can't depend on what the call does to the id.
  const bool nuovo = idProfiloCorrente_ <= 0;
  if (!logica_.salva(idProfiloCorrente_, d)) return;
  if (nuovo) {
    c_.interazione.messaggio(QStringLiteral("Il profilo INAIL è stato creato!"), QStringLiteral("Libro Unico del Lavoro"),
                             Icona::informazione);
    accept();
    return;
  }
  c_.interazione.messaggio(QStringLiteral("Modifica effettuata!"), QStringLiteral("Modifica profilo INAIL"),
                           Icona::informazione);
  tornaAllElenco(false);
}

// The blocker covers the clearing, the refill and the reset to no choice, so cProvince_Click never
// sees a province the user did not pick. The offices are therefore emptied here directly.
void frmProfiliINAIL::cRegioni_Click() {
  const QSignalBlocker blocco(ui_->cProvince);
  ui_->cSedeINAIL->clear();
  ui_->cSedeINAIL->setEnabled(false);
  ui_->cProvince->clear();
  const bool scelta = ui_->cRegioni->currentIndex() >= 0;
  ui_->cProvince->setEnabled(scelta);
  if (scelta) mostraElenco(ui_->cProvince, logica_.province(ui_->cRegioni->currentText()));
  ui_->cProvince->setCurrentIndex(-1);
}

void frmProfiliINAIL::cProvince_Click() {
  const bool scelta = ui_->cProvince->currentIndex() >= 0;
  ui_->cSedeINAIL->clear();
  ui_->cSedeINAIL->setEnabled(scelta);
  if (scelta) mostraElenco(ui_->cSedeINAIL, logica_.sedi(ui_->cRegioni->currentText(), ui_->cProvince->currentText()));
  ui_->cSedeINAIL->setCurrentIndex(-1);
  abilitaNuovaSede();
}

// An office not listed is added in the province chosen.
void frmProfiliINAIL::abilitaNuovaSede() {
  const bool provincia = ui_->cProvince->currentIndex() >= 0;
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->lNuovaSede, ui_->tNomeSede, ui_->tCodiceUnita,
                                                    ui_->cmdAggiungiSede})
    w->setEnabled(provincia);
}

void frmProfiliINAIL::cmdAggiungiSede_Click() {
  const EsitoAzione<qint64> sede =
      logica_.aggiungiSede(ui_->cRegioni->currentIndex() >= 0 ? ui_->cRegioni->currentText() : QString(),
                           ui_->cProvince->currentIndex() >= 0 ? ui_->cProvince->currentText() : QString(),
                           ui_->tNomeSede->text(), ui_->tCodiceUnita->text());
  if (!sede) {
    // A refusal without a reason shows no message and only moves the focus. The empty name is
    // ruled out first because findChild with a null name matches any child.
    if (!sede.rifiuto().motivo.isEmpty()) rifiutoDetto(c_.interazione, sede.rifiuto());
    if (QWidget* campo = sede.focus().isEmpty() ? nullptr : findChild<QWidget*>(sede.focus())) campo->setFocus();
    return;
  }
  // The offices are read again first, since the new one can be selected only once it is in the
  // list.
  cProvince_Click();
  selezionaElemento(ui_->cSedeINAIL, int(*sede));
  ui_->tNomeSede->clear();
  ui_->tCodiceUnita->clear();
}

// An empty date is accepted, and a valid one is rewritten in the form formatData gives. Otherwise
// the text stays as typed and the focus returns to it.
void frmProfiliINAIL::tDataAut_LostFocus() {
  const QString testo = ui_->tDataAut->text().trimmed();
  if (testo.isEmpty() || leggiDataTesto(testo).isValid()) {
    ui_->tDataAut->setText(formatData(testo));
    return;
  }
  c_.interazione.messaggio(QStringLiteral("La data indicata non è valida!"), titoloAttenzione, Icona::errore);
  ui_->tDataAut->setFocus();
}

}  // namespace brivanto
