// The contract list of the main window: its filters, its fill and its order.
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "ambiente_dati.h"
#include "filtro_tasti.h"
#include "frm_main_new.h"
#include "frm_scheda_collaboratore.h"
#include "impostazioni.h"
#include "interazione.h"
#include "modello_contratti.h"
#include "orologio.h"
#include "permessi.h"
#include "riempitori.h"
#include "sessione.h"
#include "tip.h"
#include "traccia.h"
#include "ui_frm_main_new.h"
#include "versione_programma.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// Narrows, searches, sorts and opens the contracts shown in the main window. A change of filter
// ends in cmdTrova_Click, which picks the compact or the full list and hands over to riempi. There
// the choices in the combos become a FiltriContratti, ElencoContratti reads the rows, and they
// reach the table through its model and sorting proxy. Code that sets a combo from here must
// decide whether its signal may start another search: most steps block it, while primaRicerca and
// the end of riempi rely on it. A double click opens the collaborator's card through apriScheda
// and may then read the list again.
const QString testoCaricamento = QStringLiteral("Caricamento in corso, attendere prego...");

void aggiungi(QComboBox* c, const QString& testo, int dato) { c->addItem(testo, dato); }

// findData gives -1 for a value not in the list, which leaves the combo with no choice. The change
// emits currentIndexChanged unless the caller blocks it.
void selezionaDato(QComboBox* c, int dato) { c->setCurrentIndex(c->findData(dato)); }

}  // namespace

void frmMainNEW::collegaFiltri() {
  for (QComboBox* c : {ui_->cQualifiche, ui_->cQualContr, ui_->cSedi, ui_->cValidita, ui_->cCdC, ui_->cCompensi,
                       ui_->cDiscipline})
    connect(c, &QComboBox::currentIndexChanged, this, &frmMainNEW::filtroCambiato);
  // Same steps as filtroCambiato: the text goes first, or riempi would take it as a free search
  // and reset the centre just chosen.
  connect(ui_->cCentri, &QComboBox::currentIndexChanged, this, [this] {
    ui_->tLibera->clear();
    cmdTrova_Click();
  });
  connect(ui_->cAnno, &QComboBox::currentIndexChanged, this, &frmMainNEW::cAnno_Click);
  connect(ui_->cTipiContratto, &QComboBox::currentIndexChanged, this, &frmMainNEW::cTipiContratto_Click);
  connect(ui_->cContrattiPers, &QComboBox::currentIndexChanged, this, &frmMainNEW::cContrattiPers_Click);
  // Blank text disables the button, and so does every clear() done by the filter handlers; Return
  // in the field still searches, since it is connected on its own.
  connect(ui_->tLibera, &QLineEdit::textChanged, this,
          [this](const QString& t) { ui_->cmdTrova->setEnabled(!t.trimmed().isEmpty()); });
  connect(ui_->tLibera, &QLineEdit::returnPressed, this, &frmMainNEW::cmdTrova_Click);
  connect(ui_->cmdTrova, &QPushButton::clicked, this, &frmMainNEW::cmdTrova_Click);
  installaFiltroTasti(ui_->tLibera, u'C');
  // Lets eventFilter select the whole text when the field gets the focus.
  ui_->tLibera->installEventFilter(this);
  for (QTableView* vista : {ui_->listContratti, ui_->listContrattiZIP}) {
    connect(vista->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, vista](int colonna) { intestazione_Click(vista, colonna); });
    connect(vista, &QTableView::doubleClicked, this, [this, vista] { listContratti_DblClick(vista); });
  }
}

// The card of the row's collaborator; afterwards the list is read again
// when the card changed something or another PC may have.
void frmMainNEW::listContratti_DblClick(QTableView* vista) {
  // The index belongs to the sorted view, so it goes through mapToSource before it can pick a row
  // of the model: after a sort, view row 0 may be model row 12.
  const QModelIndex indice = vista->currentIndex();
  if (!indice.isValid()) return;
  const bool compatta = vista == ui_->listContrattiZIP;
  const QSortFilterProxyModel* ordine = compatta ? ordineCompatto_ : ordine_;
  const ModelloContratti* modello = compatta ? modelloCompatto_ : modello_;
  const RigaContratto& riga = modello->righe().at(ordine->mapToSource(indice).row());
  mostraAvanzamento(testoCaricamento);
  cedi();
  Sessione& s = c_.sessione;
  // Set before apriScheda, which takes no id of its own; nuovoCollaboratore puts 0 here for a new
  // card.
  s.idDipCorrente = riga.idDip;
  if (!compatta) c_.traccia.scriviDebug(QStringLiteral("Scheda anagrafica [ID: %1]").arg(riga.idDip));
  apriScheda();
  if (s.aggiornaLista || stato_.utentiOnline > 1) cmdTrova_Click();
  s.aggiornaLista = false;
  // Comes after the refill, because riempi sets this id to 0.
  s.idDipCorrente = -1;
}

// Callers set idDipCorrente and show the waiting overlay first. The overlay covers the building of
// the form and is hidden just before exec, which returns when the card is closed.
void frmMainNEW::apriScheda() {
  frmDip scheda(c_, ui_->cCentri->count() <= 2, this);
  nascondiAvanzamento();
  scheda.exec();
}

void frmMainNEW::preparaLayout() {
  {
    // The handlers are connected since the constructor: without these blockers, filling and
    // resetting the combos would start a search at many of the steps below.
    const QSignalBlocker b1(ui_->cTipiContratto), b2(ui_->cContrattiPers), b3(ui_->cQualifiche),
        b4(ui_->cDiscipline), b5(ui_->cCompensi), b6(ui_->cAnno), b7(ui_->cValidita), b8(ui_->cQualContr);
    const QString id = QStringLiteral("id"), descrizione = QStringLiteral("descrizione");
    caricaCombo(c_.db, ui_->cTipiContratto, 0, QStringLiteral("tipiContratto"), opzioneTutti, id, descrizione);
    caricaCombo(c_.db, ui_->cContrattiPers, 0, QStringLiteral("modelliContratti"), opzioneTutti, id, descrizione);
    caricaCombo(c_.db, ui_->cQualifiche, 0, QStringLiteral("qualifiche"), opzioneTutti, id, descrizione);
    caricaCombo(c_.db, ui_->cDiscipline, 0, QStringLiteral("discipline"), opzioneTutti, id, descrizione);
    caricaCombo(c_.db, ui_->cCompensi, 0, QStringLiteral("UMcompensi"), opzioneTutti, id, descrizione);
    for (QComboBox* c : {ui_->cTipiContratto, ui_->cContrattiPers, ui_->cQualifiche, ui_->cDiscipline, ui_->cCompensi}) {
      c->model()->sort(0);
      // Qt selects the first item added to an empty combo, so the choice is taken off again after
      // the sort.
      c->setCurrentIndex(-1);
    }
    ui_->cAnno->clear();
    aggiungi(ui_->cAnno, QStringLiteral(" "), -1);
    const int anno = c_.orologio.oggi().year();
    // Thirteen years, newest first: with 2024 as the current year, 2026 down to 2014.
    for (int a = anno + 2; a >= anno - 10; --a) aggiungi(ui_->cAnno, QString::number(a), a);
    ui_->cAnno->setCurrentIndex(-1);
    ui_->cValidita->clear();
    aggiungi(ui_->cValidita, QStringLiteral(" "), int(StatoContratto::tutti));
    aggiungi(ui_->cValidita, QStringLiteral("Attivo"), int(StatoContratto::attivo));
    aggiungi(ui_->cValidita, QStringLiteral("Futuro"), int(StatoContratto::futuro));
    aggiungi(ui_->cValidita, QStringLiteral("In scadenza"), int(StatoContratto::inScadenza));
    aggiungi(ui_->cValidita, QStringLiteral("Scaduto"), int(StatoContratto::scaduto));
    // The first search therefore starts from the active contracts.
    selezionaDato(ui_->cValidita, int(StatoContratto::attivo));
    ui_->cQualContr->clear();
    aggiungi(ui_->cQualContr, QStringLiteral("Tutte"), int(NumeroQualifiche::tutte));
    aggiungi(ui_->cQualContr, QStringLiteral("Singola"), int(NumeroQualifiche::singola));
    aggiungi(ui_->cQualContr, QStringLiteral("Multipla"), int(NumeroQualifiche::multipla));
  }
  nascondiAvanzamento();
  ui_->infoVersione->setText(QStringLiteral("Versione ") + versioneProgramma());
  // mostra does the same check; whichever runs first lays out the band, and the flag keeps the
  // other from repeating it.
  if (!bandaDisposta_) disponiBanda();
}

void frmMainNEW::primaRicerca() {
  // Index 3 exists from four entries up. Selecting it starts the search through the combo's
  // signal, so there is no direct call here; this works because mostraFiltri left the combo at -1.
  if (c_.impostazioni.opzListaCompatta != 0 && ui_->cCentri->count() >= 4)
    ui_->cCentri->setCurrentIndex(3);
  else
    cmdTrova_Click();
}

void frmMainNEW::filtroCambiato() {
  // Text left in the field would make riempi reset some filters: a state just set to "Scaduto"
  // would go back to "Attivo" before the read.
  ui_->tLibera->clear();
  cmdTrova_Click();
}

// A year other than this one puts the state filter off.
void frmMainNEW::cAnno_Click() {
  ui_->tLibera->clear();
  // The blank entry carries -1, so it also differs from the current year and clears the state. The
  // blocker avoids a second search through filtroCambiato.
  if (ui_->cAnno->currentData().toInt() != c_.orologio.oggi().year()) {
    const QSignalBlocker blocco(ui_->cValidita);
    ui_->cValidita->setCurrentIndex(-1);
  }
  cmdTrova_Click();
}

// A contract type narrows the templates and qualifications offered; with
// none chosen every template and qualification is offered again.
void frmMainNEW::cTipiContratto_Click() {
  ui_->tLibera->clear();
  {
    // Both lists are reloaded and lose their choice silently, so one change of type costs a single
    // search, the one at the end.
    const QSignalBlocker modelli(ui_->cContrattiPers), qualifiche(ui_->cQualifiche);
    const int tipo = idSelezionato(ui_->cTipiContratto);
    const QString id = QStringLiteral("id"), descrizione = QStringLiteral("descrizione");
    if (tipo >= 0) {
      caricaModelliContratto(c_.db, ui_->cContrattiPers, tipo, true);
      caricaQualificheContratto(c_.db, ui_->cQualifiche, tipo, false, true, c_.impostazioni.opzQualifica4 != 0);
    } else {
      caricaCombo(c_.db, ui_->cContrattiPers, 0, QStringLiteral("modelliContratti"), opzioneTutti, id, descrizione);
      caricaCombo(c_.db, ui_->cQualifiche, 0, QStringLiteral("qualifiche"), opzioneTutti, id, descrizione);
    }
    for (QComboBox* c : {ui_->cContrattiPers, ui_->cQualifiche}) c->model()->sort(0);
    ui_->cContrattiPers->setCurrentIndex(-1);
    ui_->cQualifiche->setCurrentIndex(-1);
  }
  cmdTrova_Click();
}

// A template offers the qualifications of its type; " STANDARD" the
// standard ones of the type chosen.
void frmMainNEW::cContrattiPers_Click() {
  const int modello = idSelezionato(ui_->cContrattiPers);
  // With no template chosen the qualifications stay as they are and just the search runs. Id 0
  // keeps the chosen type and asks for standard qualifications; a higher id, say 7, takes the type
  // from tipoDelModello and lifts that limit.
  if (modello >= 0) {
    const QSignalBlocker qualifiche(ui_->cQualifiche);
    ui_->cQualifiche->setCurrentIndex(-1);
    qint64 tipo = idSelezionato(ui_->cTipiContratto);
    bool soloStandard = true;
    if (modello > 0) {
      tipo = ElencoContratti(c_.db).tipoDelModello(modello, tipo);
      soloStandard = false;
    }
    caricaQualificheContratto(c_.db, ui_->cQualifiche, tipo, soloStandard, true, c_.impostazioni.opzQualifica4 != 0);
    ui_->cQualifiche->model()->sort(0);
    ui_->cQualifiche->setCurrentIndex(-1);
  }
  ui_->tLibera->clear();
  cmdTrova_Click();
}

bool frmMainNEW::compatta() const {
  // Both conditions count: the Tag starts as "C" even where the compact option is off, and there
  // the full list is used.
  return c_.impostazioni.opzListaCompatta != 0 && ui_->cmdEspandi->property("Tag").toString() == QLatin1String("C");
}

void frmMainNEW::cmdTrova_Click() {
  c_.traccia.scriviDebug(QStringLiteral("Inizio ricerca contratti"));
  if (compatta())
    visContrattiZIP(true, QString());
  else
    visContratti(true, QString());
  c_.traccia.scriviDebug(QStringLiteral("Fine ricerca contratti"));
  // The next key typed replaces the old search text.
  ui_->tLibera->selectAll();
}

void frmMainNEW::visContratti(bool semOrder, const QString& campoOrder) { riempi(false, semOrder, campoOrder); }

void frmMainNEW::visContrattiZIP(bool semOrder, const QString& campoOrder) { riempi(true, semOrder, campoOrder); }

FiltriContratti frmMainNEW::filtriCorrenti() const {
  FiltriContratti f;
  f.idTipoContratto = idSelezionato(ui_->cTipiContratto);
  f.idModello = idSelezionato(ui_->cContrattiPers);
  f.idQualifica = idSelezionato(ui_->cQualifiche);
  f.idDisciplina = idSelezionato(ui_->cDiscipline);
  f.idCentro = idSelezionato(ui_->cCentri);
  f.idCdC = idSelezionato(ui_->cCdC);
  f.idSede = idSelezionato(ui_->cSedi);
  f.idUMCompenso = idSelezionato(ui_->cCompensi);
  // A negative id becomes 0, while a year such as 2025 passes unchanged.
  f.annoScadenza = qMax(0, idSelezionato(ui_->cAnno));
  f.stato = StatoContratto(idSelezionato(ui_->cValidita));
  f.qualifiche = NumeroQualifiche(qMax(0, idSelezionato(ui_->cQualContr)));
  f.testoLibero = ui_->tLibera->text();
  return f;
}

// Built anew for each read, so the date, the authorised centres and sites and the user's rights
// are those of the moment.
LettoreElenco frmMainNEW::lettore() const {
  return {c_.orologio.oggi(), c_.impostazioni.centriAuth, c_.impostazioni.sediAuth,
          abilitatoGestione(c_.impostazioni, c_.sessione), c_.sessione.sogliaEsenzione};
}

void frmMainNEW::riempi(bool compatta, bool semOrder, const QString& campoOrder) {
  // Requests that arrive while the filters are being reset below are dropped, not queued.
  if (stato_.listaBloccata) return;
  // The busy pointer also makes libera() false, which holds back the online count and the
  // background answers during the read.
  cursoreAttesa(true);
  mostraAvanzamento(testoCaricamento);
  cedi();
  // The free text searches alone: the other filters go back to their start.
  if (!ui_->tLibera->text().trimmed().isEmpty()) {
    stato_.listaBloccata = true;
    for (QComboBox* c : {ui_->cAnno, ui_->cCentri, ui_->cTipiContratto, ui_->cQualifiche, ui_->cContrattiPers}) {
      // Essential for the centre: its handler clears tLibera, and the text being searched would be
      // lost before filtriCorrenti reads it.
      const QSignalBlocker blocco(c);
      c->setCurrentIndex(-1);
    }
    {
      const QSignalBlocker blocco(ui_->cValidita);
      selezionaDato(ui_->cValidita, int(StatoContratto::attivo));
    }
    stato_.listaBloccata = false;
  }
  const FiltriContratti filtri = filtriCorrenti();
  ElencoContratti elenco(c_.db);
  const ElencoLetto e = compatta ? elenco.visContrattiZIP(filtri, lettore(), semOrder, campoOrder)
                                 : elenco.visContratti(filtri, lettore(), semOrder, campoOrder);
  c_.sessione.idDipCorrente = 0;
  ModelloContratti* modello = compatta ? modelloCompatto_ : modello_;
  QSortFilterProxyModel* ordine = compatta ? ordineCompatto_ : ordine_;
  // Column -1 takes off the view's sort, so the rows appear in the order they were read.
  ordine->sort(-1);
  modello->imposta(e.righe);
  ui_->lInfo->setText(e.info());
  nascondiAvanzamento();
  mostraLista(compatta);
  // Pointer and overlay are back to normal before soloInScadenza, which is given the object that
  // shows messages.
  cursoreAttesa(false);
  // When true, the state changes with its signal live, so filtroCambiato runs a second, nested
  // search for the expiring contracts.
  if (soloInScadenza(e, stato_.avvisoScadenze, c_.interazione))
    selezionaDato(ui_->cValidita, int(StatoContratto::inScadenza));
  ui_->ProgressBar->setValue(0);
}

void frmMainNEW::mostraLista(bool compatta) {
  ui_->listContratti->setVisible(!compatta);
  ui_->listContrattiZIP->setVisible(compatta);
  // Just the list on show is measured, on its first righeMisurate rows.
  if (!compatta) ui_->listContratti->resizeColumnsToContents();
  if (compatta) ui_->listContrattiZIP->resizeColumnsToContents();
}

// A header click: "Collaboratore" fills the list again in its grouped
// order; the first click on another column fills it ordered by that column
// with every cell shown; then the view sorts by the column, a second click
// on the same column reversing the order.
void frmMainNEW::intestazione_Click(QTableView* vista, int colonna) {
  // The cast holds because preparaVista gave both tables a QSortFilterProxyModel.
  auto* ordine = static_cast<QSortFilterProxyModel*>(vista->model());
  const QString caption = ordine->headerData(colonna, Qt::Horizontal).toString();
  c_.traccia.scriviDebug(QStringLiteral("Ordinamento lista contratti colonna: ") + caption);
  // Worked out before riempi, whose sort(-1) forgets column and direction. Another column inherits
  // the current direction: after column 2 descending, a click on column 4 sorts descending too.
  const Qt::SortOrder verso =
      ordine->sortColumn() == colonna
          ? (ordine->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder)
          : ordine->sortOrder();
  const ClickColonna click = clickColonna(stato_.colonnaOrdinamento, caption);
  if (click.riempi) riempi(vista == ui_->listContrattiZIP && compatta(), click.semOrder, caption);
  // Must follow riempi, which would undo the sort.
  if (click.ordinaVista) ordine->sort(colonna, verso);
}

}  // namespace brivanto
