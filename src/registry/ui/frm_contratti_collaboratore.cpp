/*
 * Runs the contracts tab of one collaborator: the list of contracts, the header of the one being
 * typed or changed, and its qualification rows. prepara sets the person, fills the combo boxes and
 * opens an empty contract; a double click loads a stored one instead. Rows live in righe_, and the
 * ids of stored rows taken out wait in rimosse_, until cmdInsContratto_Click hands both to
 * contratti_.memorizza. idContrattoCorrente_ is 0 for a new contract, and modificata_ is -1 when
 * no row is being changed. Copies of the starting state tell whether unsaved work would be lost.
 */
#include "frm_contratti_collaboratore.h"

#include <QTreeWidget>
#include <algorithm>

#include "ambiente_dati.h"
#include "campi_form.h"
#include "campi_tag.h"
#include "chiusura_form.h"
#include "colonne_elenco.h"
#include "colore_stato.h"
#include "compensi.h"
#include "date.h"
#include "filtro_tasti.h"
#include "frm_centri_costo.h"
#include "frm_centri_sportivi.h"
#include "frm_conti_correnti.h"
#include "frm_discipline.h"
#include "frm_qualifiche.h"
#include "frm_sedi.h"
#include "funzioni_testo.h"
#include "impostazioni.h"
#include "interazione.h"
#include "orologio.h"
#include "permessi.h"
#include "riempitori.h"
#include "sessione.h"
#include "ui_frm_contratti_collaboratore.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// A rate as typed; blank or no number is 0 (the row then asks for one).
double percentuale(const QString& testo) {
  return double(valoreDigitato(GenereNumero::percentuale, testo).value_or(Money()).decimillesimi()) / Money::scala;
}

QString testoPercentuale(double p) { return QString::number(p, 'f', p == qint64(p) ? 0 : 2).replace(u'.', u','); }

}  // namespace

SchedaContratti::SchedaContratti(const Contesto& contesto, PresenzeWEB& web, QWidget* genitore)
    : QWidget(genitore), c_(contesto), ui_(std::make_unique<Ui::SchedaContratti>()),
      contratti_(contesto, web),
      operazioni_(contesto, web) {
  ui_->setupUi(this);
  for (QLineEdit* e : {ui_->tDataContratto, ui_->tInizio, ui_->tFine, ui_->tDataContrProl, ui_->tdataFineProl,
                       ui_->tDataContrCess, ui_->tDataCessazione})
    preparaCampoData(e, c_.orologio);
  for (QLineEdit* e : {ui_->tCompTOTALE, ui_->tCompenso}) installaFiltroTasti(e, u'S');
  installaFiltroTasti(ui_->tPercentuale, GenereNumero::percentuale);
  installaFiltroTasti(ui_->tPrevBudget, u'I');
  preparaCampi(this, u'C');
  ui_->listContratti->setToolTip(QStringLiteral("Fai doppio click per modificare il contratto"));
  collega();
  creaMenu();
}

SchedaContratti::~SchedaContratti() { staccaForm(this); }

void SchedaContratti::collega() {
  connect(ui_->listContratti, &QTreeWidget::itemDoubleClicked, this, &SchedaContratti::listContratti_DblClick);
  connect(ui_->cTipiContratto, &QComboBox::currentIndexChanged, this, &SchedaContratti::cTipiContratto_Click);
  connect(ui_->cContrattiPers, &QComboBox::currentIndexChanged, this, &SchedaContratti::cContrattiPers_Click);
  connect(ui_->cUMcompensi, &QComboBox::currentIndexChanged, this, &SchedaContratti::cUMcompensi_Click);
  connect(ui_->cCentri, &QComboBox::currentIndexChanged, this, &SchedaContratti::cCentri_Click);
  connect(ui_->ckLordo, &QCheckBox::toggled, this, &SchedaContratti::ckLordo_Click);
  connect(ui_->cmdInsContratto, &QPushButton::clicked, this, &SchedaContratti::cmdInsContratto_Click);
  connect(ui_->cmdAnnContratto, &QPushButton::clicked, this, &SchedaContratti::cmdAnnContratto_Click);
  connect(ui_->cmdInsProlContratto, &QPushButton::clicked, this, [this] { apriAtti(u'P'); });
  connect(ui_->cmdInsCessContratto, &QPushButton::clicked, this, [this] { apriAtti(u'C'); });
  connect(ui_->cmdInsQual, &QPushButton::clicked, this, &SchedaContratti::cmdInsQual_Click);
  connect(ui_->cmdModQual, &QPushButton::clicked, this, &SchedaContratti::cmdModQual_Click);
  connect(ui_->cmdEliminaQual, &QPushButton::clicked, this, &SchedaContratti::cmdEliminaQual_Click);
  connect(ui_->listQualifiche, &QTreeWidget::itemClicked, this, [this] {
    ui_->cmdModQual->setEnabled(true);
    ui_->cmdEliminaQual->setEnabled(true);
  });
  // cmdModQual_Click also cancels a change in progress, but the list is disabled then, so a double
  // click can only start one.
  connect(ui_->listQualifiche, &QTreeWidget::itemDoubleClicked, this, &SchedaContratti::cmdModQual_Click);
  for (QLineEdit* e : {ui_->tInizio, ui_->tFine, ui_->tDataContratto})
    connect(e, &QLineEdit::textChanged, this, &SchedaContratti::abilitaCommand);
  // The signing day is copied to the start day only when the start is still empty and the text is
  // a valid date; a start already typed is kept.
  connect(ui_->tDataContratto, &QLineEdit::editingFinished, this, [this] {
    if (ui_->tInizio->text().isEmpty() && leggiDataTesto(ui_->tDataContratto->text()).isValid())
      ui_->tInizio->setText(formatData(ui_->tDataContratto->text()));
  });
  // The forms of the master tables, then their lists again.
  connect(ui_->Command6, &QPushButton::clicked, this, [this] {
    frmCentri(c_, this).exec();
    riempiCombo(ui_->cCentri, QStringLiteral("centriSportivi"), QStringLiteral("sigla"), {}, c_.impostazioni.centriAuth);
  });
  connect(ui_->cmdInsContiCorrenti, &QPushButton::clicked, this, [this] {
    frmContiCorrenti(c_, idSelezionato(ui_->cCentri), ui_->cCentri->currentText(), this).exec();
    cCentri_Click();
  });
  connect(ui_->cmdAddSEDI, &QPushButton::clicked, this, [this] {
    // A sediAuth that is not empty marks a user limited to some sites, who may not add new ones.
    // The same value filters the sites offered in cSedi.
    if (!c_.impostazioni.sediAuth.isEmpty()) {
      c_.interazione.messaggio(QStringLiteral("Solamente gli utenti amministratori possono inserire delle nuove sedi."),
                               titoloAttenzione, Icona::errore);
      return;
    }
    frmSedi(c_, this).exec();
    riempiCombo(ui_->cSedi, QStringLiteral("sedi"), QStringLiteral("sigla"), {}, c_.impostazioni.sediAuth);
  });
  connect(ui_->cmdAddDisciplina0, &QPushButton::clicked, this, [this] {
    frmDisciplineCONI(c_, this).exec();
    riempiCombo(ui_->cDiscipline0, QStringLiteral("discipline"), QStringLiteral("descrizione"));
  });
  connect(ui_->cCCosto0, &QPushButton::clicked, this, [this] {
    frmCcosti(c_, c_.impostazioni.opzCcostiNEW != 0, this).exec();
    riempiCombo(ui_->cCdC0, QStringLiteral("ccosti"), QStringLiteral("descrizione"), opzioneTutti);
  });
  connect(ui_->cmdAddQualifica, &QPushButton::clicked, this, [this] {
    frmQualifiche(c_, this).exec();
    cContrattiPers_Click();
  });
}

// Fills a combo box from a master table and leaves nothing chosen, so a reload after one of the
// master forms also drops the earlier choice. filtroAuth narrows the rows through autorizzati;
// tables without such a limit leave it empty.
void SchedaContratti::riempiCombo(QWidget* combo, const QString& tabella, const QString& testo, const QString& vuota,
                                  const QString& filtroAuth) {
  caricaCombo(c_.db, combo, -1, tabella, vuota, QStringLiteral("id"), testo, {},
              ContrattiCollaboratore::autorizzati(filtroAuth));
  selezionaIndice(combo, -1);
}

// The person is set first, because the budget total is computed from contratti_.idDip. The combo
// boxes are filled before modoNuovo, which records the emptied fields as the starting state.
void SchedaContratti::prepara(qint64 idDip, bool solaLettura, const QString& nome, const QString& cognome) {
  contratti_.idDip = idDip;
  contratti_.solaLettura = solaLettura;
  contratti_.nome = nome;
  contratti_.cognome = cognome;
  preparaLayoutContratti();
  visContrattiDIP();
  modoNuovo();
}

void SchedaContratti::preparaLayoutContratti() {
  const QString descrizione = QStringLiteral("descrizione");
  riempiCombo(ui_->cCentri, QStringLiteral("centriSportivi"), QStringLiteral("sigla"), {}, c_.impostazioni.centriAuth);
  riempiCombo(ui_->cQualifiche, QStringLiteral("qualifiche"), descrizione);
  riempiCombo(ui_->cTipiContratto, QStringLiteral("tipiContratto"), descrizione);
  riempiCombo(ui_->cCdC0, QStringLiteral("ccosti"), descrizione, opzioneTutti);
  riempiCombo(ui_->cSedi, QStringLiteral("sedi"), QStringLiteral("sigla"), {}, c_.impostazioni.sediAuth);
  riempiCombo(ui_->cDiscipline0, QStringLiteral("discipline"), descrizione);
  for (QWidget* w : {static_cast<QWidget*>(ui_->frameProl), static_cast<QWidget*>(ui_->FrameCess)}) w->setEnabled(false);
  ui_->ckSportRick->setVisible(c_.impostazioni.opzSportRick != 0);
  ui_->frameBudget->setTitle(QStringLiteral("Previsione ") + QString::number(c_.orologio.oggi().year()));
}

bool SchedaContratti::haContratti() const { return ui_->listContratti->topLevelItemCount() > 0; }

// The key of each contract is kept in Qt::UserRole of column 0, out of the user's sight. A state
// without a valid colour keeps the default text colour. The signal comes last, because haContratti
// counts the lines of the tree.
void SchedaContratti::visContrattiDIP() {
  ui_->listContratti->clear();
  for (const RigaElencoContratti& r : contratti_.visContrattiDIP()) {
    auto* voce = new QTreeWidgetItem(ui_->listContratti, r.celle);
    voce->setData(0, Qt::UserRole, r.chiave);
    if (const QColor c = coloreStato(r.stato); c.isValid())
      for (int i = 0; i < r.celle.size(); ++i) voce->setForeground(i, c);
  }
  for (int i = 0; i < ui_->listContratti->columnCount(); ++i) ui_->listContratti->resizeColumnToContents(i);
  ui_->lTotPrevBudget->setText(
      CompensiCollaboratore(c_.db, c_.impostazioni, c_.orologio).calcolaPrevBudget(contratti_.idDip).formato() +
      QStringLiteral(" €"));
  emit contrattiCambiati(haContratti());
}

// A new contract: today as signing and start day, no rows.
void SchedaContratti::modoNuovo() {
  // The id goes to 0 before svuotaTestata, which may call cTipiContratto_Click: with rows still
  // pending and an id above 0, that handler would show its warning about lost qualifications.
  idContrattoCorrente_ = 0;
  contratti_.modifica = {};
  svuotaTestata();
  ui_->tDataContratto->setText(testoData(c_.orologio.oggi()));
  ui_->tInizio->setText(testoData(c_.orologio.oggi()));
  righe_.clear();
  rimosse_.clear();
  modificata_ = -1;
  mostraRighe();
  pulisciRiga();
  ui_->cmdInsContratto->setText(QStringLiteral("Crea contratto"));
  ui_->cmdInsQual->setText(QStringLiteral("Aggiungi"));
  ui_->cmdModQual->setText(QStringLiteral("Modifica"));
  ui_->cTipiContratto->setEnabled(true);
  ui_->cContrattiPers->setEnabled(true);
  ui_->listContratti->setEnabled(true);
  ui_->cmdInsContiCorrenti->setEnabled(false);
  {
    const QSignalBlocker blocco(ui_->ckLordo);
    ui_->ckLordo->setChecked(true);
  }
  for (QWidget* w : {static_cast<QWidget*>(ui_->frameProl), static_cast<QWidget*>(ui_->FrameCess)}) w->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(ui_->cmdAddQualifica), static_cast<QWidget*>(ui_->labelCampi75),
                     static_cast<QWidget*>(ui_->tCompTOTALE)})
    w->setVisible(false);
  CampiFrameQUALIFICHE(false, false);
  abilitaCommand();
  // Taken when today's dates are already in the fields. Taken earlier, they would count as typed
  // by the user, and inSospeso would be true for an untouched form.
  ricordaIniziale();
  emit modifica(false);
}

// Stores the state that inSospeso compares with, so it must run after the header fields and the
// rows have been written, as in modoNuovo and caricaContratto.
void SchedaContratti::ricordaIniziale() {
  testataIniziale_ = testiGruppo(this, u'2');
  righeIniziali_ = righe_;
}

// Contents are compared, not events: an end date moved from June to July and back is no longer
// pending. scadenzeModificate is the exception, since it counts even when the texts and rows
// agree.
bool SchedaContratti::inSospeso() {
  return contratti_.modifica.scadenzeModificate || righe_ != righeIniziali_ ||
         testiGruppo(this, u'2') != testataIniziale_;
}

// The row's fields hold a row the user chose or typed and did not add with
// "Aggiungi" (or, for a row being modified, did not confirm).
bool SchedaContratti::rigaInSospeso() const {
  // cmdInsQual is disabled while the row fields are closed, as in a flat-rate contract or before a
  // type is chosen, and then there is no row to lose.
  if (!ui_->cmdInsQual->isEnabled()) return false;
  RigaQualifica r = rigaDaCampi();
  r.idUM = rigaMostrata_.idUM;  // the unit belongs to the contract
  return r != rigaMostrata_;
}

void SchedaContratti::ricordaRiga() {
  rigaMostrata_ = rigaDaCampi();
}

QString SchedaContratti::perditaRiga() const {
  if (!rigaInSospeso()) return {};
  return modificata_ < 0 ? QStringLiteral("La qualifica indicata e non ancora aggiunta al contratto con \"Aggiungi\" "
                                          "andrà persa.")
                         : QStringLiteral("La modifica della qualifica non ancora confermata con \"Modifica\" andrà "
                                          "persa.");
}

// Joins the warnings for the contract and for the open row into one text for the question to the
// user. An empty text means that nothing would be lost, which is also the answer while no person
// is set (idDip not above 0).
QString SchedaContratti::perdita() {
  if (contratti_.idDip <= 0) return {};
  QStringList perdite;
  if (inSospeso()) perdite << QStringLiteral("I dati del contratto inseriti e non ancora memorizzati andranno persi.");
  if (const QString riga = perditaRiga(); !riga.isEmpty()) perdite << riga;
  return perdite.join(u' ');
}

// findChildren goes through nested widgets too, labels and list included, so the loop comes first
// and the exceptions after it. The change and delete buttons are closed again because they wait
// for a click on a row. abilitaCommand has the last word on cmdInsContratto.
void SchedaContratti::CampiFrameQUALIFICHE(bool valore, bool appoForfait) {
  for (QWidget* w : ui_->frameQualifiche->findChildren<QWidget*>()) w->setEnabled(valore);
  ui_->cmdModQual->setEnabled(false);
  ui_->cmdEliminaQual->setEnabled(false);
  ui_->cmdInsContratto->setEnabled(true);
  ui_->frameQualifiche->setTitle(appoForfait
                                     ? QStringLiteral("Gestione qualifiche (nei contratti forfettari non è necessario "
                                                      "specificarle)")
                                     : QStringLiteral("Gestione qualifiche *"));
  ui_->frameQualifiche->setVisible(!appoForfait);
  abilitaCommand();
}

// Saving needs a centre, a start and an end. A flat-rate contract needs no more; the other types
// also need a pay unit and at least one row. With the first three filled, a unit chosen and righe_
// empty, the button stays off for another type and comes on for tipoForfettario. A handler that
// changes one of these has to call this method again.
void SchedaContratti::abilitaCommand() {
  ui_->cmdAnnContratto->setEnabled(true);
  const bool forfettario = idSelezionato(ui_->cTipiContratto) == tipoForfettario;
  ui_->cmdInsContratto->setEnabled(idSelezionato(ui_->cCentri) > 0 && !ui_->tInizio->text().isEmpty() &&
                                   !ui_->tFine->text().isEmpty() &&
                                   (forfettario || (idSelezionato(ui_->cUMcompensi) > 0 && !righe_.isEmpty())));
}

// A new type empties the pending rows and offers its templates and units.
void SchedaContratti::cTipiContratto_Click() {
  if (!righe_.isEmpty()) {
    if (idContrattoCorrente_ > 0)
      c_.interazione.messaggio(QStringLiteral("Modificando la tipologia del contratto verranno annullate le qualifiche "
                                              "finora inserite."),
                               titoloAttenzione, Icona::informazione);
    // modificata_ is an index into righe_, so it goes back to -1 together with the rows; kept, it
    // would point past the end of the list.
    righe_.clear();
    modificata_ = -1;
    mostraRighe();
  }
  const qint64 tipo = idSelezionato(ui_->cTipiContratto);
  ui_->et_cDiscipline0->setText(tipo == 2 ? QStringLiteral("Settore") : QStringLiteral("Disciplina"));
  if (tipo == tipoForfettario) {
    CampiFrameQUALIFICHE(false, true);
  } else if (tipo > 0) {
    caricaModelliContratto(c_.db, ui_->cContrattiPers, tipo, false);
    CampiFrameQUALIFICHE(true, false);
    cContrattiPers_Click();
  } else {
    ui_->cQualifiche->setEnabled(false);
    ui_->cContrattiPers->setEnabled(false);
  }
  caricaCombo(c_.db, ui_->cUMcompensi, 1, QStringLiteral("UMcompensi"), QString(), QStringLiteral("id"),
              QStringLiteral("sigla"), QStringLiteral("descrizione"),
              {QStringLiteral("idTipocontratto like ?"), {u'%' + QString::number(tipo) + u'%'}});
  // Called directly, so that the label and the monthly figure match the unit even when the reload
  // raises no index change.
  cUMcompensi_Click();
  abilitaCommand();
}

// The total pay field and the button for new qualifications show only with a template whose id is
// above 0. The qualifications are reloaded at each call, so the one chosen is lost, and so is the
// discipline except in flat-rate contracts. Don't call it while a row in the fields has to be
// kept.
void SchedaContratti::cContrattiPers_Click() {
  const qint64 modello = idSelezionato(ui_->cContrattiPers);
  const qint64 tipo = idSelezionato(ui_->cTipiContratto);
  const bool personale = modello > 0;
  for (QWidget* w : {static_cast<QWidget*>(ui_->cmdAddQualifica), static_cast<QWidget*>(ui_->labelCampi75),
                     static_cast<QWidget*>(ui_->tCompTOTALE)}) {
    w->setEnabled(personale);
    w->setVisible(personale);
  }
  // Every live qualification of the type, built-in or the club's own,
  // whatever the model.
  caricaQualificheContratto(c_.db, ui_->cQualifiche, tipo, false, false, true);
  selezionaIndice(ui_->cQualifiche, -1);
  if (tipo != tipoForfettario) {
    ui_->cDiscipline0->setEnabled(true);
    ui_->cmdAddDisciplina0->setEnabled(true);
    selezionaIndice(ui_->cDiscipline0, -1);
  }
}

// The first two characters of the unit text are skipped before the search. A unit containing
// "orario" gives the label "Impegno mensile (hh)" and an open figure; one containing "complessivo"
// or "mensile" fixes the figure at 1 and closes the field. The four measures are tried first, and
// the first match wins. A text that matches nothing, such as an empty one, leaves label and field
// as they were.
void SchedaContratti::cUMcompensi_Click() {
  const QString unita = ui_->cUMcompensi->currentText().mid(2);
  static const std::pair<const char*, const char*> misure[] = {
      {"orario", "(hh)"}, {"giornaliero", "(gg)"}, {"a lezione", "(lz)"}, {"a persona", "(pp)"}};
  for (const auto& [nome, sigla] : misure)
    if (unita.contains(QLatin1String(nome))) {
      ui_->labelCampi33->setText(QStringLiteral("Impegno mensile ") + QLatin1String(sigla));
      ui_->tPrevBudget->setEnabled(true);
      return;
    }
  if (unita.contains(QLatin1String("complessivo")) || unita.contains(QLatin1String("mensile"))) {
    ui_->labelCampi33->setText(QStringLiteral("Impegno mensile"));
    ui_->tPrevBudget->setEnabled(false);
    ui_->tPrevBudget->setText(QStringLiteral("1"));
  }
}

// The accounts offered depend on the centre, so their list is rebuilt at each change. The accounts
// button needs a centre id above 0, since frmContiCorrenti is opened for that id.
void SchedaContratti::cCentri_Click() {
  abilitaCommand();
  const qint64 centro = idSelezionato(ui_->cCentri);
  caricaCombo(c_.db, ui_->cContiCorrenti, -1, QStringLiteral("contiCorrenti"), opzioneTutti,
              QStringLiteral("id"), QStringLiteral("Sigla"), {}, ContrattiCollaboratore::contiDelCentro(centro));
  ui_->cmdInsContiCorrenti->setEnabled(centro > 0);
}

// Asks only for a stored contract that already has receipts; otherwise the change passes in
// silence. Yes keeps the new value and no restores the old one: lordo is the state just reached,
// so !lordo is the former one.
void SchedaContratti::ckLordo_Click(bool lordo) {
  if (idContrattoCorrente_ <= 0 || !contratti_.haRicevute(idContrattoCorrente_)) return;
  if (c_.interazione.domanda(QStringLiteral("Stai modificando la modalità di calcolo delle ritenute per un contratto "
                                            "dove sono già presenti delle ricevute. Sei sicuro di voler continuare?"),
                             titoloAttenzione, Icona::errore, true))
    return;
  // Without the blocker, putting the box back would raise toggled again and repeat the question.
  const QSignalBlocker blocco(ui_->ckLordo);
  ui_->ckLordo->setChecked(!lordo);
}

void SchedaContratti::listContratti_DblClick() {
  if (!ui_->listContratti->currentItem() || !contratti_.consentito()) return;
  // The contract being typed is named when it would be lost; Enter keeps it.
  const QString p = perdita();
  if (!c_.interazione.domanda(p.isEmpty() ? QStringLiteral("Sei sicuro di voler modificare il contratto?")
                                          : p + QStringLiteral(" Vuoi modificare il contratto selezionato?"),
                              titoloAttenzione, Icona::domanda, true))
    return;
  caricaSelezionato();
}

// The header emptied without its handlers, which are for the user's
// changes. Emptying a chosen centre lays the tab out for no type and no
// model, as the user's own change of both would.
void SchedaContratti::svuotaTestata() {
  const bool centroScelto = ui_->cCentri->currentIndex() >= 0;
  {
    const QSignalBlocker tipi(ui_->cTipiContratto), modelli(ui_->cContrattiPers), lordo(ui_->ckLordo);
    pulisciCampi(this, u'2');
  }
  if (!centroScelto) return;
  cTipiContratto_Click();
  cContrattiPers_Click();
}

void SchedaContratti::caricaSelezionato() {
  // Part 2 of the key is the contract id and part 4 the type id. value gives an empty string for
  // an absent part, which then turns into 0.
  const QStringList chiave = chiaveSelezionata();
  svuotaTestata();
  caricaContratto(chiave.value(2).toLongLong(), chiave.value(4).toLongLong());
}

// A stored contract loaded for modification, its rows pending. The type,
// the model, the unit and the gross box are written here rather than
// chosen: their handlers, which are for the user's changes, stay quiet.
void SchedaContratti::caricaContratto(qint64 idContratto, qint64 idTipo) {
  const QSignalBlocker tipi(ui_->cTipiContratto), modelli(ui_->cContrattiPers), unita(ui_->cUMcompensi),
      lordo(ui_->ckLordo);
  idContrattoCorrente_ = idContratto;
  caricaModelliContratto(c_.db, ui_->cContrattiPers, 0, false);
  const auto riga = contratti_.carica(idContratto);
  contratti_.modifica.date.fineEffettiva = riga ? leggiData(riga->campo(QStringLiteral("dataFineEFF"))) : QDate();
  if (riga) {
    const RisultatoSQL& rs = *riga;
    caricaCombo(c_.db, ui_->cContiCorrenti, -1, QStringLiteral("contiCorrenti"), opzioneTutti, QStringLiteral("id"),
                QStringLiteral("Sigla"), {}, ContrattiCollaboratore::contiDelCentro(rs.intero(QStringLiteral("idCentro"))));
    caricaCampi(rs, this, u'2');
  }
  caricaCombo(c_.db, ui_->cUMcompensi, 1, QStringLiteral("UMcompensi"), QString(), QStringLiteral("id"),
              QStringLiteral("sigla"), QStringLiteral("descrizione"),
              {QStringLiteral("idTipocontratto like ?"), {u'%' + QString::number(idTipo) + u'%'}});
  if (idTipo == tipoForfettario) {
    CampiFrameQUALIFICHE(false, true);
  } else {
    CampiFrameQUALIFICHE(true, false);
    righe_ = contratti_.recuperaQualificheContratto(idContratto);
  }
  rimosse_.clear();
  modificata_ = -1;
  mostraRighe();
  // The contract list, the type and the template stay closed while a stored contract is open, and
  // modoNuovo opens them again. A change of type would clear the loaded rows.
  for (QWidget* w : {static_cast<QWidget*>(ui_->listContratti), static_cast<QWidget*>(ui_->cTipiContratto),
                     static_cast<QWidget*>(ui_->cContrattiPers)})
    w->setEnabled(false);
  ui_->cmdInsContratto->setText(QStringLiteral("Modifica contratto"));
  emit modifica(true);
  cContrattiPers_Click();
  abilitaCommand();
  for (QWidget* w : {static_cast<QWidget*>(ui_->frameProl), static_cast<QWidget*>(ui_->FrameCess)}) w->setEnabled(true);
  ricordaIniziale();
}

TestataContratto SchedaContratti::testata() const {
  return {ui_->tDataContratto->text(), ui_->tInizio->text(), ui_->tFine->text(), idSelezionato(ui_->cTipiContratto),
          qMax(0, idSelezionato(ui_->cContrattiPers)), int(righe_.size()), contratti_.modifica.precFine};
}

// Several steps can stop the save with the contract still open: the header check, the collection
// of the fields, the question about a row not added, and memorizza itself. t is a copy of the
// header taken at the start, so the messages and the printing use the values that were checked.
// The list is reloaded and the form emptied only after success.
void SchedaContratti::cmdInsContratto_Click() {
  const TestataContratto t = testata();
  if (const auto rifiutato = contratti_.controllaContratto(t)) {
    if (!rifiutato->focus.isEmpty()) metteFuoco(this, rifiutato->focus);
    return;
  }
  auto campi = campiGruppo(this, u'2', c_.interazione);
  if (!campi) return;
  *campi << CampoSalvato{QStringLiteral("dataFineEFF"), valoreData(contratti_.modifica.date.fineEffettiva),
                         tipo::data};
  // A row chosen or typed and not added would not be stored: it is named
  // first, and Enter keeps the card as it is.
  if (const QString riga = perditaRiga();
      !riga.isEmpty() && !c_.interazione.domanda(riga + QStringLiteral(" Vuoi memorizzare il contratto senza di essa?"),
                                                 titoloAttenzione, Icona::domanda, true))
    return;
  const bool nuovo = idContrattoCorrente_ <= 0;
  c_.interazione.cursoreAttesa(true);
  const auto esito = contratti_.memorizza(idContrattoCorrente_, t, *campi, righe_, rimosse_);
  c_.interazione.cursoreAttesa(false);
  if (!esito.fatto) {
    // rigaTrattenuta above 0 is the id of a removed row that has to stay; it goes back to the
    // list, and the edit remains open for another try.
    if (esito.rigaTrattenuta > 0) rimettiRiga(esito.rigaTrattenuta);
    return;
  }
  const bool forfettario = t.idTipo == tipoForfettario;
  if (!nuovo && contratti_.modifica.scadenzeModificate) {
    if (forfettario)
      c_.interazione.messaggio(QStringLiteral("Contratto modificato. Ora è possibile stampare una ricevuta per il "
                                              "rimborso"),
                               QStringLiteral("Contratto modificato!"), Icona::informazione);
    else
      c_.interazione.messaggio(QStringLiteral("Il contratto è stato modificato correttamente.\r\n\r\nPer stampare le "
                                              "correzioni clicca con il tasto destro del mouse e seleziona la voce che "
                                              "ti interessa."),
                               QStringLiteral("Modifica contratto"), Icona::informazione);
  } else if (nuovo && forfettario) {
    c_.interazione.messaggio(QStringLiteral("Contratto inserito. Ora è possibile stampare una ricevuta per il rimborso "
                                            "forfettario"),
                             QStringLiteral("Contratto inserito!"), Icona::informazione);
  } else if (nuovo) {
    if (c_.interazione.domanda(QStringLiteral("Il contratto è stato inserito correttamente.\r\n\r\nVuoi stamparlo?"),
                               QStringLiteral("Nuovo contratto"), Icona::informazione))
      stampaNuovoContratto(esito.idContratto, t);
    c_.interazione.messaggio(QStringLiteral("Affinché il collaboratore possa compilare il rapportino presenze online è "
                                            "necessario autorizzarlo!\r\n\r\nDal menù principale, clicca sul pulsante "
                                            "PRESENZE e poi vai su AUTORIZZAZIONI."),
                             QStringLiteral("Contratto inserito correttamente!"), Icona::informazione);
  }
  visContrattiDIP();
  modoNuovo();
  if (forfettario && (nuovo || contratti_.modifica.scadenzeModificate)) emit vaiARicevute();
}

// A new contract with something chosen, typed or added, or a stored one
// whose header, rows or acts changed, is asked about before it is emptied;
// Enter keeps it.
void SchedaContratti::cmdAnnContratto_Click() {
  if ((inSospeso() || rigaInSospeso()) &&
      !c_.interazione.domanda(idContrattoCorrente_ > 0 ? QStringLiteral("Sei sicuro di voler annullare le modifiche?")
                                                       : QStringLiteral("Sei sicuro di voler eliminare i dati finora "
                                                                        "inseriti?"),
                              titoloAttenzione, Icona::domanda, true))
    return;
  // Acts the database would not undo keep the edit open, to cancel again.
  if (!annullaAttiTemporanei(c_, idContrattoCorrente_)) return;
  // Comes last, because it sets to 0 the id that annullaAttiTemporanei needs.
  modoNuovo();
}

// Reads the row fields as they stand, without refusing anything. The euro sign is taken out before
// the amount is read. The monthly figure is at least 1: an empty text and "0" both give 1, while
// "12" gives 12. The row's id is in no field, so cmdInsQual_Click carries it over when a row is
// changed.
RigaQualifica SchedaContratti::rigaDaCampi() const {
  RigaQualifica r;
  r.idSede = idSelezionato(ui_->cSedi);
  r.sede = ui_->cSedi->currentText();
  r.idQualifica = idSelezionato(ui_->cQualifiche);
  r.qualifica = ui_->cQualifiche->currentText();
  r.idDisciplina = idSelezionato(ui_->cDiscipline0);
  r.disciplina = ui_->cDiscipline0->currentText();
  r.idCcosti = idSelezionato(ui_->cCdC0);
  r.centroCosto = ui_->cCdC0->currentText();
  r.idUM = idSelezionato(ui_->cUMcompensi);
  r.compenso = importoOZero(ui_->tCompenso->text().remove(u'€'));
  r.percentuale = percentuale(ui_->tPercentuale->text());
  r.prevBudget = qMax(1, ui_->tPrevBudget->text().toInt());
  r.stampa = ui_->ckStampaQual->isChecked();
  return r;
}

// The first site is preset when the list has one, while qualification, discipline and cost centre
// are left without a choice. ricordaRiga closes the method, so that these defaults do not count as
// a row typed by the user.
void SchedaContratti::pulisciRiga() {
  for (QComboBox* c : {ui_->cQualifiche, ui_->cDiscipline0, ui_->cCdC0}) c->setCurrentIndex(-1);
  if (ui_->cSedi->count() > 0) ui_->cSedi->setCurrentIndex(0);
  ui_->tCompenso->setText(QStringLiteral("0,00"));
  ui_->tPercentuale->setText(QStringLiteral("0"));
  ui_->tPrevBudget->setText(QStringLiteral("1"));
  ui_->ckStampaQual->setChecked(true);
  ricordaRiga();
}

// The tree is rebuilt from righe_ in the same order, which lets the handlers use a line's index as
// the index in righe_. A user without management rights sees "xxx" for pay and rate.
void SchedaContratti::mostraRighe() {
  ui_->listQualifiche->clear();
  const bool gestione = abilitatoGestione(c_.impostazioni, c_.sessione);
  for (const RigaQualifica& r : righe_) {
    const QStringList celle = {r.sede,
                               r.qualifica,
                               r.disciplina,
                               r.centroCosto,
                               gestione ? QStringLiteral("€ ") + r.compenso.formato() : QStringLiteral("xxx"),
                               gestione ? testoPercentuale(r.percentuale) : QStringLiteral("xxx"),
                               QString::number(r.prevBudget),
                               r.stampa ? QStringLiteral("x") : QString()};
    auto* voce = new QTreeWidgetItem(ui_->listQualifiche, celle);
    voce->setData(0, Qt::UserRole, chiaveRiga(r));
  }
  colonneAlContenuto(*ui_->listQualifiche);
}

// Adds a row when modificata_ is -1 and replaces righe_[modificata_] otherwise. A refused number
// or row leaves righe_ as it was. Accepted rows change only righe_ here; they are stored later by
// cmdInsContratto_Click.
void SchedaContratti::cmdInsQual_Click() {
  // An amount or rate that is no number is mended first, never taken as 0.
  if (!numeriAccettati({ui_->tCompenso, ui_->tPercentuale}, c_.interazione)) return;
  RigaQualifica r = rigaDaCampi();
  if (const auto rifiutato = contratti_.controllaRiga(r, righe_, modificata_)) {
    if (!rifiutato->focus.isEmpty()) metteFuoco(this, rifiutato->focus);
    return;
  }
  if (modificata_ < 0) {
    righe_ << r;
  } else {
    r.id = righe_[modificata_].id;
    r.operazione = idContrattoCorrente_ > 0 && r.id != 0 ? u'M' : u'I';
    righe_[modificata_] = r;
    modificata_ = -1;
    ui_->cQualifiche->setEnabled(true);
    ui_->listQualifiche->setEnabled(true);
    ui_->cmdInsQual->setText(QStringLiteral("Aggiungi"));
    ui_->cmdModQual->setText(QStringLiteral("Modifica"));
  }
  mostraRighe();
  pulisciRiga();
  ui_->cmdModQual->setEnabled(false);
  ui_->cmdEliminaQual->setEnabled(false);
  cContrattiPers_Click();
  abilitaCommand();
}

// One button does two things, told apart by modificata_: at -1 it puts the selected row in the
// fields, otherwise it drops the change in progress. The selection is checked only in the first
// case. righe_ keeps the old row until cmdInsQual_Click replaces it, so a cancel has nothing to
// restore there.
void SchedaContratti::cmdModQual_Click() {
  const int i = ui_->listQualifiche->indexOfTopLevelItem(ui_->listQualifiche->currentItem());
  if (modificata_ < 0 && (i < 0 || i >= righe_.size())) return;
  if (modificata_ < 0 && !abilitatoGestione(c_.impostazioni, c_.sessione)) {
    c_.interazione.messaggio(QStringLiteral("Non è possibile modificare i dati di questa qualifica!"), titoloAttenzione,
                             Icona::errore);
    return;
  }
  if (modificata_ < 0) {
    const RigaQualifica& r = righe_[i];
    modificata_ = i;
    if (const int sede = ui_->cSedi->findData(int(r.idSede)); sede >= 0) ui_->cSedi->setCurrentIndex(sede);
    selezionaElemento(ui_->cQualifiche, int(r.idQualifica));
    selezionaElemento(ui_->cDiscipline0, int(r.idDisciplina));
    selezionaElemento(ui_->cCdC0, int(r.idCcosti));
    // The unit is set before the monthly figure, because cUMcompensi_Click can write 1 in that
    // field and would overwrite the row's own value.
    selezionaElemento(ui_->cUMcompensi, int(r.idUM));
    ui_->tCompenso->setText(r.compenso.formato());
    ui_->tPercentuale->setText(testoPercentuale(r.percentuale));
    ui_->tPrevBudget->setText(QString::number(r.prevBudget));
    ui_->ckStampaQual->setChecked(r.stampa);
    ui_->cmdInsQual->setText(QStringLiteral("Modifica"));
    // With the list and the delete button closed, no other row can be picked or taken out while
    // modificata_ holds this index.
    ui_->listQualifiche->setEnabled(false);
    ui_->cmdModQual->setText(QStringLiteral("Annulla"));
    ui_->cmdEliminaQual->setEnabled(false);
    ricordaRiga();
  } else {
    modificata_ = -1;
    ui_->cmdInsQual->setText(QStringLiteral("Aggiungi"));
    ui_->cmdModQual->setText(QStringLiteral("Modifica"));
    ui_->listQualifiche->setEnabled(true);
    CampiFrameQUALIFICHE(true, false);
    pulisciRiga();
  }
  ui_->cmdInsContratto->setEnabled(false);
}

// A removed row that a receipt turned out to pay stays in the contract: it
// is back in the list where it was loaded, as stored, and selected.
void SchedaContratti::rimettiRiga(qint64 id) {
  // The row is taken from righeIniziali_, the rows as loaded. If it is not there, or its id was
  // not in rimosse_, nothing changes. The removeAll inside the test also takes the id out, so the
  // next save no longer passes it as removed.
  const auto caricata = std::find_if(righeIniziali_.cbegin(), righeIniziali_.cend(),
                                     [id](const RigaQualifica& r) { return r.id == id; });
  if (caricata == righeIniziali_.cend() || !rimosse_.removeAll(id)) return;
  // The old index is limited to the present length, since other rows may be gone too. With A, B
  // and C loaded and A and C removed, C had index 2 but the list holds one row, so it goes to
  // position 1, after B.
  const int posizione = int(std::min(caricata - righeIniziali_.cbegin(), righe_.size()));
  righe_.insert(posizione, *caricata);
  // A row being changed at or after that position moves down by one, and its index follows: 2
  // becomes 3 for an insertion at 1. The value -1 is below every position and stays.
  if (modificata_ >= posizione) ++modificata_;
  mostraRighe();
  ui_->listQualifiche->setCurrentItem(ui_->listQualifiche->topLevelItem(posizione));
  abilitaCommand();
}

// A row already stored in the open contract goes only if rimovibile allows it, and its id waits in
// rimosse_ for the save; a row without an id just leaves righe_. Since modoNuovo empties rimosse_,
// cancelling the edit forgets the removal.
void SchedaContratti::cmdEliminaQual_Click() {
  const int i = ui_->listQualifiche->indexOfTopLevelItem(ui_->listQualifiche->currentItem());
  if (i < 0 || i >= righe_.size()) return;
  if (!abilitatoGestione(c_.impostazioni, c_.sessione)) {
    c_.interazione.messaggio(QStringLiteral("Non è possibile eliminare i dati di questa qualifica!"), titoloAttenzione,
                             Icona::errore);
    return;
  }
  const qint64 id = righe_[i].id;
  if (idContrattoCorrente_ > 0 && id > 0) {
    if (!contratti_.rimovibile(id)) return;
    rimosse_ << id;
  }
  righe_.removeAt(i);
  mostraRighe();
  ui_->cmdEliminaQual->setEnabled(false);
  abilitaCommand();
}

}  // namespace brivanto
