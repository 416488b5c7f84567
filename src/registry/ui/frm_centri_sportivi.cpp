/*
 * Inserts, modifies and deletes sports centres and opens their bank accounts. The form is either
 * in insert mode or showing a stored centre, and cCentri_Click() and modoInserimento() switch
 * between the two. Region, province and comune are linked: choosing one refills the next, except
 * while a record is being loaded, when caricamento_ or blocked signals hold this back. centri_
 * keeps the id of the current centre and does the storing, and changes that affect other windows
 * are reported through the session's aggiornaLista.
 */
#include "frm_centri_sportivi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "campi_form.h"
#include "campi_tag.h"
#include "centra_form.h"
#include "filtro_tasti.h"
#include "frm_conti_correnti.h"
#include "indirizzi.h"
#include "interazione.h"
#include "riempitori.h"
#include "sessione.h"
#include "verifica_codice_fiscale.h"
#include "ui_frm_centri_sportivi.h"
#include "vista_elenco.h"

namespace brivanto {

frmCentri::frmCentri(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmCentri>()),
      web_(contesto.http, contesto.interazione, indirizziWEB(contesto)),
      centri_(contesto, web_) {
  ui_->setupUi(this);
  for (QLineEdit* e : {ui_->tEmail, ui_->tPEC}) installaFiltroTasti(e, u'E');
  for (QLineEdit* e : {ui_->tIVA, ui_->tCAP}) installaFiltroTasti(e, u'I');
  installaFiltroTasti(ui_->tTelefono, u'F');
  preparaCampi(this, u'C');
  // Tax codes as the program keeps them: without blanks, in capitals.
  for (QLineEdit* e : {ui_->tCodFiscale, ui_->tCFrappresentante, ui_->tCFrappresentante2})
    connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(CodiceFiscale(e->text()).testo()); });
  ui_->cForma->addItems({QStringLiteral("ASD"), QStringLiteral("SSD")});
  ui_->cForma->setCurrentIndex(-1);
  // Filled before the signals are connected, so the first load cannot run the region handler.
  caricaElenchi();
  // activated is emitted only for the user's choice, so code can change the selection without
  // loading a centre. The region and province combos use currentIndexChanged, which code triggers
  // too, hence their guards.
  connect(ui_->cCentri, &QComboBox::activated, this, &frmCentri::cCentri_Click);
  connect(ui_->cRegioni, &QComboBox::currentIndexChanged, this, &frmCentri::cRegioni_Click);
  connect(ui_->cProvince, &QComboBox::currentIndexChanged, this, &frmCentri::cProvince_Click);
  connect(ui_->cDirettore, &QComboBox::activated, this, &frmCentri::cDirettore_Click);
  connect(ui_->cmdInsCentro, &QPushButton::clicked, this, &frmCentri::cmdInsCentro_Click);
  connect(ui_->cmdElimina, &QPushButton::clicked, this, &frmCentri::cmdElimina_Click);
  // "Chiudi" closes, whatever is on screen: a centre just inserted or
  // loaded included. The blank entry of the list starts a new centre.
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &frmCentri::reject);
  connect(ui_->cmdConti, &QPushButton::clicked, this, &frmCentri::cmdConti_Click);
  connect(ui_->cmdVideo, &QPushButton::clicked, this, [this] {
    apriConShell(indirizzoSitoProdotto + QStringLiteral("/videotutorial-centrisportivi/"), c_.azioni);
  });
  modoInserimento();
  centraForm(*this);
}

frmCentri::~frmCentri() = default;

void frmCentri::caricaElenchi() {
  const QString id = QStringLiteral("id");
  caricaCombo(c_.db, ui_->cCentri, 0, QStringLiteral("centrisportivi"), opzioneTutti, id, QStringLiteral("NomeCentro"));
  caricaCombo(c_.db, ui_->cRegioni, 0, QStringLiteral("regions"), QString(), id, QStringLiteral("nome"));
  caricaCombo(c_.db, ui_->cDirettore, 0, QStringLiteral("dipendenti"), opzioneTutti, id, QStringLiteral("cognome"),
              QStringLiteral("nome"));
  // Both lists are sorted by the text shown once loaded, and the selection is then cleared so that
  // no centre or director appears chosen.
  for (QComboBox* c : {ui_->cCentri, ui_->cDirettore}) {
    c->model()->sort(0);
    c->setCurrentIndex(-1);
  }
  ui_->cRegioni->setCurrentIndex(-1);
}

// Insert mode: no centre loaded, the place combos waiting for a region.
void frmCentri::modoInserimento() {
  svuotaCampi();
  // With no current centre a save inserts; deletion and bank accounts, which need a stored centre,
  // are disabled below.
  centri_.idCentroCorrente = 0;
  centri_.idPresenze = 0;
  ui_->cCentri->setCurrentIndex(-1);
  ui_->cmdInsCentro->setText(QStringLiteral("Inserisci"));
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->cmdElimina, ui_->cmdConti, ui_->cProvince, ui_->cComuni,
                                                   ui_->et_cProvince, ui_->et_cComuni})
    w->setEnabled(false);
}

// The fields emptied: the place combos do not refill their dependants.
void frmCentri::svuotaCampi() {
  // The blockers last until the function returns, so emptying the fields cannot start
  // cRegioni_Click() or cProvince_Click().
  const QSignalBlocker regioni(ui_->cRegioni), province(ui_->cProvince);
  pulisciCampi(this, u'1');
}

// A centre to modify; the blank entry goes back to inserting a new one.
void frmCentri::cCentri_Click() {
  const int id = idSelezionato(ui_->cCentri);
  if (id <= 0) {
    modoInserimento();
    return;
  }
  // Emptied first, so that nothing of the previously shown centre remains in fields the new record
  // does not fill.
  svuotaCampi();
  const auto riga = centri_.carica(id);
  c_.interazione.cursoreAttesa(true);
  // Set around the whole load: otherwise selecting the stored region would refill the provinces
  // and lose the lists prepared here.
  caricamento_ = true;
  // Provinces and comuni are loaded without a filter, so the stored ones can be selected whatever
  // the region.
  caricaCombo(c_.db, ui_->cProvince, 0, QStringLiteral("districts"), QString(), QStringLiteral("id"), QStringLiteral("nome"));
  caricaCombo(c_.db, ui_->cComuni, 0, QStringLiteral("cities"), QString(), QStringLiteral("id"), QStringLiteral("nome"));
  if (riga) caricaCampi(*riga, this, u'1');
  caricamento_ = false;
  c_.interazione.cursoreAttesa(false);
  ui_->cmdInsCentro->setText(QStringLiteral("Modifica"));
  // The place fields with their captions, as choosing a region enables them.
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->cmdElimina, ui_->cmdConti, ui_->cProvince, ui_->cComuni,
                                                   ui_->et_cProvince, ui_->et_cComuni})
    w->setEnabled(true);
}

void frmCentri::cRegioni_Click() {
  if (caricamento_) return;
  regioneScelta(c_.db, ui_->cRegioni, ui_->cProvince, ui_->et_cProvince, ui_->cComuni, ui_->et_cComuni);
}

void frmCentri::cProvince_Click() {
  // A negative id means no province is selected, as when its list is being emptied; there are no
  // comuni to load then.
  if (caricamento_ || idSelezionato(ui_->cProvince) < 0) return;
  caricaComuni(c_.db, ui_->cComuni, idSelezionato(ui_->cProvince));
  // No comune is preselected, so the first of the list is not saved by oversight.
  ui_->cComuni->setCurrentIndex(-1);
  ui_->cComuni->setEnabled(true);
  ui_->et_cComuni->setEnabled(true);
}

// Only informs: the chosen director stays selected. The blank entry gives no message.
void frmCentri::cDirettore_Click() {
  if (idSelezionato(ui_->cDirettore) <= 0) return;
  c_.interazione.messaggio(CentriSportivi::avvisoDirettore(), titoloAttenzione, Icona::informazione);
}

void frmCentri::cmdInsCentro_Click() {
  const auto campi = campiGruppo(this, u'1', c_.interazione);
  if (!campi) return;
  const EsitoAzione<> e = centri_.salva(*campi);
  // Looked at before the outcome, because the combo must match what centri_ did with the director
  // even when the save is refused.
  if (centri_.direttoreTolto) ui_->cDirettore->setCurrentIndex(-1);
  // Combined with the earlier value, so a request to refresh already pending is not cancelled by a
  // save that needs none.
  c_.sessione.aggiornaLista = c_.sessione.aggiornaLista || centri_.aggiornaLista;
  if (!e) {
    metteFuoco(this, e.focus());
    return;
  }
  // The lists are read again because the save may have added or renamed a centre; this precedes
  // the reset, which clears the selection.
  caricaElenchi();
  modoInserimento();
  // A new centre stays on screen, ready for its bank accounts.
  if (centri_.idInserito > 0) mostraCentro(centri_.idInserito);
}

void frmCentri::mostraCentro(qint64 idCentro) {
  if (idCentro <= 0) return;
  selezionaElemento(ui_->cCentri, int(idCentro));
  // The centre is loaded only if it was really found in the list; otherwise the handler would act
  // on whatever else is selected. The call is explicit because selecting from code does not emit
  // activated.
  if (idSelezionato(ui_->cCentri) == idCentro) cCentri_Click();
}

void frmCentri::cmdElimina_Click() {
  // If the deletion is refused, the centre stays on screen and nothing is reloaded.
  if (!centri_.elimina(ui_->tNome->text())) return;
  c_.sessione.aggiornaLista = true;
  caricaElenchi();
  modoInserimento();
}

void frmCentri::cmdConti_Click() {
  // The button is enabled only while a centre is loaded, so the id passed here is that of a stored
  // one.
  frmContiCorrenti conti(c_, centri_.idCentroCorrente, ui_->tNome->text(), this);
  conti.exec();
}

}  // namespace brivanto
