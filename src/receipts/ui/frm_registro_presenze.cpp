#include "frm_registro_presenze.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTabBar>

#include "apri_con_shell.h"
#include "campi_form.h"
#include "chiusura_form.h"
#include "elenco_presenze.h"
#include "centra_form.h"
#include "date.h"
#include "filtro_tasti.h"
#include "frm_autorizzazioni_web.h"
#include "frm_responsabili_web.h"
#include "frm_scaricamento_web.h"
#include "frm_sms_email.h"
#include "griglia_presenze.h"
#include "indirizzi.h"
#include "interazione.h"
#include "orologio.h"
#include "sessione.h"
#include "ui_frm_registro_presenze.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

QString dueCifre(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

// A blank entry, then the numbers from 0 to the last in the step.
void riempiOrari(QComboBox* combo, int ultimo, int passo) {
  combo->addItem(QString());
  for (int n = 0; n <= ultimo; n += passo) combo->addItem(dueCifre(n));
}

void selezionaTesto(QComboBox* combo, const QString& testo) {
  if (const int i = combo->findText(testo); i >= 0) combo->setCurrentIndex(i);
}

}  // namespace

frmPresenze::frmPresenze(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmPresenze>()),
      registro_(contesto),
      righe_(new QStandardItemModel(this)),
      riepilogo_(new QStandardItemModel(this)) {
  ui_->setupUi(this);
  scaricamento_ = new frmScaricamentoWEB(contesto, ui_->tabPresenze);
  autorizzazioni_ = new frmAutorizzazioniWEB(contesto, ui_->tabPresenze);
  scaricamento_->altroLavoroWEB([this] { return autorizzazioni_->verificaInCorso(); });
  autorizzazioni_->altroLavoroWEB([this] { return scaricamento_->inCorso(); });
  responsabili_ = new frmResponsabiliWEB(contesto, ui_->tabPresenze);
  ui_->tabPresenze->addTab(scaricamento_, QStringLiteral("Download"));
  ui_->tabPresenze->addTab(autorizzazioni_, QStringLiteral("Autorizz."));
  ui_->tabPresenze->addTab(responsabili_, QStringLiteral("Resp."));
  righe_->setHorizontalHeaderLabels({QStringLiteral("Giorno"), QStringLiteral("Centro Sportivo"),
                                     QStringLiteral("Qualifica (Settore / Centro di costo)"),
                                     QStringLiteral("Ore/giorni"), QStringLiteral("Note"), QStringLiteral("compenso")});
  ui_->listPresenze->setModel(righe_);
  riepilogo_->setHorizontalHeaderLabels({QStringLiteral("Qualifica"), QStringLiteral("Totale"), QStringLiteral("Compenso")});
  ui_->listRiepPresenze->setModel(riepilogo_);
  installaFiltroTasti(ui_->tTotPresenze, GenereNumero::quantita);
  ui_->labPresenze->setBuddy(ui_->tTotPresenze);  // names the field in a refusal
  installaFiltroTasti(ui_->tIncassato, u'S');
  installaFiltroTasti(ui_->txtNoteP, u'C');
  selezionaAlFuoco(this);
  collega();
  collegaSchedeWEB();
  carica();
}

frmPresenze::~frmPresenze() { staccaForm(this); }

// Not while a web tab waits for the service: its loop ends first.
void frmPresenze::done(int risultato) {
  if (scaricamento_->inCorso() || autorizzazioni_->inCorso()) return;
  c_.sessione.idDipCorrente = 0;
  QDialog::done(risultato);
}

void frmPresenze::collega() {
  const auto clic = [this](QComboBox* combo, void (frmPresenze::*gestore)()) {
    connect(combo, &QComboBox::currentIndexChanged, this, [this, gestore] {
      if (!occupato()) (this->*gestore)();
    });
  };
  clic(ui_->cValidita, &frmPresenze::cValidita_Click);
  clic(ui_->cCollaboratori, &frmPresenze::cCollaboratori_Click);
  clic(ui_->cCentriP, &frmPresenze::cCentriP_Click);
  clic(ui_->cAnniP, &frmPresenze::periodo_Click);
  clic(ui_->cMesiP, &frmPresenze::periodo_Click);
  clic(ui_->cContrattiP, &frmPresenze::cContrattiP_Click);
  clic(ui_->cQualificaP, &frmPresenze::cQualificaP_Click);
  clic(ui_->cGiornoP, &frmPresenze::cGiornoP_Click);
  for (QComboBox* c : {ui_->cIore, ui_->cImin, ui_->cFore, ui_->cFmin}) clic(c, &frmPresenze::orario_Click);
  connect(ui_->tTotPresenze, &QLineEdit::textChanged, this, &frmPresenze::quantita_Change);
  connect(ui_->tIncassato, &QLineEdit::textChanged, this, &frmPresenze::quantita_Change);
  for (QLineEdit* e : {ui_->tTotPresenze, ui_->txtNoteP})
    connect(e, &QLineEdit::returnPressed, this, &frmPresenze::cmdAddPresenza_Click);
  connect(ui_->cmdAddPresenza, &QPushButton::clicked, this, &frmPresenze::cmdAddPresenza_Click);
  connect(ui_->listPresenze, &QAbstractItemView::clicked, this,
          [this] { ui_->cmdEliminaP->setEnabled(righe_->rowCount() > 0); });
  connect(ui_->listPresenze, &QAbstractItemView::doubleClicked, this, &frmPresenze::listPresenze_DblClick);
  connect(ui_->cmdEliminaP, &QPushButton::clicked, this, &frmPresenze::cmdEliminaP_Click);
  connect(ui_->cmdTabella, &QPushButton::clicked, this, [this] { mostraVista(false); });
  connect(ui_->cmdCalendario, &QPushButton::clicked, this, [this] { mostraVista(true); });
  connect(ui_->gridPresenzeMese, &QAbstractItemView::doubleClicked, this, &frmPresenze::gridPresenzeMese_DblClick);
  connect(ui_->cmdStampaPresenze, &QPushButton::clicked, this, [this] { registro_.stampaPresenze(); });
  connect(ui_->cmdTAB4, &QPushButton::clicked, this, &frmPresenze::cmdTAB4_Click);
  connect(ui_->cmdPassword, &QPushButton::clicked, this, [this] { apriSMS_EMAIL(c_, this); });
  // The title of what the pointer is over.
  ui_->tabPresenze->tabBar()->setMouseTracking(true);
  for (QWidget* w : {static_cast<QWidget*>(ui_->tabPresenze->tabBar()), static_cast<QWidget*>(ui_->cmdTAB4),
                     static_cast<QWidget*>(ui_->labForm), static_cast<QWidget*>(ui_->frameTAB0)})
    w->installEventFilter(this);
}

// A download ends the enablement's pending save; saved managers reach the
// other tabs' filters and, when the user wants, the enablement tab.
void frmPresenze::collegaSchedeWEB() {
  connect(scaricamento_, &frmScaricamentoWEB::recuperoFinito, autorizzazioni_, &frmAutorizzazioniWEB::disabilitaSalva);
  connect(responsabili_, &frmResponsabiliWEB::responsabiliSalvati, this, [this](bool apriAutorizzazioni) {
    autorizzazioni_->responsabiliCambiati();
    scaricamento_->responsabiliCambiati();
    if (apriAutorizzazioni) ui_->tabPresenze->setCurrentWidget(autorizzazioni_);
  });
  for (QWidget* scheda : std::initializer_list<QWidget*>{scaricamento_, autorizzazioni_, responsabili_})
    scheda->installEventFilter(this);
}

bool frmPresenze::eventFilter(QObject* oggetto, QEvent* evento) {
  static const char* const titoli[] = {"Rapportino presenze", "Recupero presenze online", "Autorizzazioni utenti web",
                                       "Responsabili di settore"};
  QTabBar* schede = ui_->tabPresenze->tabBar();
  if (oggetto == schede && evento->type() == QEvent::MouseMove) {
    const int scheda = schede->tabAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
    ui_->labTitolo->setText(scheda >= 0 && scheda < int(std::size(titoli)) ? QString::fromUtf8(titoli[scheda]) : QString());
  }
  if (oggetto == ui_->cmdTAB4 && evento->type() == QEvent::Enter) ui_->labTitolo->setText(QStringLiteral("Aiuto"));
  if ((oggetto == ui_->labForm || ui_->tabPresenze->indexOf(qobject_cast<QWidget*>(oggetto)) >= 0) &&
      evento->type() == QEvent::Enter)
    ui_->labTitolo->clear();
  return QDialog::eventFilter(oggetto, evento);
}

// Also while a web tab waits for the service: its loop lets clicks through.
bool frmPresenze::occupato() const {
  return caricando_ || scaricamento_->inCorso() || autorizzazioni_->verificaInCorso();
}

// The form's set-up: the month and day of today, the states, the times,
// the user's centres; then the collaborators of active contracts, shown
// as a calendar.
void frmPresenze::carica() {
  {
    const QScopedValueRollback<bool> caricando(caricando_, true);
    const QDate oggi = c_.orologio.oggi();
    for (int a = oggi.year() - 8; a <= oggi.year(); ++a) ui_->cAnniP->addItem(QString::number(a));
    ui_->cAnniP->setCurrentIndex(ui_->cAnniP->count() - 1);
    for (int m = 1; m <= 12; ++m) ui_->cMesiP->addItem(nomeMese(m));
    ui_->cMesiP->setCurrentIndex(oggi.month() - 1);
    caricaGiorniP();
    ui_->cGiornoP->setCurrentIndex(oggi.day() - 1);
    mostraElenco(ui_->cValidita, vociFisse({{"Attivo", 1}, {"In scadenza", 2}, {"Scaduto", 0}}));
    ui_->cValidita->setCurrentIndex(0);
    riempiOrari(ui_->cIore, 23, 1);
    riempiOrari(ui_->cFore, 23, 1);
    riempiOrari(ui_->cImin, 55, 5);
    riempiOrari(ui_->cFmin, 55, 5);
    mostraElenco(ui_->cCentriP, registro_.elencoCentri());
    registro_.idCentro = idSelezionato(ui_->cCentriP);
  }
  cValidita_Click();
  mostraVista(true);
  centraForm(*this);
}

void frmPresenze::collaboratoreDalCombo() { registro_.scegliCollaboratore(idSelezionato(ui_->cCollaboratori)); }

void frmPresenze::cValidita_Click() {
  {
    const QScopedValueRollback<bool> caricando(caricando_, true);
    mostraElenco(ui_->cCollaboratori,
                 registro_.elencoCollaboratori(ValiditaContratto(idSelezionato(ui_->cValidita))));
    if (registro_.idDipIniziale() > 0 && ui_->cCollaboratori->count() > 0) ui_->cCollaboratori->setCurrentIndex(0);
  }
  cCollaboratori_Click();
}

void frmPresenze::cCollaboratori_Click() {
  collaboratoreDalCombo();
  ui_->cQualificaP->clear();
  popolaContrattiPresenze();
  popolaPresenze();
}

void frmPresenze::cCentriP_Click() {
  registro_.idCentro = idSelezionato(ui_->cCentriP);
  collaboratoreDalCombo();
  popolaContrattiPresenze();
  popolaPresenze();
}

void frmPresenze::periodo_Click() {
  registro_.anno = ui_->cAnniP->currentText().toInt();
  registro_.mese = ui_->cMesiP->currentIndex() + 1;
  collaboratoreDalCombo();
  popolaContrattiPresenze();
  popolaPresenze();
  caricaGiorniP();
}

void frmPresenze::popolaContrattiPresenze() {
  {
    const QScopedValueRollback<bool> caricando(caricando_, true);
    ui_->cContrattiP->clear();
    for (const ContrattoPresenze& k : registro_.popolaContrattiPresenze())
      ui_->cContrattiP->addItem(k.testo, int(k.id));
    ui_->cQualificaP->clear();
    ui_->cmdAddPresenza->setEnabled(false);
    ui_->frameINSpresenza->setEnabled(false);
    ui_->cContrattiP->setCurrentIndex(ui_->cContrattiP->count() == 1 ? 0 : -1);
  }
  if (ui_->cContrattiP->count() == 1) cContrattiP_Click();
}

void frmPresenze::cContrattiP_Click() {
  collaboratoreDalCombo();
  {
    const QScopedValueRollback<bool> caricando(caricando_, true);
    ui_->cQualificaP->clear();
    for (const QualificaPresenze& q : registro_.recuperaQualContrattoPresenze(idSelezionato(ui_->cContrattiP)))
      ui_->cQualificaP->addItem(q.testo, int(q.id));
    ui_->cQualificaP->setCurrentIndex(ui_->cQualificaP->count() == 1 ? 0 : -1);
  }
  if (ui_->cQualificaP->count() == 1) cQualificaP_Click();
  popolaPresenze();
  ui_->frameINSpresenza->setEnabled(ui_->cContrattiP->currentIndex() >= 0);
}

// The qualification row sets the entry mode; a row paid by a share of the
// takings opens the takings field.
void frmPresenze::cQualificaP_Click() {
  const auto modo = registro_.scegliQualifica(ui_->cQualificaP->currentIndex());
  if (modo) {
    ui_->labPresenze->setText(modo->didascalia);
    ui_->labPresenze->setEnabled(modo->quantitaModificabile);
    ui_->tTotPresenze->setEnabled(modo->quantitaModificabile);
    visOreInizioFine(modo->orari);
    if (!modo->quantitaIniziale.isEmpty()) ui_->tTotPresenze->setText(modo->quantitaIniziale);
  }
  const bool percentuale = registro_.qualificaPercentuale();
  ui_->tIncassato->setEnabled(percentuale);
  ui_->lIncassato->setEnabled(percentuale);
  ui_->tIncassato->setText(QStringLiteral("0,00"));
  quantita_Change();
}

void frmPresenze::cGiornoP_Click() { quantita_Change(); }

// A time chosen: the quantity comes from the times.
void frmPresenze::orario_Click() {
  ui_->tTotPresenze->clear();
  ui_->cmdAddPresenza->setEnabled(true);
}

// A typed quantity: the times are blanked, so the two never mix.
void frmPresenze::quantita_Change() {
  if (occupato() || ui_->tTotPresenze->text() == QLatin1String(",")) return;
  ui_->cmdAddPresenza->setEnabled(registro_.aggiuntaPossibile(ui_->tTotPresenze->text(), ui_->tIncassato->text()));
  if (!ui_->tTotPresenze->text().trimmed().isEmpty()) svuotaOrari();
}

void frmPresenze::svuotaOrari() {
  const QScopedValueRollback<bool> caricando(caricando_, true);
  for (QComboBox* c : {ui_->cIore, ui_->cImin, ui_->cFore, ui_->cFmin}) c->setCurrentIndex(0);
}

void frmPresenze::caricaGiorniP() {
  const QScopedValueRollback<bool> caricando(caricando_, true);
  ui_->cGiornoP->clear();
  ui_->cGiornoP->addItems(registro_.giorni());
}

void frmPresenze::visOreInizioFine(bool visibili) {
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->cIore, ui_->cImin, ui_->cFore, ui_->cFmin, ui_->labInizio,
                                                    ui_->labFine, ui_->duePuntiINIZIO, ui_->duePuntiFINE}) {
    w->setVisible(visibili);
    w->setEnabled(visibili);
  }
}

DatiPresenza frmPresenze::datiInseriti() const {
  return {ui_->cGiornoP->currentText(), ui_->tTotPresenze->text(), ui_->tIncassato->text(),
          ui_->cIore->currentText(),    ui_->cImin->currentText(),   ui_->cFore->currentText(),
          ui_->cFmin->currentText(),    ui_->txtNoteP->text()};
}

void frmPresenze::cmdAddPresenza_Click() {
  if (!numeriAccettati({ui_->tTotPresenze, ui_->tIncassato}, c_.interazione)) return;
  const bool modifica = registro_.inModifica();
  DatiPresenza d = datiInseriti();
  const EsitoAzione<> esito = modifica ? registro_.modifica(d) : registro_.aggiungi(d);
  if (ui_->tIncassato->isEnabled()) ui_->tIncassato->setText(d.incassato);
  if (!esito) {
    if (!esito.focus().isEmpty()) metteFuoco(this, esito.focus());
    if (modifica && !registro_.inModifica()) {
      fineModifica();
      ultimiPassi();
    }
    return;
  }
  if (modifica)
    fineModifica();
  else
    ui_->tTotPresenze->clear();
  ultimiPassi();
}

// After a store: the list again, a new attendance ready on the same row.
void frmPresenze::ultimiPassi() {
  popolaPresenze();
  if (registro_.modo() && !registro_.modo()->quantitaIniziale.isEmpty() && !registro_.modo()->quantitaModificabile)
    ui_->tTotPresenze->setText(registro_.modo()->quantitaIniziale);
  svuotaOrari();
  ui_->txtNoteP->clear();
  if (ui_->cGiornoP->isEnabled()) ui_->cGiornoP->setFocus();
}

void frmPresenze::abilitaScelte(bool abilitate) {
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->cAnniP, ui_->cMesiP, ui_->cCentriP, ui_->cContrattiP,
                                                    ui_->cCollaboratori, ui_->listPresenze})
    w->setEnabled(abilitate);
  ui_->cmdEliminaP->setEnabled(false);
  ui_->cQualificaP->setVisible(abilitate);
  ui_->labQualificaP->setVisible(!abilitate);
}

void frmPresenze::listPresenze_DblClick(const QModelIndex& indice) {
  if (!indice.isValid() || righe_->rowCount() == 0) return;
  const QModelIndex prima = righe_->index(indice.row(), 0);
  const auto dati = registro_.apriModifica(prima.data(Qt::UserRole).toLongLong());
  if (!dati) return;
  abilitaScelte(false);
  ui_->labQualificaP->setText(righe_->index(indice.row(), 2).data().toString());
  ui_->cmdAddPresenza->setText(QStringLiteral("Modifica"));
  ui_->cGiornoP->setEnabled(true);
  {
    const QScopedValueRollback<bool> caricando(caricando_, true);
    selezionaTesto(ui_->cGiornoP, dati->giorno);
    ui_->tTotPresenze->setText(dati->quantita);
    selezionaTesto(ui_->cIore, dati->iOre);
    selezionaTesto(ui_->cImin, dati->iMin);
    selezionaTesto(ui_->cFore, dati->fOre);
    selezionaTesto(ui_->cFmin, dati->fMin);
    ui_->txtNoteP->setText(dati->note);
  }
  if (ui_->tTotPresenze->isEnabled()) ui_->tTotPresenze->setFocus();
  ui_->cmdAddPresenza->setEnabled(true);
}

void frmPresenze::fineModifica() {
  abilitaScelte(true);
  ui_->labQualificaP->clear();
  ui_->cmdAddPresenza->setText(QStringLiteral("Aggiungi"));
  ui_->cmdAddPresenza->setEnabled(false);
  const QScopedValueRollback<bool> caricando(caricando_, true);
  ui_->cGiornoP->setCurrentIndex(-1);
  ui_->tTotPresenze->setText(QStringLiteral("0"));
}

void frmPresenze::cmdEliminaP_Click() {
  if (!registro_.elimina(presenzeSpuntate(righe_))) return;
  popolaPresenze();
  ui_->cmdEliminaP->setEnabled(false);
}

// The list, the summary and the calendar of the month, rebuilt together.
void frmPresenze::popolaPresenze() {
  mostraRighePresenze(righe_, ui_->listPresenze, registro_.popolaPresenze());
  mostraRiepilogoPresenze(riepilogo_, ui_->listRiepPresenze, registro_.calcolaRiepPresenze());
  popolaCalendarioPresenze(c_, {this, ui_->cMesiP, ui_->cAnniP, ui_->cCentriP, ui_->cmdCalendario, ui_->gridPresenzeMese});
  ui_->cmdStampaPresenze->setEnabled(righe_->rowCount() > 0);
}

void frmPresenze::mostraVista(bool calendario) {
  ui_->listPresenze->setVisible(!calendario);
  ui_->gridPresenzeMese->setVisible(calendario);
  ui_->cmdCalendario->setEnabled(!calendario);
  ui_->cmdTabella->setEnabled(calendario);
}

void frmPresenze::gridPresenzeMese_DblClick() {
  c_.interazione.messaggio(QStringLiteral("Per modificare una presenza devi visualizzare il rapportino nell'altro "
                                          "formato.\n\nPremi il pulsante 'Tabella' che trovi in basso a sinistra"),
                           titoloAttenzione, Icona::informazione);
}

// The video of the tab shown: the register, or the web service's set-up.
void frmPresenze::cmdTAB4_Click() {
  apriConShell(indirizzoSitoProdotto + (ui_->tabPresenze->currentIndex() == 0
                                            ? QStringLiteral("/videotutorial-registrazione-presenze/")
                                            : QStringLiteral("/videotutorial-configurazione-modulo-presenze/")),
               c_.azioni);
}

}  // namespace brivanto
