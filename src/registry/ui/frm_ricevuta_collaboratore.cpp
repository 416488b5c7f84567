/*
 * Runs the receipts tab of a collaborator, where a receipt is computed from a month, its years and
 * a contract, then saved, listed, changed, printed or deleted. ricevuta_ holds the receipt in
 * progress and elenco_ serves the stored ones. The usual path is leggiCampi, which copies the
 * widgets into ricevuta_.campi, then a method of ricevuta_, then mostraCampi, which writes the
 * result back; without the first step the last would overwrite what was typed. prepara has to run
 * before mostra, which loads the list and the contracts.
 */
#include "frm_ricevuta_collaboratore.h"

#include <QHeaderView>
#include <QEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <algorithm>

#include "chiusura_form.h"
#include "colonne_elenco.h"
#include "date.h"
#include "delegato_importi.h"
#include "filtro_tasti.h"
#include "frm_rimborsi_viaggio.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "modello_compensi.h"
#include "orologio.h"
#include "riempitori.h"
#include "sessione.h"
#include "ui_frm_ricevuta_collaboratore.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// The receipts list's columns in the list's width where they can be: each
// to its values and heading; where they do not fit (a large font), the
// headings of two words wider than their values go on two lines, then the
// contract's text, whole in its tooltip, yields what is still missing,
// never narrower than its heading.
void colonneNellaLarghezza(QTreeWidget& lista) {
  // Headings split by an earlier pass are joined again first, so a list that has grown wider
  // returns to one-line headings.
  QTreeWidgetItem* testa = lista.headerItem();
  for (int colonna = 0; colonna < lista.columnCount(); ++colonna)
    testa->setText(colonna, testa->text(colonna).replace(u'\n', u' '));
  colonneAlContenuto(lista);
  // Pixels by which the columns exceed the visible width; zero or less means they fit. It is a
  // function because the value changes with each adjustment below.
  const auto eccesso = [&lista] { return lista.header()->length() - lista.viewport()->width(); };
  if (eccesso() <= 0) return;
  // QTreeView makes sizeHintForColumn protected while QAbstractItemView has it public, hence the
  // call through the base class.
  const QAbstractItemView& vista = lista;
  // Column 0 is left out since it is the one that shrinks at the end. One space means exactly two
  // words; longer headings stay on one line.
  for (int colonna = 1; colonna < lista.columnCount(); ++colonna)
    if (const QString t = testa->text(colonna);
        t.count(u' ') == 1 && lista.header()->sectionSizeHint(colonna) > vista.sizeHintForColumn(colonna))
      testa->setText(colonna, QString(t).replace(u' ', u'\n'));
  colonneAlContenuto(lista);
  // With columns 620 wide in a view of 600 the excess is 20, so a first column of 200 becomes 180,
  // unless its heading needs more than that.
  if (eccesso() > 0)
    lista.setColumnWidth(0, std::max(lista.header()->sectionSizeHint(0), lista.columnWidth(0) - eccesso()));
}

// The receipts list's columns in its width, and the list as high as its
// heading and rows, the total's too, however many they are: the tab
// scrolls where the card is lower.
void colonneRicevute(QTreeWidget& lista) {
  colonneNellaLarghezza(lista);
  altezzaPerOgniRiga(lista);
}

// The columns follow the list's width as the card is resized: once the
// rows' area has its new width (the list's own resize comes before).
class LarghezzaRicevute final : public QObject {
 public:
  // The list is the parent, so the filter is destroyed with it and lista_ cannot outlive its
  // target.
  explicit LarghezzaRicevute(QTreeWidget& lista) : QObject(&lista), lista_(lista) {
    lista.viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::Resize) colonneRicevute(lista_);
    // The base class returns false, so the viewport still handles its own resize.
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  QTreeWidget& lista_;
};

// The position of a code is its index in the payment combo: 0 for the blank, 1 for A, 2 for B, 3
// for C. The order must match the entries added in the constructor.
const char* const codiciPagamento = " ABC";

// A normal row yields an invalid colour, and visRicevuteDIP does not apply it. Without a default
// case a compiler can warn when a new value is not handled.
QColor colore(ColoreRicevuta c) {
  switch (c) {
    case ColoreRicevuta::conIrpef: return QColor(150, 150, 0);
    case ColoreRicevuta::sopraSoglia: return QColor(150, 0, 0);
    case ColoreRicevuta::totale: return QColor(0, 0, 255);
    case ColoreRicevuta::normale: break;
  }
  return {};
}

}  // namespace

// The model is built on ricevuta_.righe, which is why code that may change those rows calls
// modello_->ricarica() afterwards. Signals are connected last, so filling the combos here starts
// none of the handlers.
SchedaRicevute::SchedaRicevute(const Contesto& contesto, QWidget* genitore)
    : QWidget(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::SchedaRicevute>()),
      ricevuta_(contesto),
      elenco_(contesto),
      modello_(new ModelloCompensi(ricevuta_.righe, this)) {
  ui_->setupUi(this);
  ui_->gridCompensi->setModel(modello_);
  auto* delegato = new DelegatoImporti(ui_->gridCompensi);
  delegato->impostaGenere(ModelloCompensi::colonnaQuantita, ModelloCompensi::genere(ModelloCompensi::colonnaQuantita));
  preparaGrigliaImporti(ui_->gridCompensi, delegato);
  ui_->gridCompensi->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  // A contract of two rows reads without scrolling, at any font.
  altezzaPerRighe(*ui_->gridCompensi, 2);
  for (int m = 1; m <= 12; ++m) ui_->cMesi->addItem(nomeMese(m), m);
  const int anno = c_.orologio.oggi().year();
  for (QComboBox* anni : {ui_->cAnno, ui_->cAnnoRif})
    for (int a = anno - 8; a <= anno + 1; ++a) anni->addItem(QString::number(a), a);
  for (const auto& [testo, codice] : {std::pair{" ", " "}, {"Assegno", "A"}, {"Bonifico bancario", "B"},
                                      {"Contanti", "C"}})
    ui_->tModPagamentoRicevuta->addItem(QString::fromUtf8(testo), QString::fromLatin1(codice));
  // The blank entry worth 0.0 must stay first, because mostraCampi falls back to index 0. The
  // others hold doubles, the type of percTrattFP that findData compares with.
  ui_->cpercTrattFP->addItem(QString(), 0.0);
  for (int p = 1; p <= 10; ++p) ui_->cpercTrattFP->addItem(QString::number(p) + u'%', double(p));
  for (QLineEdit* e : {ui_->tCompLordo, ui_->tImpIRPEF, ui_->tImpIRPEF2, ui_->tParzExtra, ui_->tTrattVarie,
                       ui_->tTrattGA, ui_->tTrattFP})
    installaFiltroTasti(e, u'S');
  // A documented refund may be taken back, as on the receipts screen.
  installaFiltroTasti(ui_->tRimborsoRic, GenereNumero::importoConSegno);
  installaFiltroTasti(ui_->tDataPag, u'D');
  ui_->tPeriodoRif->lineEdit()->setMaxLength(100);
  creaMenu();
  collega();
}

// staccaForm runs in the destructor's body, while ui_ and the other members still exist.
SchedaRicevute::~SchedaRicevute() { staccaForm(this); }

// The collaborator's data go to both ricevuta_ and elenco_, which must always speak of the same
// person. Setting the combos from code does not emit activated, so nothing is loaded until mostra
// is called.
void SchedaRicevute::prepara(qint64 idDip, bool solaLettura, const QString& nome, const QString& cognome) {
  ricevuta_.idDip = elenco_.idDip = idDip;
  ricevuta_.solaLettura = elenco_.solaLettura = solaLettura;
  ricevuta_.nome = elenco_.nome = nome;
  ricevuta_.cognome = elenco_.cognome = cognome;
  const QDate oggi = c_.orologio.oggi();
  ui_->cMesi->setCurrentIndex(oggi.month() - 1);
  ui_->cAnno->setCurrentIndex(ui_->cAnno->findData(oggi.year()));
  ui_->cAnnoRif->setCurrentIndex(ui_->cAnnoRif->findData(oggi.year()));
  caricaPeriodiRif(c_.db, ui_->tPeriodoRif);
  ui_->tPeriodoRif->setCurrentText(QString());
}

// Asks whether the receipt in progress may be abandoned. On a refusal the combo goes back to the
// index it showed before, with its signals blocked so that the return does not look like another
// change.
bool SchedaRicevute::lascia(QComboBox* scelta, int indiceMostrato) {
  if (ricevuta_.lascia()) return true;
  const QSignalBlocker fermo(scelta);
  scelta->setCurrentIndex(indiceMostrato);
  return false;
}

// Both year handlers run because each loads the list for only one value of opzCalcolo: cAnno_Click
// for 1, cAnnoRif_Click for 0. A refusal leaves the tab as it was.
void SchedaRicevute::mostra() {
  if (!ricevuta_.lascia()) return;
  cAnno_Click();
  cAnnoRif_Click();
}

void SchedaRicevute::impostaPagamentoPreferito(int indice) {
  // Index 0 is the blank entry and counts as no preference. Index 2, for example, stores "B",
  // while 0, a negative index or 4 stores an empty string and clears the combo.
  const bool scelto = indice > 0 && indice < int(qstrlen(codiciPagamento));
  ricevuta_.pagamentoPreferito = scelto ? QString(QLatin1Char(codiciPagamento[indice])) : QString();
  ui_->tModPagamentoRicevuta->setCurrentIndex(scelto ? indice : -1);
}

void SchedaRicevute::collega() {
  // The month, the reference year and the contract start the receipt
  // again: typed work is asked about first, and kept with the choice shown
  // before.
  connect(ui_->cMesi, &QComboBox::activated, this, [this] {
    if (lascia(ui_->cMesi, ricevuta_.campi.mese - 1)) popolaContrattiRicevute();
  });
  connect(ui_->cAnno, &QComboBox::activated, this, [this] {
    // cAnno carries campi.annoRif and cAnnoRif carries campi.annoPagamento, in spite of the names;
    // leggiCampi and apriRicevuta pair them the same way.
    if (lascia(ui_->cAnno, ui_->cAnno->findData(ricevuta_.campi.annoRif))) cAnno_Click();
  });
  connect(ui_->cAnnoRif, &QComboBox::activated, this, [this] { cAnnoRif_Click(); });
  connect(ui_->cContrattiRIF, &QComboBox::activated, this, [this] {
    if (lascia(ui_->cContrattiRIF, ui_->cContrattiRIF->findData(ricevuta_.contratto.id))) cContrattiRIF_Click();
  });
  // textEdited fires for typing and not for setText, so mostraCampi can rewrite the field without
  // starting this handler again.
  connect(ui_->tDataPag, &QLineEdit::textEdited, this, [this] { tDataPag_Change(); });
  connect(ui_->tDataPag, &QLineEdit::editingFinished, this, [this] { tDataPag_LostFocus(); });
  modello_->accetta = [this](const RigaCompensoRicevuta& r, const QString& campo) {
    return ricevuta_.rigaAccettabile(r, campo);
  };
  // An edit in the grid goes to ricevuta_ first, then the amounts that depend on it are shown.
  connect(modello_, &ModelloCompensi::rigaModificata, this, [this] {
    ricevuta_.rigaModificata();
    mostraCampi();
  });
  connect(ui_->tCompLordo, &QLineEdit::textEdited, this, [this](const QString& testo) {
    if (ricevuta_.lordoModificabile()) {
      mostraCampi();
      return;
    }
    ricevuta_.lordoDigitato(testo);
    modello_->ricarica();
    mostraCampi();
  });
  connect(ui_->tCompLordo, &QLineEdit::editingFinished, this,
          [this] { ui_->tCompLordo->setText(formatEuro(ui_->tCompLordo->text())); });
  // The argument tells the two groups of amounts apart: false for the extra, the deductions and
  // the refund, true for the two taxable amounts connected below.
  for (QLineEdit* e : {ui_->tParzExtra, ui_->tTrattFP, ui_->tTrattGA, ui_->tTrattVarie, ui_->tRimborsoRic})
    connect(e, &QLineEdit::textEdited, this, [this] {
      leggiCampi();
      ricevuta_.importoDelPannelloDigitato(false);
      mostraCampi();
    });
  for (QLineEdit* e : {ui_->tImpIRPEF, ui_->tImpIRPEF2})
    connect(e, &QLineEdit::textEdited, this, [this] {
      leggiCampi();
      ricevuta_.importoDelPannelloDigitato(true);
      mostraCampi();
    });
  connect(ui_->cpercTrattFP, &QComboBox::activated, this, [this] {
    leggiCampi();
    // A new percentage changes the figures it is applied to, so calcolaLordo runs before the panel
    // is told of the change.
    ricevuta_.calcolaLordo();
    ricevuta_.importoDelPannelloDigitato(false);
    mostraCampi();
  });
  // currentIndexChanged also fires when mostraCampi sets the combo, so the check box follows a
  // loaded receipt as well as a user's choice. Only the bank transfer entry begins with B.
  connect(ui_->tModPagamentoRicevuta, &QComboBox::currentIndexChanged, this, [this] {
    const bool bonifico = ui_->tModPagamentoRicevuta->currentText().startsWith(u'B');
    if (!bonifico) ui_->ckEscludiSEPA->setChecked(false);
    ui_->ckEscludiSEPA->setEnabled(bonifico);
  });
  connect(ui_->cmdCalcola, &QPushButton::clicked, this, &SchedaRicevute::cmdCalcola_Click);
  connect(ui_->cmdRicalcola, &QPushButton::clicked, this, &SchedaRicevute::cmdRicalcola_Click);
  connect(ui_->cmdInsRicevuta, &QPushButton::clicked, this, &SchedaRicevute::cmdInsRicevuta_Click);
  connect(ui_->Command1, &QPushButton::clicked, this, &SchedaRicevute::Command1_Click);
  connect(ui_->cmdRimbViaggio, &QPushButton::clicked, this, &SchedaRicevute::cmdRimbViaggio_Click);
  // The two buttons differ only in the bracket, captured by value since the loop variable is gone
  // when a click arrives. Without an anagrafica_ callback an empty Anagrafica is used.
  for (int fascia : {1, 2})
    connect(fascia == 1 ? ui_->cmdRitenuteFascia1 : ui_->cmdRitenuteFascia2, &QPushButton::clicked, this,
            [this, fascia] {
              const Anagrafica a = anagrafica_ ? anagrafica_() : Anagrafica{};
              c_.interazione.messaggio(ricevuta_.ripartizioneFascia(fascia, a.regione, a.comune),
                                       RicevutaCollaboratore::titoloRipartizione(fascia), Icona::informazione);
            });
  ui_->listRicevute->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_->listRicevute, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
    const RigaRicevuteDip* riga = rigaScelta();
    // The total row has no menu. The point is in viewport coordinates, so it is mapped through the
    // viewport and not through the list, whose origin includes the heading.
    if (riga && !riga->totale()) mnuRicevute_->popup(ui_->listRicevute->viewport()->mapToGlobal(punto));
  });
  connect(ui_->listRicevute, &QTreeWidget::itemDoubleClicked, this, [this] { apriRicevuta(); });
  new LarghezzaRicevute(*ui_->listRicevute);
}

void SchedaRicevute::creaMenu() {
  mnuRicevute_ = new QMenu(this);
  const auto voce = [this](const char* nome, const char* testo, auto azione) {
    QAction* a = mnuRicevute_->addAction(QString::fromUtf8(testo));
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, azione);
  };
  const auto stampa = [this](bool rimborso) {
    // The row is looked up when the entry is triggered, not when the menu is built, so it is the
    // one current at that moment.
    if (const RigaRicevuteDip* r = rigaScelta()) {
      const EsitoAzione<> e = elenco_.stampa(*r, anagrafica_ && anagrafica_().nascita, rimborso);
      // cComNascita is handled by a signal instead of esito, which looks for fields only among
      // this tab's children.
      if (!e && e.focus() == QLatin1String("cComNascita")) emit mancaNascita();
    }
  };
  voce("mnuStampaRicevute", "Stampa ricevuta del compenso", [stampa] { stampa(false); });
  voce("mnuRimborsoViaggio", "Stampa rimborso viaggio", [stampa] { stampa(true); });
  voce("mnuVisualizzaRitenute", "Visualizza ritenute d'imposta e d'acconto", [this] {
    if (const RigaRicevuteDip* r = rigaScelta())
      if (const std::optional<QString> testo = elenco_.ripartizione(r->idRicevuta))
        c_.interazione.messaggio(*testo, QStringLiteral("Ripartizione delle ritenute"), Icona::informazione);
  });
  voce("mnuModificaRicevuta", "Modifica ricevuta", [this] { apriRicevuta(); });
  mnuRicevute_->addSeparator();
  voce("mnuEliminaRicevuta", "Elimina ricevuta", [this] {
    // r points into righeElenco_, which visRicevuteDIP replaces, so it must not be used after the
    // reload.
    if (const RigaRicevuteDip* r = rigaScelta(); r && elenco_.elimina(*r, ultimaScelta())) visRicevuteDIP();
  });
}

void SchedaRicevute::popolaContrattiRicevute() {
  // The month and year just chosen have to be in campi before contrattiDelMese is asked for the
  // contracts.
  leggiCampi();
  contratti_ = ricevuta_.contrattiDelMese();
  ui_->cContrattiRIF->clear();
  for (const VoceContratto& v : contratti_) ui_->cContrattiRIF->addItem(v.testo, v.id);
  // No contract is preselected, even when there is only one; cContrattiRIF_Click starts from the
  // user's choice.
  ui_->cContrattiRIF->setCurrentIndex(-1);
  modello_->ricarica();
  mostraCampi();
}

void SchedaRicevute::didascalie(int anno) {
  // The thresholds depend on the year, so the two frame titles are rebuilt whenever the year that
  // counts changes.
  const Soglie s = impostaSoglie(anno);
  ui_->frameRICEVUTA3->setTitle(didascaliaImposta(s));
  ui_->frameRICEVUTA4->setTitle(didascaliaAcconto(s));
}

void SchedaRicevute::cAnno_Click() {
  leggiCampi();
  if (c_.impostazioni.opzCalcolo == 1) {
    if (!ricevuta_.inModifica()) {
      // A new receipt without a readable payment date takes today's; a receipt being modified
      // keeps what it has.
      if (!leggiDataTesto(ricevuta_.campi.dataPag).isValid())
        ricevuta_.campi.dataPag = testoData(c_.orologio.oggi());
      ricevuta_.aggiornaExtra();
      visRicevuteDIP();
    }
    didascalie(ricevuta_.campi.annoRif);
  }
  // Must precede popolaContrattiRicevute, which begins by reading the widgets: a date set above
  // only in campi would otherwise be lost.
  mostraCampi();
  popolaContrattiRicevute();
}

void SchedaRicevute::cAnnoRif_Click() {
  leggiCampi();
  // The counterpart of cAnno_Click: here the payment year rules the list and the captions. During
  // a modification the list and the extra are left alone and only the captions follow.
  if (c_.impostazioni.opzCalcolo == 0) {
    if (!ricevuta_.inModifica()) {
      ricevuta_.aggiornaExtra();
      visRicevuteDIP();
    }
    didascalie(ricevuta_.campi.annoPagamento);
  }
  mostraCampi();
}

void SchedaRicevute::cContrattiRIF_Click() {
  leggiCampi();
  const int i = ui_->cContrattiRIF->currentIndex();
  // contratti_ is filled in the same order as the combo, so the index serves both; -1 means that
  // nothing is chosen.
  if (i < 0 || i >= contratti_.size()) return;
  ricevuta_.scegliContratto(contratti_[i]);
  const bool conTratt = !ricevuta_.contratto.noTratt;
  for (QWidget* w : {static_cast<QWidget*>(ui_->cpercTrattFP), static_cast<QWidget*>(ui_->tTrattFP),
                     static_cast<QWidget*>(ui_->tTrattGA), static_cast<QWidget*>(ui_->et_tTrattFP),
                     static_cast<QWidget*>(ui_->et_tTrattGA)})
    w->setEnabled(conTratt);
  ui_->tCompLordo->setEnabled(true);
  modello_->ricarica();
  mostraCampi();
}

void SchedaRicevute::tDataPag_Change() {
  leggiCampi();
  // Runs at each keystroke, so the date may still be incomplete; checking and formatting wait for
  // tDataPag_LostFocus.
  ricevuta_.daRicalcolare(false);
  ricevuta_.aggiornaExtra();
  mostraCampi();
}

void SchedaRicevute::tDataPag_LostFocus() {
  const QString testo = ui_->tDataPag->text().trimmed();
  // An empty date is accepted here without a message.
  if (testo.isEmpty()) return;
  const QDate giorno = leggiDataTesto(testo);
  if (!giorno.isValid()) {
    c_.interazione.messaggio(QStringLiteral("Indicare una data di pagamento valida!"), titoloAttenzione, Icona::errore);
    ui_->tDataPag->setFocus();
    return;
  }
  // The date is rewritten in the standard form, and the captions take the thresholds of its year.
  ui_->tDataPag->setText(testoData(giorno));
  didascalie(giorno.year());
}

void SchedaRicevute::esito(const EsitoAzione<>& e) {
  // The fields are refreshed even after a refusal. The focus is moved afterwards, to the child
  // whose object name the refusal carries; an empty or unknown name moves nothing.
  mostraCampi();
  if (e || e.focus().isEmpty()) return;
  if (QWidget* w = findChild<QWidget*>(e.focus())) w->setFocus();
}

void SchedaRicevute::cmdCalcola_Click() {
  if (!numeriAccettati(this, c_.interazione)) return;
  leggiCampi();
  if (const Anagrafica a = anagrafica_ ? anagrafica_() : Anagrafica{};
      !ricevuta_.inModifica() || ricevuta_.campi.idRegione < 1) {
    ricevuta_.campi.idRegione = a.idRegione;
    ricevuta_.campi.idComune = a.idComune;
  }
  const EsitoAzione<> e = ricevuta_.calcola();
  modello_->ricarica();
  esito(e);
  ui_->cmdRimbViaggio->setEnabled(true);
}

void SchedaRicevute::cmdRicalcola_Click() {
  if (!numeriAccettati(this, c_.interazione)) return;
  leggiCampi();
  esito(ricevuta_.ricalcola());
}

void SchedaRicevute::cmdInsRicevuta_Click() {
  if (!numeriAccettati(this, c_.interazione)) return;
  leggiCampi();
  // Read before memorizza and the reset in Command1_Click, so that it tells how the receipt was
  // opened and not the state left after them.
  const bool modificata = ricevuta_.inModifica();
  const EsitoAzione<RicevutaSalvata> e = ricevuta_.memorizza();
  if (!e) {
    esito(e ? EsitoAzione<>(Fatto{}) : EsitoAzione<>(e.rifiuto()));
    return;
  }
  c_.sessione.aggiornaLista = true;
  Command1_Click();
  if (modificata) fineModifica();
  caricaPeriodiRif(c_.db, ui_->tPeriodoRif);
}

void SchedaRicevute::Command1_Click() {
  const bool modificata = ricevuta_.inModifica();
  ricevuta_.annulla();
  // Cleared by hand because mostraCampi does not write the period.
  ui_->tPeriodoRif->setCurrentText(QString());
  ui_->cmdRimbViaggio->setEnabled(false);
  ui_->tParzExtra->setEnabled(false);
  ui_->cContrattiRIF->setEnabled(true);
  ui_->cAnnoRif->setEnabled(true);
  if (modificata) fineModifica();
  // Ends in mostraCampi, which puts the reset fields on screen. It has to come before
  // popolaContrattiRicevute, whose leggiCampi would otherwise read the old texts back into campi.
  visRicevuteDIP();
  popolaContrattiRicevute();
}

// Undoes the first two steps of apriRicevuta: the list answers again and the signal announces that
// the modification is over.
void SchedaRicevute::fineModifica() {
  ui_->listRicevute->setEnabled(true);
  emit modifica(false);
}

void SchedaRicevute::cmdRimbViaggio_Click() {
  frmRimborsiAuto foglio(c_, ricevuta_.rimborsi, this);
  foglio.exec();
  // The result of exec is not examined: however the dialog closes, the receipt is marked through
  // daRicalcolare and the fields are shown again.
  leggiCampi();
  ricevuta_.daRicalcolare(false);
  mostraCampi();
}

void SchedaRicevute::apriRicevuta() {
  const RigaRicevuteDip* riga = rigaScelta();
  if (!riga || !elenco_.modificabile(*riga, ultimaScelta())) return;
  emit modifica(true);
  // The list stays disabled during the modification, so no other receipt can be opened or deleted
  // from it until fineModifica.
  ui_->listRicevute->setEnabled(false);
  EsitoAzione<> e = Fatto{};
  e = ricevuta_.carica(riga->idRicevuta);
  // mostraCampi does not handle month, years, contract and period, so they are set here. None of
  // these calls emits activated, and the loaded receipt is not started again.
  ui_->cMesi->setCurrentIndex(ricevuta_.campi.mese - 1);
  ui_->cAnno->setCurrentIndex(ui_->cAnno->findData(ricevuta_.campi.annoRif));
  ui_->cAnnoRif->setCurrentIndex(ui_->cAnnoRif->findData(ricevuta_.campi.annoPagamento));
  contratti_ = ricevuta_.contrattiOfferti;
  ui_->cContrattiRIF->clear();
  for (const VoceContratto& v : contratti_) ui_->cContrattiRIF->addItem(v.testo, v.id);
  ui_->cContrattiRIF->setCurrentIndex(ui_->cContrattiRIF->findData(ricevuta_.contratto.id));
  ui_->tPeriodoRif->setCurrentText(ricevuta_.campi.periodoRif);
  // mostraCampi keeps this caption only while inModifica is true and otherwise puts "Inserisci"
  // back.
  ui_->cmdInsRicevuta->setText(QStringLiteral("Modifica"));
  ui_->tParzExtra->setEnabled(true);
  ui_->cmdRimbViaggio->setEnabled(true);
  // The gross amount can be typed when the receipt has a single row, or for contract type 3
  // whatever the number of rows.
  ui_->tCompLordo->setEnabled(ricevuta_.righe.size() == 1 || ricevuta_.contratto.idTipo == 3);
  modello_->ricarica();
  esito(e);
}

void SchedaRicevute::visRicevuteDIP() {
  righeElenco_ = elenco_.visRicevuteDIP(ricevuta_.campi.annoRif, ricevuta_.campi.annoPagamento);
  ui_->labRicevute->setText(elenco_.didascalia);
  QTreeWidget* lista = ui_->listRicevute;
  lista->clear();
  for (int i = 0; i < righeElenco_.size(); ++i) {
    const RigaRicevuteDip& r = righeElenco_[i];
    auto* voce = new QTreeWidgetItem(lista, QStringList{r.testo} + r.celle);
    // Each item keeps its index in righeElenco_, through which rigaScelta gets back to the data.
    voce->setData(0, Qt::UserRole, i);
    voce->setToolTip(0, r.testo);
    for (int colonna = 0; colonna < lista->columnCount(); ++colonna) {
      if (r.colore != ColoreRicevuta::normale) voce->setForeground(colonna, colore(r.colore));
      if (r.grassetto) {
        QFont f = voce->font(colonna);
        f.setBold(true);
        voce->setFont(colonna, f);
      }
    }
  }
  // Called after the rows are in, since widths and height are measured on them.
  colonneRicevute(*lista);
  ricevuta_.daRicalcolare(false);
  mostraCampi();
}

QTreeWidgetItem* SchedaRicevute::voceScelta() const { return ui_->listRicevute->currentItem(); }

// Returns null when no row is current or the stored index is out of range. The pointer is good
// only until visRicevuteDIP fills righeElenco_ again.
const RigaRicevuteDip* SchedaRicevute::rigaScelta() const {
  const QTreeWidgetItem* voce = voceScelta();
  if (!voce) return nullptr;
  const int i = voce->data(0, Qt::UserRole).toInt();
  return i >= 0 && i < righeElenco_.size() ? &righeElenco_[i] : nullptr;
}

// The last receipt is the one before the total row.
bool SchedaRicevute::ultimaScelta() const {
  // With three receipts and the total there are four items, so the last receipt has index 2, that
  // is 4 - 2. No current row gives false.
  const QTreeWidgetItem* voce = voceScelta();
  return voce && ui_->listRicevute->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(voce)) ==
                     ui_->listRicevute->topLevelItemCount() - 2;
}

// Reads only what the user can enter; taxes, surcharges and net are results and go the other way,
// in mostraCampi. A combo without a choice gives month 0, year 0 or an empty payment code.
void SchedaRicevute::leggiCampi() {
  CampiRicevuta& k = ricevuta_.campi;
  k.mese = ui_->cMesi->currentIndex() + 1;
  k.annoRif = ui_->cAnno->currentData().toInt();
  k.annoPagamento = ui_->cAnnoRif->currentData().toInt();
  k.dataPag = ui_->tDataPag->text();
  k.periodoRif = normalizzaApici(ui_->tPeriodoRif->currentText());
  k.lordo = ui_->tCompLordo->text();
  k.extra = ui_->tParzExtra->text();
  k.trattFP = ui_->tTrattFP->text();
  k.trattGA = ui_->tTrattGA->text();
  k.trattVarie = ui_->tTrattVarie->text();
  k.rimborso = ui_->tRimborsoRic->text();
  k.percTrattFP = ui_->cpercTrattFP->currentData().toDouble();
  k.imponibile = ui_->tImpIRPEF->text();
  k.imponibile2 = ui_->tImpIRPEF2->text();
  // The blank entry's single space is trimmed to an empty string, and mostraCampi turns it back
  // into a space to find index 0.
  k.pagamento = ui_->tModPagamentoRicevuta->currentData().toString().trimmed();
  k.escludiSEPA = ui_->ckEscludiSEPA->isChecked();
}

void SchedaRicevute::mostraCampi() {
  const CampiRicevuta& k = ricevuta_.campi;
  const std::pair<QLineEdit*, const QString&> campi[] = {
      {ui_->tDataPag, k.dataPag},       {ui_->tCompLordo, k.lordo},     {ui_->tParzExtra, k.extra},
      {ui_->tTrattFP, k.trattFP},       {ui_->tTrattGA, k.trattGA},     {ui_->tTrattVarie, k.trattVarie},
      {ui_->tRimborsoRic, k.rimborso},  {ui_->tImpIRPEF, k.imponibile}, {ui_->tImpIRPEF2, k.imponibile2},
      {ui_->tIRPEF, k.irpef},           {ui_->tIRPEF2, k.irpef2},       {ui_->tAddREG, k.addreg},
      {ui_->tAddREG2, k.addreg2},       {ui_->tAddCOM, k.addcom},       {ui_->tAddCOM2, k.addcom2},
      {ui_->tNetto, k.netto}};
  // A field being typed into keeps its cursor and selection: its text is
  // written only when it changed.
  for (const auto& [campo, testo] : campi)
    if (campo->text() != testo) campo->setText(testo);
  ui_->labTipoCompenso->setText(ricevuta_.didascaliaCompenso());
  // A percentage that is not in the list gives -1 from findData and is shown as the blank entry.
  ui_->cpercTrattFP->setCurrentIndex(std::max(0, ui_->cpercTrattFP->findData(k.percTrattFP)));
  const int pagamento = QString::fromLatin1(codiciPagamento).indexOf(k.pagamento.isEmpty() ? QStringLiteral(" ") : k.pagamento);
  ui_->tModPagamentoRicevuta->setCurrentIndex(pagamento);
  // Must follow the payment combo, whose change handler can clear this box; set earlier, the
  // receipt's own value could be lost.
  ui_->ckEscludiSEPA->setChecked(k.escludiSEPA);
  ui_->cmdCalcola->setEnabled(ricevuta_.pulsanti.calcola);
  ui_->cmdRicalcola->setEnabled(ricevuta_.pulsanti.ricalcola);
  ui_->cmdInsRicevuta->setEnabled(ricevuta_.pulsanti.inserisci);
  if (!ricevuta_.inModifica()) ui_->cmdInsRicevuta->setText(QStringLiteral("Inserisci"));
  // There is nothing to break down for a bracket whose taxable amount is zero, so its button is
  // disabled.
  ui_->cmdRitenuteFascia1->setEnabled(importoOZero(k.imponibile) != Money());
  ui_->cmdRitenuteFascia2->setEnabled(importoOZero(k.imponibile2) != Money());
  QFont f = ui_->tNetto->font();
  // The net amount grows from 11 to 16 points when the receipt can be saved, and shrinks again
  // when it cannot.
  f.setPointSize(ricevuta_.pulsanti.inserisci ? 16 : 11);
  f.setBold(true);
  ui_->tNetto->setFont(f);
}

}  // namespace brivanto
