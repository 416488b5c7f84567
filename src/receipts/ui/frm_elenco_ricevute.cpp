#include "frm_elenco_ricevute.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "ambiente_dati.h"
#include "centra_form.h"
#include "chiusura_form.h"
#include "date.h"
#include "delegato_elenco_ricevute.h"
#include "filtro_tasti.h"
#include "frm_help.h"
#include "impostazioni.h"
#include "modello_elenco_ricevute.h"
#include "orologio.h"
#include "riempitori.h"
#include "sessione.h"
#include "ui_frm_elenco_ricevute.h"
#include "vista_elenco.h"

namespace brivanto {

frmRicevuteNEW::frmRicevuteNEW(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmRicevuteNEW>()), elenco_(contesto) {
  ui_->setupUi(this);
  const Impostazioni& imp = c_.impostazioni;
  modello_ = new ModelloElencoRicevute(elenco_, imp.opzCompensiWeb != 0, this);
  ui_->elencoRicevute->setModel(modello_);
  // The table lets the rows go (its open editor with them) before the list
  // empties them: a message shown meanwhile paints nothing that is gone.
  elenco_.primaDiSvuotare([this] { modello_->svuota(); });
  auto* delegato = new DelegatoElencoRicevute(this);
  preparaGrigliaImporti(ui_->elencoRicevute, delegato);
  connect(delegato, &DelegatoElencoRicevute::sposta, this, &frmRicevuteNEW::sposta);
  connect(delegato, &DelegatoElencoRicevute::aperto, modello_, &ModelloElencoRicevute::modificaAperta);
  connect(delegato, &DelegatoElencoRicevute::annullato, modello_, &ModelloElencoRicevute::modificaAnnullata);
  connect(delegato, &DelegatoElencoRicevute::ripristinato, modello_, &ModelloElencoRicevute::modificaRipristinata);
  QHeaderView* testa = ui_->elencoRicevute->horizontalHeader();
  testa->setSectionResizeMode(ModelloElencoRicevute::qualifica, QHeaderView::Stretch);
  testa->resizeSection(ModelloElencoRicevute::collaboratore, 230);
  // The qualification column follows the window's width, and the rows the
  // lines its texts wrap into: none is cut short, however the window is.
  righeAlTesto_.setSingleShot(true);
  connect(&righeAlTesto_, &QTimer::timeout, ui_->elencoRicevute, &QTableView::resizeRowsToContents);
  connect(testa, &QHeaderView::sectionResized, this, [this](int colonna) {
    if (colonna == ModelloElencoRicevute::qualifica) righeAlTesto_.start(0);
  });
  ui_->elencoRicevute->verticalHeader()->hide();
  ui_->elencoRicevute->setColumnHidden(ModelloElencoRicevute::rimborso, imp.opzNoRimbRic != 0);
  installaFiltroTasti(ui_->tPeriodoRif->lineEdit(), u'C');
  carica();
  collega();
}

frmRicevuteNEW::~frmRicevuteNEW() { staccaForm(this); }

void frmRicevuteNEW::carica() {
  const Impostazioni& imp = c_.impostazioni;
  caricaCombo(c_.db, ui_->cCentri, 0, QStringLiteral("centrisportivi"), QString(), QStringLiteral("id"),
              QStringLiteral("sigla"), {}, filtroIdIn(QStringLiteral("id"), imp.centriAuth));
  if (ui_->cCentri->count() == 1) ui_->cCentri->setCurrentIndex(0);
  caricaCombo(c_.db, ui_->cTipiContratto, 0, QStringLiteral("tipiContratto"), opzioneTutti, QStringLiteral("id"),
              QStringLiteral("descrizione"));
  if (imp.opzRicForfait == 0) rimuoviDaLista(ui_->cTipiContratto, int(tipoContrattoForfait));
  ui_->cTipiContratto->setCurrentIndex(-1);
  caricaCombo(c_.db, ui_->cQualifiche, 0, QStringLiteral("qualifiche"), opzioneTutti, QStringLiteral("id"),
              QStringLiteral("descrizione"));
  caricaCombo(c_.db, ui_->cCdC, 0, QStringLiteral("ccosti"), opzioneTutti, QStringLiteral("id"),
              QStringLiteral("descrizione"));
  ui_->cCdC->setCurrentIndex(-1);
  caricaPeriodiRif(c_.db, ui_->tPeriodoRif);
  ui_->tPeriodoRif->setCurrentText(QString());
  const QDate oggi = c_.orologio.oggi();
  if (oggi.month() == 12) ui_->cAnno->addItem(QString::number(oggi.year() + 1));
  for (int a = oggi.year(); a >= oggi.year() - 8; --a) ui_->cAnno->addItem(QString::number(a));
  ui_->cAnno->setCurrentText(QString::number(oggi.year()));
  ui_->cCompenso->addItems({QStringLiteral("Netto"), QStringLiteral("Lordo")});
  ui_->cCompenso->setCurrentIndex(1);
  for (int m = 1; m <= 12; ++m) ui_->cMesi->addItem(nomeMese(m));
  ui_->cMesi->setCurrentIndex(oggi.month() - 1);
  ui_->cQualContr->addItems({opzioneTutti, QStringLiteral("Singola"), QStringLiteral("Multipla")});
  ui_->cQualifiche->setEnabled(false);
  ui_->labQualifiche->setEnabled(false);
  ui_->cQualifiche->setCurrentIndex(-1);
  elenco_.apri();
  riempiFasce();
  ui_->cmdVisualizzaRIC->setEnabled(visualizzabile());
  ui_->elencoRicevute->setEnabled(false);
  aggiornaPulsanti();
  centraForm(*this);
}

void frmRicevuteNEW::collega() {
  using B = QPushButton;
  using F = frmRicevuteNEW;
  const std::pair<QComboBox*, void (F::*)()> filtri[] = {
      {ui_->cCentri, &F::cCentri_Click},   {ui_->cMesi, &F::cMesi_Click},
      {ui_->cAnno, &F::cAnno_Click},       {ui_->cTipiContratto, &F::cTipiContratto_Click},
      {ui_->cQualContr, &F::cQualContr_Click}, {ui_->cCdC, &F::cCdC_Click},
      {ui_->cCompenso, &F::cCompenso_Click}, {ui_->cQualifiche, &F::filtroCambiato},
      {ui_->cAlfabeto, &F::filtroCambiato}};
  for (const auto& [filtro, gestore] : filtri) {
    scelte_[filtro] = filtro->currentIndex();
    connect(filtro, &QComboBox::activated, this, [this, filtro, gestore] {
      if (!filtroScelto(filtro)) return;
      (this->*gestore)();
      ricordaScelte();
    });
  }
  connect(ui_->ckHiddenRic, &QCheckBox::toggled, this, [this](bool spuntata) {
    if (elenco_.lasciaFiltri()) return filtroCambiato();
    const QSignalBlocker blocco(ui_->ckHiddenRic);
    ui_->ckHiddenRic->setChecked(!spuntata);
  });
  connect(ui_->tDataPag, &QLineEdit::textChanged, this, &frmRicevuteNEW::tDataPag_Change);
  connect(ui_->tDataPag, &QLineEdit::editingFinished, this, &frmRicevuteNEW::tDataPag_LostFocus);
  connect(ui_->cmdVisualizzaRIC, &B::clicked, this, [this] {
    if (!std::exchange(elencatoLasciandoLaData_, false)) cmdVisualizzaRIC_Click();
  });
  connect(ui_->cmdMemorizzaNEW, &B::clicked, this, &frmRicevuteNEW::cmdMemorizzaNEW_Click);
  connect(ui_->cmdStampa, &B::clicked, this, &frmRicevuteNEW::cmdStampa_Click);
  connect(ui_->Command1, &B::clicked, this, [this] {
    elenco_.spuntaTutte(true);
    mostraElenco();
  });
  connect(ui_->Command2, &B::clicked, this, [this] {
    elenco_.spuntaTutte(false);
    mostraElenco();
  });
  const std::pair<B*, ModoPagamento> ordini[] = {{ui_->cmdContanti, ModoPagamento::contanti},
                                                 {ui_->cmdAssegni, ModoPagamento::assegni},
                                                 {ui_->cmdStampaIBAN, ModoPagamento::bonifici}};
  for (const auto& [pulsante, modo] : ordini)
    connect(pulsante, &B::clicked, this, [this, modo] { elenco_.ordini(modo); });
  connect(modello_, &QAbstractItemModel::dataChanged, this, &frmRicevuteNEW::aggiornaPulsanti);
}

void frmRicevuteNEW::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (guidaMostrata_) return;
  guidaMostrata_ = true;
  // The help of this screen, once, over the screen already on display.
  QTimer::singleShot(0, this, [this] {
    c_.sessione.passoHelp = 5;
    frmHelp aiuto(c_.db, c_.impostazioni, this);
    if (aiuto.carica(5, this)) aiuto.exec();
  });
}

void frmRicevuteNEW::done(int risultato) {
  if (!elenco_.lasciaSchermata()) return;
  c_.sessione.idDipCorrente = 0;
  QDialog::done(risultato);
}

void frmRicevuteNEW::riempiFasce() {
  ui_->cAlfabeto->clear();
  ui_->cAlfabeto->addItem(opzioneTutti);
  for (const FasciaAlfabeto& f : elenco_.fasce()) ui_->cAlfabeto->addItem(f.testo());
  const bool fasce = !elenco_.fasce().isEmpty();
  ui_->cAlfabeto->setCurrentIndex(fasce ? 1 : 0);
  ui_->cAlfabeto->setEnabled(fasce);
  ui_->labAlfabeto->setEnabled(fasce);
}

// Any filter changed: the list waits for the next "Visualizza".
void frmRicevuteNEW::filtroCambiato() {
  ui_->elencoRicevute->setEnabled(false);
  elenco_.filtriCambiati();
}

// A filter chosen from its list: a choice other than the one it stood on,
// which the user lets the typed quantities go for. Kept, they stay and the
// filter goes back.
bool frmRicevuteNEW::filtroScelto(QComboBox* filtro) {
  const int prima = scelte_.value(filtro, -1);
  if (filtro->currentIndex() == prima) return false;
  if (elenco_.lasciaFiltri()) return true;
  const QSignalBlocker blocco(filtro);
  filtro->setCurrentIndex(prima);
  return false;
}

void frmRicevuteNEW::ricordaScelte() {
  for (auto s = scelte_.begin(); s != scelte_.end(); ++s) s.value() = s.key()->currentIndex();
}

bool frmRicevuteNEW::visualizzabile() const {
  return ui_->cMesi->currentIndex() >= 0 && idSelezionato(ui_->cCentri) > 0;
}

FiltriRicevute frmRicevuteNEW::filtri() const {
  FiltriRicevute f;
  f.anno = ui_->cAnno->currentText().toInt();
  f.mese = ui_->cMesi->currentIndex() + 1;
  f.idCentro = std::max(0, idSelezionato(ui_->cCentri));
  f.siglaCentro = ui_->cCentri->currentText();
  f.netto = ui_->cCompenso->currentText().toUpper() == QLatin1String("NETTO");
  f.idTipoContratto = std::max(0, idSelezionato(ui_->cTipiContratto));
  f.tipoContratto = ui_->cTipiContratto->currentText();
  f.qualContr = ui_->cQualContr->currentText();
  f.idQualifica = std::max(0, idSelezionato(ui_->cQualifiche));
  f.idCdC = std::max(0, idSelezionato(ui_->cCdC));
  f.fascia = ui_->cAlfabeto->currentIndex() - 1;
  f.nascondiEmesse = ui_->ckHiddenRic->isChecked();
  f.dataPag = ui_->tDataPag->text();
  f.periodoRif = ui_->tPeriodoRif->currentText();
  return f;
}

void frmRicevuteNEW::cCentri_Click() {
  filtroCambiato();
  ui_->cmdVisualizzaRIC->setEnabled(visualizzabile());
  for (QPushButton* b : {ui_->cmdMemorizzaNEW, ui_->cmdStampaIBAN, ui_->cmdStampa}) b->setEnabled(false);
  elenco_.preparaFasce(idSelezionato(ui_->cCentri));
  riempiFasce();
}

void frmRicevuteNEW::cMesi_Click() {
  filtroCambiato();
  ui_->cmdVisualizzaRIC->setEnabled(visualizzabile());
  ui_->cmdMemorizzaNEW->setEnabled(false);
  ui_->tDataPag->clear();
}

void frmRicevuteNEW::cAnno_Click() {
  filtroCambiato();
  ui_->cmdMemorizzaNEW->setEnabled(false);
  ui_->tDataPag->clear();
}

void frmRicevuteNEW::cTipiContratto_Click() {
  filtroCambiato();
  caricaQualifiche(c_.db, ui_->cQualifiche, std::max(0, idSelezionato(ui_->cTipiContratto)));
  ui_->cQualifiche->setCurrentIndex(-1);
}

void frmRicevuteNEW::cQualContr_Click() {
  filtroCambiato();
  const bool singola = ui_->cQualContr->currentText() == QLatin1String("Singola");
  ui_->cQualifiche->setEnabled(singola);
  ui_->labQualifiche->setEnabled(singola);
  if (!singola) ui_->cQualifiche->setCurrentIndex(-1);
}

void frmRicevuteNEW::cCdC_Click() {
  filtroCambiato();
  if (idSelezionato(ui_->cCdC) > 0)
    c_.interazione.messaggio(QStringLiteral("Selezionando la voce ") + ui_->cCdC->currentText().toUpper() +
                                 QStringLiteral(", saranno visibili esclusivamente i contratti composti da attività "
                                                "legate solo a quel Centro di Costo."),
                             titoloAttenzione, Icona::informazione);
}

void frmRicevuteNEW::cCompenso_Click() {
  filtroCambiato();
  ui_->cmdMemorizzaNEW->setEnabled(false);
}

void frmRicevuteNEW::tDataPag_Change() {
  ui_->cmdVisualizzaRIC->setEnabled(leggiDataTesto(ui_->tDataPag->text()).isValid());
}

void frmRicevuteNEW::tDataPag_LostFocus() {
  const DataPagamentoLasciata d = elenco_.dataPagamentoLasciata(ui_->tDataPag->text());
  ui_->tDataPag->setText(d.testo);
  if (!d.valida) ui_->tDataPag->setFocus();
  if (!d.elenca) return;
  cmdVisualizzaRIC_Click();
  // The date left by pressing "Visualizza": the month is listed already, and
  // the click that follows at once lists it no second time.
  elencatoLasciandoLaData_ = true;
  QTimer::singleShot(0, this, [this] { elencatoLasciandoLaData_ = false; });
}

void frmRicevuteNEW::cmdVisualizzaRIC_Click() {
  AttesaInterazione attesa(c_.interazione);
  const EsitoAzione<> esito = elenco_.visualizza(filtri());
  ricordaScelte();
  mostraElenco();
  ui_->elencoRicevute->setEnabled(elenco_.elencoAttuale());
  if (!esito.focus().isEmpty())
    if (QWidget* w = findChild<QWidget*>(esito.focus())) w->setFocus();
}

void frmRicevuteNEW::mostraElenco() {
  modello_->ricarica();
  QTableView* vista = ui_->elencoRicevute;
  // A total line's note ("Ricevuta emessa il 10 settembre 2026") takes the
  // empty qualification cell beside it too, so it reads on one line.
  vista->clearSpans();
  for (int l = 0; l < modello_->rowCount(); ++l)
    if (modello_->riga(l) < 0) vista->setSpan(l, ModelloElencoRicevute::collaboratore, 1, 2);
  // The total line's label and amount, in bold, read on one line at any
  // font size: their columns grow to them, never shrink.
  const QAbstractItemView* celle = vista;
  for (const int colonna : {int(ModelloElencoRicevute::quantita), int(ModelloElencoRicevute::compenso)})
    vista->setColumnWidth(colonna, std::max(vista->columnWidth(colonna), celle->sizeHintForColumn(colonna)));
  vista->resizeRowsToContents();
  righeAlTesto_.stop();
  ui_->lInfo->setText(elenco_.contratti() > 0 ? QStringLiteral("Tot. contratti: %1").arg(elenco_.contratti())
                                              : QString());
  ui_->ProgressBar->setRange(0, std::max(1, elenco_.contratti()));
  ui_->ProgressBar->setValue(0);
  aggiornaPulsanti();
}

void frmRicevuteNEW::aggiornaPulsanti() {
  const bool righe = !elenco_.righe().isEmpty();
  ui_->Command1->setEnabled(righe);
  ui_->Command2->setEnabled(righe);
  ui_->cmdStampa->setEnabled(elenco_.stampaAbilitata());
  ui_->cmdMemorizzaNEW->setEnabled(elenco_.memorizzaAbilitata());
  const std::tuple<QPushButton*, const char*, int> pagamenti[] = {
      {ui_->cmdAssegni, "Assegni (%1)", elenco_.assegni()},
      {ui_->cmdStampaIBAN, "Bonifici (%1)", elenco_.bonifici()},
      {ui_->cmdContanti, "Contanti (%1)", elenco_.contanti()}};
  for (const auto& [pulsante, testo, quanti] : pagamenti) {
    pulsante->setText(QString::fromLatin1(testo).arg(quanti));
    pulsante->setEnabled(quanti != 0);
  }
}

void frmRicevuteNEW::avanza(int passo, int totale) {
  ui_->ProgressBar->setRange(0, totale);
  ui_->ProgressBar->setValue(passo);
  if (passo % 10 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmRicevuteNEW::cmdMemorizzaNEW_Click() {
  // A cell left open on a text that is no number is not stored as its row
  // holds it: it is mended first.
  if (!numeriAccettati(ui_->elencoRicevute, c_.interazione)) return;
  const auto avanzamento = [this](int passo, int totale) { avanza(passo, totale); };
  setEnabled(false);
  const EsitoMemorizzazione e =
      elenco_.memorizza(ui_->tDataPag->text(), ui_->tPeriodoRif->currentText(), avanzamento);
  setEnabled(true);
  if (!e.avviata) return;
  const QString periodo = ui_->tPeriodoRif->currentText();
  caricaPeriodiRif(c_.db, ui_->tPeriodoRif);
  ui_->tPeriodoRif->setCurrentText(periodo);
  mostraElenco();
}

void frmRicevuteNEW::cmdStampa_Click() {
  elenco_.stampa([this](int passo, int totale) { avanza(passo, totale); });
}

// Down, Enter or Up in an amount cell: the same cell of the next row that
// takes input; nothing past the first or the last.
void frmRicevuteNEW::sposta(int passo) {
  const QModelIndex attuale = ui_->elencoRicevute->currentIndex();
  const int linea = modello_->lineaModificabile(attuale.row(), attuale.column(), passo);
  if (linea < 0) return;
  const QModelIndex prossimo = modello_->index(linea, attuale.column());
  // The table opens the editor of the cell it moves to.
  ui_->elencoRicevute->setCurrentIndex(prossimo);
  ui_->elencoRicevute->scrollTo(prossimo);
}

}  // namespace brivanto
