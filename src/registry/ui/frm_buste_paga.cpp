/*
 * Composes and edits a collaborator's payslips, working out the derived figures as the fields
 * change. Text changes reach guarded handlers, which call the ricalcola functions; these read the
 * widgets, pass the values to the calculation functions and write the results back into the same
 * form. Two flags break the loop this would cause: calcolando_ while results are written, sospesi_
 * while code loads or empties fields. collegaValoriFissi() links the payslip type and fixed values
 * held by another tab, and prepara() then sets the tab up for one collaborator. Saving goes
 * through buste_, after which the form returns to a new payslip and the list is read again.
 */
#include "frm_buste_paga.h"

#include <QScopedValueRollback>
#include <QTreeWidget>

#include "campi_form.h"
#include "campi_tag.h"
#include "date.h"
#include "filtro_tasti.h"
#include "frm_centri_costo.h"
#include "frm_centri_sportivi.h"
#include "frm_discipline.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "numero_generale.h"
#include "orologio.h"
#include "riempitori.h"
#include "sessione.h"
#include "ui_frm_buste_paga.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

Money valore(const QLineEdit* campo) { return importoCampo(campo->text()); }
// The pay rates are kept in labels, so their shown text is also the input of the balance.
Money valore(const QLabel* etichetta) { return importoCampo(etichetta->text()); }
// Hours as the field reads them; none while its text is no quantity.
std::optional<Money> ore(const QLineEdit* campo) { return quantitaCampo(campo->text()); }

}  // namespace

SchedaBuste::SchedaBuste(const Contesto& contesto, QWidget* genitore)
    : QWidget(genitore), c_(contesto), ui_(std::make_unique<Ui::SchedaBuste>()), buste_(contesto) {
  ui_->setupUi(this);
  for (QLineEdit* e : {ui_->tGGmensili, ui_->tHHgiorno, ui_->tGGextra, ui_->tGGferie}) installaFiltroTasti(e, u'I');
  // Overtime and leave are hours: the point is their decimal comma.
  for (QLineEdit* e : {ui_->tHHextra, ui_->tHHpermesso}) installaFiltroTasti(e, GenereNumero::quantita);
  for (QLineEdit* e : {ui_->tNettoB, ui_->tAcconti, ui_->tImpExtraBusta,
                       ui_->tSaldoFinale, ui_->tAssegniFam, ui_->tTolmo, ui_->tCompLordoB, ui_->tIRPEFB, ui_->tAddREGB,
                       ui_->tAddCOMB, ui_->tContrDip, ui_->tContrAzienda, ui_->tFondoAziendaB, ui_->tFondoDip,
                       ui_->tINAIL, ui_->tTFRB, ui_->tNettoA, ui_->tFatturaNETTO, ui_->tFatturaLORDO})
    installaFiltroTasti(e, u'S');
  preparaCampi(this, u'C');
  ui_->listBustePaga->setToolTip(QStringLiteral("Fai doppio click per modificare la busta paga"));
  collega();
}

SchedaBuste::~SchedaBuste() = default;

// Contributions, INAIL and similar fields are both watched here and written by ricalcolaNetto();
// the check in occupato() keeps that writing from starting another calculation.
void SchedaBuste::collega() {
  for (QLineEdit* e : {ui_->tCompLordoB, ui_->tIRPEFB, ui_->tAddREGB, ui_->tAddCOMB, ui_->tContrDip,
                       ui_->tContrAzienda, ui_->tFondoDip, ui_->tFondoAziendaB, ui_->tINAIL, ui_->tTFRB,
                       ui_->tAssegniFam, ui_->tTolmo})
    connect(e, &QLineEdit::textChanged, this, &SchedaBuste::calcolaNettoBusta);
  for (QLineEdit* e : {ui_->tGGmensili, ui_->tHHgiorno, ui_->tHHextra, ui_->tGGextra, ui_->tHHpermesso, ui_->tGGferie,
                       ui_->tAcconti, ui_->tImpExtraBusta})
    connect(e, &QLineEdit::textChanged, this, &SchedaBuste::calcolaNettoGarantito);
  connect(ui_->tNettoB, &QLineEdit::textChanged, this, &SchedaBuste::nettoMensileCambiato);
  connect(ui_->tFatturaNETTO, &QLineEdit::textChanged, this, &SchedaBuste::calcolaFattura);
  connect(ui_->cIVA, &QComboBox::currentIndexChanged, this, &SchedaBuste::calcolaFattura);
  connect(ui_->listBustePaga, &QTreeWidget::itemDoubleClicked, this, &SchedaBuste::listBustePaga_DblClick);
  connect(ui_->cmdInsBustaPaga, &QPushButton::clicked, this, &SchedaBuste::cmdInsBustaPaga_Click);
  connect(ui_->cmdAnnBustaPaga, &QPushButton::clicked, this, &SchedaBuste::nuovaBusta);
  // The forms of the master tables, then their lists again.
  connect(ui_->cmdAddCentroD, &QPushButton::clicked, this, [this] {
    // exec() returns once the dialog is closed, so the list is reloaded with whatever was changed
    // there, keeping the current choice.
    frmCentri(c_, this).exec();
    riempiCombo(ui_->cCentriD, QStringLiteral("centriSportivi"), QStringLiteral("sigla"));
  });
  connect(ui_->cCCosto1, &QPushButton::clicked, this, [this] {
    frmCcosti(c_, c_.impostazioni.opzCcostiNEW != 0, this).exec();
    riempiCombo(ui_->cCdC1, QStringLiteral("ccosti"), QStringLiteral("descrizione"));
  });
  connect(ui_->cmdAddDisciplina1, &QPushButton::clicked, this, [this] {
    frmDisciplineCONI(c_, this).exec();
    riempiCombo(ui_->cDiscipline1, QStringLiteral("discipline"), QStringLiteral("descrizione"));
  });
}

// To be called once: a second call would add a second set of connections. The widgets belong to
// the caller and are kept as bare pointers, used again whenever the type changes.
void SchedaBuste::collegaValoriFissi(const ValoriFissi& fissi) {
  // Stored before connecting, because tipoScelto() reads the widgets through fissi_.
  fissi_ = fissi;
  connect(fissi.tipo, &QComboBox::currentIndexChanged, this, &SchedaBuste::tipoScelto);
  // Setting the gross here fires its own textChanged, so the payslip is recalculated by the same
  // path as typing, unless calculations are suspended.
  connect(fissi.lordoFisso, &QLineEdit::textChanged, ui_->tCompLordoB, &QLineEdit::setText);
  connect(fissi.nettoMensile, &QLineEdit::textChanged, ui_->tNettoB, &QLineEdit::setText);
  const std::pair<QLineEdit*, QLabel*> paghe[] = {{fissi.pagaGiornaliera, ui_->lPagaGG},
                                                  {fissi.costoOrario, ui_->lPagaHH},
                                                  {fissi.costoStraordinario, ui_->lPagaHHextra}};
  // A label does not signal a change of its text, so the balance has to be asked for explicitly
  // after each copy.
  for (const auto& [campo, etichetta] : paghe)
    connect(campo, &QLineEdit::textChanged, this, [this, etichetta](const QString& testo) {
      etichetta->setText(testo);
      calcolaNettoGarantito();
    });
}

// buste_ must know the collaborator before the list is read from it. Clearing idBustaCorrente
// makes the next save concern a new payslip rather than one opened for the previous collaborator.
void SchedaBuste::prepara(qint64 idDip, bool solaLettura, const QString& nome, const QString& cognome) {
  buste_.idDip = idDip;
  buste_.solaLettura = solaLettura;
  buste_.nome = nome;
  buste_.cognome = cognome;
  buste_.idBustaCorrente = 0;
  preparaCompetenza();
  visBustePaga();
  // Calls the unguarded function, so the figures are worked out even if the card has suspended
  // calculations.
  ricalcolaNetto();
}

// Reloads a combo and restores its selection by id, since positions may shift when records are
// added. If nothing was selected, it stays so after the reload.
void SchedaBuste::riempiCombo(QComboBox* combo, const QString& tabella, const QString& testo) {
  const int scelto = idSelezionato(combo);
  caricaCombo(c_.db, combo, scelto, tabella, {}, QStringLiteral("id"), testo);
  if (scelto < 0) selezionaIndice(combo, -1);
}

// The competence lists, the current month and year shown; the VAT list.
void SchedaBuste::preparaCompetenza() {
  riempiCombo(ui_->cCentriD, QStringLiteral("centriSportivi"), QStringLiteral("sigla"));
  riempiCombo(ui_->cCdC1, QStringLiteral("ccosti"), QStringLiteral("descrizione"));
  riempiCombo(ui_->cDiscipline1, QStringLiteral("discipline"), QStringLiteral("descrizione"));
  const QDate oggi = c_.orologio.oggi();
  ui_->cAnno1->clear();
  // From eight years back to the current one, plus the next year in December: nine entries
  // normally, ten in that month.
  for (int a = oggi.year() - 8; a <= oggi.year() + (oggi.month() == 12 ? 1 : 0); ++a)
    ui_->cAnno1->addItem(QString::number(a), a);
  // Selected by value rather than position, so changing the range above cannot select the wrong
  // year.
  ui_->cAnno1->setCurrentIndex(ui_->cAnno1->findData(oggi.year()));
  ui_->cMesi1->clear();
  for (int m = 1; m <= 12; ++m) ui_->cMesi1->addItem(nomeMese(m), m);
  // Months are added in order, so January is index 0; cmdInsBustaPaga_Click adds 1 to get the
  // month number back.
  ui_->cMesi1->setCurrentIndex(oggi.month() - 1);
  // Each rate stands for the code stored: the item data is its first character.
  ui_->cIVA->clear();
  for (const char* aliquota : {" 22 %", "  0 %"}) {
    const QString testo = QString::fromLatin1(aliquota);
    // The blanks pad the display only. Both texts begin with one, so without trimming the two
    // rates would get the same code.
    ui_->cIVA->addItem(testo, codiceCarattere(testo.trimmed()));
  }
  ui_->cIVA->setCurrentIndex(0);
}

// The type shows its fixed values and enables the frames it uses; no type
// leaves both tabs as they are.
void SchedaBuste::tipoScelto() {
  const TipoBusta tipo = tipoBusta(fissi_.tipo->currentData().toInt());
  const auto aspetto = aspettoBusta(tipo);
  // Leaves before tipoBustaCorrente_ is assigned, so the calculations also keep using the previous
  // type.
  if (fissi_.tipo->currentIndex() < 0 || !aspetto) return;
  tipoBustaCorrente_ = tipo;
  // Same order as the labels in fissi_.etichette, which are matched to the fields by index.
  const std::pair<QLineEdit*, bool> campi[] = {{fissi_.lordoFisso, aspetto->lordoFisso},
                                               {fissi_.nettoMensile, aspetto->nettoMensile},
                                               {fissi_.pagaGiornaliera, aspetto->pagaGiornaliera},
                                               {fissi_.costoOrario, aspetto->costoOrario},
                                               {fissi_.costoStraordinario, aspetto->costoStraordinario}};
  for (int i = 0; i < int(std::size(campi)); ++i) {
    campi[i].first->setVisible(campi[i].second);
    // The caller may supply fewer labels than fields; the surplus fields are then shown or hidden
    // alone.
    if (i < fissi_.etichette.size()) fissi_.etichette[i]->setVisible(campi[i].second);
  }
  ui_->frameGestione->setEnabled(aspetto->gestione);
  ui_->frameAmministrazione->setEnabled(aspetto->amministrazione);
  ui_->frameFatture->setEnabled(aspetto->fatture);
}

// True while code rather than the user is writing the fields. The change handlers ask this first,
// whereas the ricalcola functions do not and run whenever they are called.
bool SchedaBuste::occupato() const { return sospesi_ || calcolando_; }

void SchedaBuste::calcolaNettoBusta() {
  if (!occupato()) ricalcolaNetto();
}

void SchedaBuste::calcolaNettoGarantito() {
  if (!occupato()) ricalcolaSaldo();
}

// The contributions, INAIL and the net of a payslip, then the balance.
void SchedaBuste::ricalcolaNetto() {
  // The rollback restores the earlier value on every exit. The nested one in ricalcolaSaldo()
  // therefore returns the flag to true, and it drops to false only when this function ends.
  const QScopedValueRollback<bool> scrivendo(calcolando_, true);
  const VociLordo v{tipoBustaCorrente_,    valore(ui_->tCompLordoB), valore(ui_->tIRPEFB),
                    valore(ui_->tAddREGB), valore(ui_->tAddCOMB),    valore(ui_->tFondoDip),
                    valore(ui_->tAssegniFam), valore(ui_->tTolmo)};
  // With no result the four fields keep their text, but the balance below is still worked out.
  if (const auto n = brivanto::calcolaNettoBusta(v)) {
    ui_->tContrDip->setText(formatEuro(n->contrDip));
    ui_->tContrAzienda->setText(formatEuro(n->contrAzienda));
    ui_->tINAIL->setText(formatEuro(n->inail));
    ui_->tNettoA->setText(formatEuro(n->nettoA));
  }
  // Must come last, because the balance reads the net back from tNettoA, written just above.
  ricalcolaSaldo();
}

// Gathers the fields and the pay labels into one structure and writes the final balance. When the
// calculation gives no value for the type, the balance field keeps its text.
void SchedaBuste::ricalcolaSaldo() {
  const QScopedValueRollback<bool> scrivendo(calcolando_, true);
  VociSaldo v;
  v.tipo = tipoBustaCorrente_;
  v.nettoB = valore(ui_->tNettoB);
  v.nettoA = valore(ui_->tNettoA);
  v.acconti = valore(ui_->tAcconti);
  v.importiExtra = valore(ui_->tImpExtraBusta);
  v.giorni = valore(ui_->tGGmensili);
  v.giorniExtra = valore(ui_->tGGextra);
  v.giorniFerie = valore(ui_->tGGferie);
  v.pagaGG = valore(ui_->lPagaGG);
  v.pagaHH = valore(ui_->lPagaHH);
  v.pagaHHextra = valore(ui_->lPagaHHextra);
  // Hours that are no number give no balance, rather than one without them.
  const std::optional<Money> oreExtra = ore(ui_->tHHextra), orePermesso = ore(ui_->tHHpermesso);
  if (!oreExtra || !orePermesso) {
    // The two daily types lose their balance when the hours are unreadable; for other types the
    // shown figure stays.
    if (v.tipo == TipoBusta::bustaGiornaliero || v.tipo == TipoBusta::giornaliero) ui_->tSaldoFinale->clear();
    return;
  }
  v.oreExtra = *oreExtra;
  v.orePermesso = *orePermesso;
  if (const auto saldo = brivanto::calcolaNettoGarantito(v)) ui_->tSaldoFinale->setText(formatEuro(*saldo));
}

// The monthly net sets the daily and hourly pay, then the balance.
void SchedaBuste::nettoMensileCambiato() {
  if (occupato()) return;
  // When no pay can be derived the rates in the labels remain, and the balance is worked out with
  // them.
  if (const auto paga = pagaDaNetto(tipoBustaCorrente_, valore(ui_->tNettoB), valore(ui_->tGGmensili),
                                    valore(ui_->tHHgiorno))) {
    ui_->lPagaGG->setText(formatEuro(paga->giornaliera));
    ui_->lPagaHH->setText(formatEuro(paga->oraria));
  }
  ricalcolaSaldo();
}

void SchedaBuste::calcolaFattura() {
  if (occupato()) return;
  const QScopedValueRollback<bool> scrivendo(calcolando_, true);
  // The rate is taken from the text shown in the combo, not from the code in the item data.
  // Without a result the gross is emptied, so no figure from an earlier net is left behind.
  const std::optional<Money> lordo =
      brivanto::calcolaFattura(valore(ui_->tFatturaNETTO), aliquotaIVA(ui_->cIVA->currentText()));
  ui_->tFatturaLORDO->setText(lordo ? numeroGenerale(*lordo) : QString());
}

void SchedaBuste::visBustePaga() {
  QTreeWidget* lista = ui_->listBustePaga;
  lista->clear();
  for (const RigaBusta& r : buste_.visBustePaga()) {
    auto* voce = new QTreeWidgetItem(lista, r.celle);
    // The key travels with the row and is decoded by listBustePaga_DblClick().
    voce->setData(0, Qt::UserRole, r.chiave);
    // Columns from the fifth on are aligned to the right.
    for (int i = 4; i < r.celle.size(); ++i) voce->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
  }
  for (int i = 0; i < lista->columnCount(); ++i) lista->resizeColumnToContents(i);
}

void SchedaBuste::listBustePaga_DblClick(const QTreeWidgetItem* voce) {
  if (!voce) return;
  // The key has a two-character prefix before the id: a key ending in 15 after its prefix opens
  // payslip 15.
  const auto riga = buste_.apri(voce->data(0, Qt::UserRole).toString().mid(2).toLongLong());
  if (!riga) return;
  {
    // Stored figures must appear as saved; without the suspension each field loaded would trigger
    // a calculation and overwrite others. The rollback also preserves a suspension already set by
    // the card.
    const QScopedValueRollback<bool> caricando(sospesi_, true);
    caricaCampi(*riga, this, u'4');
  }
  ui_->cmdInsBustaPaga->setText(QStringLiteral("Modifica"));
  // Locked so that no other payslip can be opened over the one being modified; nuovaBusta()
  // unlocks it.
  ui_->listBustePaga->setEnabled(false);
}

void SchedaBuste::cmdInsBustaPaga_Click() {
  // The month is passed both as its name and as a number from 1 to 12.
  const CompetenzaBusta k{idSelezionato(ui_->cCentriD),       ui_->cAnno1->currentText(),
                          ui_->cMesi1->currentText(),         ui_->cMesi1->currentIndex() + 1,
                          idSelezionato(ui_->cDiscipline1), idSelezionato(ui_->cCdC1)};
  if (const auto rifiutato = buste_.controlla(k)) {
    if (!rifiutato->focus.isEmpty()) metteFuoco(this, rifiutato->focus);
    return;
  }
  const auto campi = campiGruppo(this, u'4', c_.interazione);
  // If the fields cannot be collected or the save fails, the form keeps its contents and its mode,
  // so the user can try again.
  if (!campi || !buste_.memorizza(k, *campi)) return;
  nuovaBusta();
  visBustePaga();
}

// Saved or abandoned: an empty payslip of 26 days of 8 hours.
void SchedaBuste::nuovaBusta() {
  buste_.idBustaCorrente = 0;
  {
    const QScopedValueRollback<bool> pulendo(sospesi_, true);
    pulisciCampi(this, u'4');
  }
  // Set after the suspension has ended, so writing the days and hours into the emptied fields also
  // refreshes the balance.
  ui_->tGGmensili->setText(QStringLiteral("26"));
  ui_->tHHgiorno->setText(QStringLiteral("8"));
  ui_->cmdInsBustaPaga->setText(QStringLiteral("Inserisci"));
  ui_->listBustePaga->setEnabled(true);
}

}  // namespace brivanto
