// The command band of the main window: its buttons with their rights, the
// hover descriptions, the links and the shared switches.
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QToolButton>

#include "aggiornamento.h"
#include "apri_con_shell.h"
#include "comandi_principali.h"
#include "frm_archivi.h"
#include "frm_centri_sportivi.h"
#include "frm_certificazioni.h"
#include "frm_consulta_aliquote.h"
#include "frm_doc_via_email.h"
#include "frm_editor_modelli.h"
#include "frm_elenco_ricevute.h"
#include "frm_exp_contabilita.h"
#include "frm_lul_gestione.h"
#include "frm_main_new.h"
#include "frm_main_sportrick.h"
#include "frm_opzioni.h"
#include "frm_registro_presenze.h"
#include "frm_reports_stampe.h"
#include "frm_supporto.h"
#include "frm_utenti.h"
#include "guida_principale.h"
#include "impostazioni.h"
#include "indirizzi.h"
#include "interazione.h"
#include "modello_contratti.h"
#include "schede_anagrafiche_cu.h"
#include "sessione.h"
#include "stampa_contratti.h"
#include "traccia.h"
#include "ui_frm_main_new.h"
#include "verifica_ricevute_2018.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// The buttons whose forms open later, with the line each leaves in the
// trace log.
struct Pulsante {
  const char* controllo;
  const char* traccia;
};
const Pulsante pulsanti[] = {
    {"Command2", "Click centri sportivi"},      {"Command8", "Click Modelli"},
    {"Command3", "Click Collaboratori"},         {"Command9", "Click Presenze"},
    {"Command4", "Click Reports"},              {"Command5", "Click Ricevute"},
    {"Command6", "Click Certificazione Unica"}, {"cmdLibroUnico", "Click Libro Unico"},
    {"cmdDatabase", "Click Archivi"},
    {"cmdSMS_EMAIL", "Click Invio DOC via email"}, {"cmdSportRick", "Click SportRick"},
    {"cmdG2Zucchetti", ""},                     {"cmdUtenti", "Click Utenti"},
    {"Command1", "Click Configurazioni"},       {"cmdSupporto", "Click Supporto"},
};

}  // namespace

void frmMainNEW::collegaComandi() {
  for (const Pulsante& p : pulsanti) {
    auto* b = findChild<QAbstractButton*>(QLatin1String(p.controllo));
    const QString controllo = QLatin1String(p.controllo), traccia = QString::fromUtf8(p.traccia);
    connect(b, &QAbstractButton::clicked, this, [this, controllo, traccia] { comando(controllo, traccia); });
  }
  connect(ui_->cmdAliquote, &QToolButton::clicked, this, &frmMainNEW::cmdAliquote_Click);
  connect(ui_->cmdUscita, &QToolButton::clicked, this, &frmMainNEW::cmdUscita_Click);
  connect(ui_->Command7, &QToolButton::clicked, this, &frmMainNEW::Command7_Click);
  // A click gives these buttons the focus, so the maintenance words can be
  // typed on them.
  for (QToolButton* b : {ui_->Command9, ui_->cmdLibroUnico, ui_->cmdSportRick}) b->setFocusPolicy(Qt::StrongFocus);
  connect(ui_->comStampa, &QToolButton::clicked, this, &frmMainNEW::comStampa_Click);
  connect(ui_->cmdOnline, &QPushButton::clicked, this, &frmMainNEW::cmdOnline_Click);
  connect(ui_->cmdALERT, &QPushButton::clicked, this, &frmMainNEW::cmdALERT_Click);
  connect(ui_->cmdEspandi, &QPushButton::clicked, this, &frmMainNEW::cmdEspandi_Click);
  connect(ui_->ckAMBIENTE, &QCheckBox::toggled, this, &frmMainNEW::ckAMBIENTE_Click);
  const std::pair<QToolButton*, QString> collegamenti[] = {{ui_->cTIPS, indirizzoTutorial},
                                                           {ui_->Image3, indirizzoNovita},
                                                           {ui_->Image4, indirizzoYouTube},
                                                           {ui_->Image5, indirizzoTwitter},
                                                           {ui_->Image6, indirizzoFacebook}};
  for (const auto& [b, indirizzo] : collegamenti)
    connect(b, &QToolButton::clicked, this, [this, indirizzo] { apriConShell(indirizzo, c_.azioni); });
  ui_->comStampa->setToolTip(QStringLiteral("Stampa i contratti selezionati"));
  for (const DescrizioneComando& d : descrizioniComandi())
    if (QWidget* w = findChild<QWidget*>(d.controllo)) w->installEventFilter(this);
}

// A button of the band: its right first, then its form. The centres and the collaborator card close the
// first-use help, which points to them.
bool frmMainNEW::comando(const QString& controllo, const QString& traccia) {
  if (const auto rifiuto = rifiutoComando(controllo, c_.impostazioni, c_.sessione)) {
    c_.interazione.messaggio(*rifiuto, QString(), Icona::nessuna);
    return false;
  }
  if (controllo == QLatin1String("Command2") || controllo == QLatin1String("Command3")) chiudiGuida();
  if (!traccia.isEmpty()) c_.traccia.scriviDebug(traccia);
  if (controllo == QLatin1String("Command2")) apriCentri();
  if (controllo == QLatin1String("Command8")) frmModelli(c_, this).exec();
  if (controllo == QLatin1String("Command3")) nuovoCollaboratore();
  if (controllo == QLatin1String("Command9")) frmPresenze(c_, this).exec();
  if (controllo == QLatin1String("Command5")) apriRicevute();
  if (controllo == QLatin1String("Command4")) frmReports(c_, this).exec();
  if (controllo == QLatin1String("Command6")) apriCertificazioni();
  if (controllo == QLatin1String("cmdLibroUnico")) frmLibroUnico(c_, this).exec();
  if (controllo == QLatin1String("cmdDatabase")) apriArchivi();
  if (controllo == QLatin1String("cmdG2Zucchetti")) frmExpContabilita(c_, this).exec();
  if (controllo == QLatin1String("cmdSportRick")) apriSportRick();
  if (controllo == QLatin1String("cmdSMS_EMAIL"))
    frmDocViaEmail(c_, [this] { frmOpzioni(c_, *this, PaginaOpzioni::email, this).exec(); }, this).exec();
  if (controllo == QLatin1String("cmdUtenti")) frmUtenti(c_, this).exec();
  if (controllo == QLatin1String("Command1")) {
    frmOpzioni(c_, *this, PaginaOpzioni::backup, this).exec();
    // The installation's features may have been switched.
    mostraSportRick(c_.impostazioni.opzSportRick != 0);
    mostraZucchettiG2(c_.impostazioni.opzG2Zucchetti != 0);
  }
  if (controllo == QLatin1String("cmdSupporto")) frmSupporto(c_, windowTitle(), this).exec();
  return true;
}

// A filter refilled after a form changed its table, keeping its choice.
void frmMainNEW::ricaricaFiltro(QComboBox* filtro, const Elenco& voci) {
  const int scelto = idSelezionato(filtro);
  {
    const QSignalBlocker blocco(filtro);
    mostraElenco(filtro, voci);
    filtro->model()->sort(0);
    filtro->setCurrentIndex(-1);
    if (scelto >= 0) selezionaElemento(filtro, scelto);
  }
  // A centre filter refilled empties the free search, as choosing a centre does.
  if (filtro == ui_->cCentri) ui_->tLibera->clear();
}

void frmMainNEW::apriCentri() {
  c_.sessione.aggiornaLista = false;
  frmCentri(c_, this).exec();
  // The user's own centres only, as at start.
  ricaricaFiltro(ui_->cCentri, filtroCentri(c_.db, c_.impostazioni));
  if (c_.sessione.aggiornaLista) cmdTrova_Click();
  abilitaDocumenti(ui_->cCentri->count() > 1);
}

// The SportRick import may add centres, collaborators and contracts.
void frmMainNEW::apriSportRick() {
  c_.sessione.aggiornaLista = false;
  frmMainSportRick(c_, this).exec();
  ricaricaFiltro(ui_->cCentri, filtroCentri(c_.db, c_.impostazioni));
  if (c_.sessione.aggiornaLista) cmdTrova_Click();
  abilitaDocumenti(ui_->cCentri->count() > 1);
}

// A new collaborator; with centres but no contract yet, the first-use help
// says what comes next.
void frmMainNEW::nuovoCollaboratore() {
  mostraAvanzamento(QStringLiteral("Caricamento in corso, attendere prego..."));
  cedi();
  c_.sessione.aggiornaLista = false;
  c_.sessione.idDipCorrente = 0;
  apriScheda();
  if (c_.sessione.aggiornaLista) cmdTrova_Click();
  if (ui_->cCentri->count() > 1 && modello_->rowCount() == 0) mostraInfoColl(c_, *this);
}

// The receipts screen; the contract list follows the receipts it stored.
void frmMainNEW::apriRicevute() {
  c_.sessione.aggiornaLista = false;
  frmRicevuteNEW(c_, this).exec();
  if (c_.sessione.aggiornaLista) cmdTrova_Click();
}

// The CU screen, which opens the card or the centres form on a fault.
void frmMainNEW::apriCertificazioni() {
  SchedeAnagraficheFinestra schede(c_, ui_->cCentri->count() <= 2, this);
  frmCertificazioni(c_, schede, this).exec();
}

void frmMainNEW::apriArchivi() {
  c_.sessione.aggiornaLista = false;
  frmClearDB(c_, this).exec();
  const QString id = QStringLiteral("id"), descrizione = QStringLiteral("descrizione");
  ricaricaFiltro(ui_->cSedi, filtroSedi(c_.db, c_.impostazioni));
  ricaricaFiltro(ui_->cCdC, filtroCentriDiCosto(c_.db));
  ricaricaFiltro(ui_->cQualifiche, elencoCombo(c_.db, 0, QStringLiteral("qualifiche"), opzioneTutti, id, descrizione));
  ricaricaFiltro(ui_->cDiscipline, elencoCombo(c_.db, 0, QStringLiteral("discipline"), opzioneTutti, id, descrizione));
  if (c_.sessione.aggiornaLista) cmdTrova_Click();
  c_.sessione.aggiornaLista = false;
}

void frmMainNEW::cmdAliquote_Click() {
  if (!comando(QStringLiteral("cmdAliquote"), QStringLiteral("Click Aliquote"))) return;
  frmAliquote aliquote(c_.sessione, c_.db, c_.impostazioni, c_.orologio, c_.azioni, this);
  modale(aliquote);
}

bool frmMainNEW::eventFilter(QObject* oggetto, QEvent* evento) {
  tastoManutenzione(oggetto, evento);
  if (oggetto == ui_->tLibera && evento->type() == QEvent::FocusIn)
    QMetaObject::invokeMethod(ui_->tLibera, &QLineEdit::selectAll, Qt::QueuedConnection);
  if (evento->type() == QEvent::Enter || evento->type() == QEvent::Leave) {
    ui_->labTitolo->clear();
    ui_->labDescr->clear();
    if (evento->type() == QEvent::Enter)
      for (const DescrizioneComando& d : descrizioniComandi())
        if (d.controllo == oggetto->objectName()) {
          ui_->labTitolo->setText(d.titolo);
          ui_->labDescr->setText(d.descrizione);
        }
  }
  return QMainWindow::eventFilter(oggetto, evento);
}

// "LiveUpdate": the updater takes over, and the program ends.
void frmMainNEW::Command7_Click() { ControlloAggiornamenti(c_, stato_, *this).Command7_Click(); }

// Keys typed while "Presenze", "Libro Unico" or "SportRick" has the focus
// may spell a maintenance word; the SportRick reset empties the list.
void frmMainNEW::tastoManutenzione(QObject* pulsante, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress ||
      (pulsante != ui_->Command9 && pulsante != ui_->cmdLibroUnico && pulsante != ui_->cmdSportRick))
    return;
  const auto* tasto = static_cast<QKeyEvent*>(evento);
  if (manutenzione_.tasto(pulsante->objectName(), tasto->text(), tasto->key() == Qt::Key_Escape)) cmdTrova_Click();
}

void frmMainNEW::cmdOnline_Click() {
  c_.interazione.messaggio(elencoUtentiOnline(ui_->lUserOnline->toolTip()), QStringLiteral("Utenti online"),
                           Icona::informazione);
}

// The red lamp: the check of the 2018 receipts again; the lamp goes out
// when nothing is found any more.
void frmMainNEW::cmdALERT_Click() { mostraAllarme(verificaRicevute2018(c_)); }

// Tag "C": the compact list; "E": the full one.
void frmMainNEW::cmdEspandi_Click() {
  const bool eraCompatta = ui_->cmdEspandi->property("Tag").toString() == QLatin1String("C");
  ui_->cmdEspandi->setProperty("Tag", eraCompatta ? QStringLiteral("E") : QStringLiteral("C"));
  ui_->cmdEspandi->setText(eraCompatta ? QStringLiteral("Comprimi") : QStringLiteral("Espandi"));
  cmdTrova_Click();
}

void frmMainNEW::ckAMBIENTE_Click(bool test) {
  const AmbientePresenze a = ambientePresenze(test, c_.impostazioni);
  c_.sessione.urlPresenzeWeb = a.indirizzo;
  ui_->ckAMBIENTE->setText(a.didascalia);
  ui_->ckAMBIENTE->setStyleSheet(a.prova ? QStringLiteral("color: rgb(0,250,0);") : QStringLiteral("color: rgb(250,0,0);"));
}

void frmMainNEW::comStampa_Click() {
  ElencoDaStampare e;
  for (QComboBox* c : {ui_->cTipiContratto, ui_->cContrattiPers, ui_->cQualifiche, ui_->cDiscipline, ui_->cCentri,
                       ui_->cCdC, ui_->cCompensi, ui_->cValidita, ui_->cAnno})
    e.filtri << c->currentText();
  for (int i = 0; i < ordine_->rowCount(); ++i)
    e.righe << modello_->righe()[ordine_->mapToSource(ordine_->index(i, 0)).row()];
  e.info = ui_->lInfo->text();
  stampaContratti(c_, e);
}

}  // namespace brivanto
