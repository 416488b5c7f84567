/*
 * Runs the card of one collaborator: personal data on the first page, and separate widgets for
 * contracts, attendance, receipts and payslips on the others. The constructor builds those
 * widgets, fills the lists, connects the signals and then loads the collaborator named by the
 * session, or prepares a blank card. scheda_ does the checking and storing, while the dialog moves
 * texts between it and the fields and switches the tabs on and off. caricamentoScheda_ quiets
 * several handlers during a load, anagraficaMostrata_ holds the texts that unsaved changes are
 * measured against, and scaricata_ marks a card already closed.
 */
#include "frm_scheda_collaboratore.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

#include "ambiente_dati.h"
#include "apri_con_shell.h"
#include "area_scorrevole.h"
#include "campi_form.h"
#include "campi_tag.h"
#include "centra_form.h"
#include "chiusura_form.h"
#include "compensi.h"
#include "date.h"
#include "filtro_tasti.h"
#include "frm_acquista_sms.h"
#include "frm_buste_paga.h"
#include "frm_contratti_collaboratore.h"
#include "frm_help.h"
#include "frm_presenze_collaboratore.h"
#include "frm_ricevuta_collaboratore.h"
#include "funzioni_testo.h"
#include "iban.h"
#include "nominativo.h"
#include "impostazioni.h"
#include "indirizzi.h"
#include "interazione.h"
#include "legame_tag.h"
#include "numerazione_ricevute.h"
#include "orologio.h"
#include "permessi.h"
#include "riempitori.h"
#include "sessione.h"
#include "ui_frm_scheda_collaboratore.h"
#include "verifica_codice_fiscale.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// The leading blank is part of the text: cRegNascita_Click and luogoNascita recognise the foreign
// entry by comparing the whole string, not by its data.
const QString statoEstero = QStringLiteral(" STATO ESTERO");
constexpr int datoStatoEstero = -2;

// Indexed by the digit that ends the button names cmdTAB0 to cmdTAB5, so the order has to follow
// the buttons.
const char* const titoliTab[] = {"Anagrafica", "Contratti sportivi", "Rapportino presenze", "Ricevute compensi",
                                 "Buste paga / Giornalieri / Fatture", "Videotutorial"};

// The position counts as well as the code: the receipts tab is told the index (1 cheque, 2
// transfer, 3 cash) and cPagamPref_Click looks at the first letter of the text. Reordering or
// renaming an entry touches both.
Elenco vociPagamento() {
  Elenco e;
  for (const auto& [testo, codice] : {std::pair{" ", u' '}, {"Assegno", u'A'}, {"Bonifico bancario", u'B'},
                                      {"Contanti", u'C'}})
    e.voci << VoceElenco{QString::fromUtf8(testo), int(codice)};
  e.selezionata = 0;
  return e;
}

}  // namespace

frmDip::frmDip(const Contesto& contesto, bool unSoloCentro, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmDip>()),
      web_(contesto.http, contesto.interazione, indirizziWEB(contesto)),
      scheda_(contesto, web_),
      timerSalva_(new QTimer(this)) {
  ui_->setupUi(this);
  contratti_ = new SchedaContratti(c_, web_, ui_->frameTAB1);
  ui_->corpo_frameTAB1->addWidget(new AreaScorrevole(contratti_, ui_->frameTAB1));
  // The birth fields belong to the card, so the contracts tab asks it through this callback. A
  // false result tells the tab that the birthplace is missing, after the user has been taken to
  // the field.
  contratti_->impostaControlloNascita([this] {
    if (ui_->cComNascita->currentIndex() >= 0 && !ui_->cComNascita->currentText().trimmed().isEmpty()) return true;
    c_.interazione.messaggio(QStringLiteral("Per poter stampare il contratto è necessario indicare il comune o lo "
                                            "stato estero di nascita nella sezione ANAGRAFICA del collaboratore!"),
                             titoloAttenzione, Icona::errore);
    ui_->stackTAB->setCurrentIndex(0);
    ui_->cComNascita->setFocus();
    return false;
  });
  presenze_ = new SchedaPresenze(c_, ui_->frameTAB2);
  ui_->corpo_frameTAB2->addWidget(new AreaScorrevole(presenze_, ui_->frameTAB2));
  ricevute_ = new SchedaRicevute(c_, ui_->frameTAB3);
  ui_->corpo_frameTAB3->addWidget(new AreaScorrevole(ricevute_, ui_->frameTAB3));
  // Evaluated at each call, so the receipts tab gets the residence as the fields show it then,
  // saved or not. The values follow the declaration order of Anagrafica.
  ricevute_->impostaAnagrafica([this] {
    return SchedaRicevute::Anagrafica{idSelezionato(ui_->cRegioni), idSelezionato(ui_->cComuni),
                                      ui_->cRegioni->currentText(), ui_->cComuni->currentText(),
                                      ui_->cComNascita->currentIndex() >= 0 &&
                                          !ui_->cComNascita->currentText().trimmed().isEmpty()};
  });
  buste_ = new SchedaBuste(c_, ui_->frameTAB4);
  ui_->corpo_frameTAB4->addWidget(new AreaScorrevole(buste_, ui_->frameTAB4));
  marcatore_ = std::make_unique<MarcatoreNascita>(ui_->infoLNASCITA, c_.interazione);
  c_.interazione.cursoreAttesa(true);
  ui_->labTitolo->clear();
  ui_->infoCFerrato->hide();
  // Shown again by caricaEsistente or dopoSalvataggio when opzBustePaga is on.
  ui_->cmdTAB4->hide();
  ui_->cmdTAB4->setEnabled(false);
  preparaLayout(unSoloCentro);
  buste_->collegaValoriFissi({ui_->cFissiPaghe, ui_->tLordoFisso, ui_->tNettoMensile, ui_->tPagaGiornaliera,
                              ui_->tCostoOrario, ui_->tCostoStraordinario,
                              {ui_->et_tLordoFisso, ui_->et_tNettoMensile, ui_->et_tPagaGiornaliera,
                               ui_->et_tCostoOrario, ui_->et_tCostoStraordinario}});
  // Connected between filling the lists and loading: preparaLayout would otherwise set off the
  // handlers with the selections it makes, while the load needs some of them, such as
  // cRegNascita_Click, which fills cComNascita for the birth region being set.
  collega();
  cmdTAB_Click(0);
  mostraSogliaTuttiCentri(c_.orologio.oggi().year());
  // The caller chooses the card by setting idDipCorrente before building it; the value decides
  // between a blank card and a stored one.
  scheda_.idDip = c_.sessione.idDipCorrente;
  if (scheda_.nuovo())
    caricaNuovo();
  else
    caricaEsistente();
  dopoCaricamento();
  // Last, because text written into the fields after this would count as the user's change when
  // the card closes.
  ricordaAnagrafica();
}

frmDip::~frmDip() { staccaForm(this); }

void frmDip::preparaLayout(bool unSoloCentro) {
  const QString id = QStringLiteral("id"), nome = QStringLiteral("nome");
  const Filtro senzaBolzano = SchedaCollaboratore::regioni();
  for (QComboBox* regioni : {ui_->cRegioni, ui_->cRegNascita}) {
    caricaCombo(c_.db, regioni, -1, QStringLiteral("regions"), QString(), id, nome, {}, senzaBolzano);
    regioni->model()->sort(0);
    regioni->setCurrentIndex(-1);
  }
  ui_->cRegNascita->addItem(statoEstero, datoStatoEstero);
  ui_->cRegNascita->setCurrentIndex(-1);
  ui_->cSesso->addItem(QStringLiteral("M"), int(u'M'));
  ui_->cSesso->addItem(QStringLiteral("F"), int(u'F'));
  ui_->cSesso->setCurrentIndex(-1);
  mostraElenco(ui_->cPagamPref, vociPagamento());
  const int anno = c_.orologio.oggi().year();
  // A blank entry with data 0, then nine years. In 2024 they run from 2016 to 2024 and the last,
  // index 9, is selected.
  ui_->cAnni->addItem(QString(), 0);
  for (int a = anno - 8; a <= anno; ++a) ui_->cAnni->addItem(QString::number(a), a);
  ui_->cAnni->setCurrentIndex(ui_->cAnni->count() - 1);
  int dato = 1;
  for (const auto& [testo, sigla] : {std::pair{"Buste paga", "BP"}, {"Buste paga + giornaliero", "BPG"},
                                     {"Giornaliero", "G"}, {"Fatture/C.", "FC"}})
    ui_->cFissiPaghe->addItem(QString::fromUtf8(testo) + QString(45, u' ') + QLatin1String(sigla), dato++);
  ui_->cFissiPaghe->setCurrentIndex(-1);
  const bool comunale = c_.impostazioni.opzSiCom != 0;
  ui_->tAddCOM1->setEnabled(comunale);
  ui_->et_tAddCOM1->setEnabled(comunale);
  ui_->frameFissi->setVisible(c_.impostazioni.opzBustePaga != 0);
  ui_->frameG2->setVisible(c_.impostazioni.opzContoG2 != 0);
  if (unSoloCentro) {
    ui_->ckExtraXtuttiCS->setChecked(true);
    ui_->ckExtraXtuttiCS->hide();
  }
  // Keys by field: phones digits, dates date keys, amounts amounts, the
  // e-mail its characters; the rest free text with apostrophes as backticks.
  for (QLineEdit* e : {ui_->tCellulare, ui_->tTelCasa, ui_->tCAP}) installaFiltroTasti(e, u'I');
  for (QLineEdit* e : {ui_->tDnascita, ui_->tScadTessera, ui_->tLastUPDextra}) installaFiltroTasti(e, u'D');
  installaFiltroTasti(ui_->tEmail, u'E');
  for (QLineEdit* e : {ui_->tImpExtra, ui_->tLordoFisso, ui_->tNettoMensile, ui_->tPagaGiornaliera, ui_->tCostoOrario,
                       ui_->tCostoStraordinario})
    installaFiltroTasti(e, u'S');
  // The personal rates read as the tax engine reads them: percentages.
  for (QLineEdit* e : {ui_->tIRPEF1, ui_->tAddREG1, ui_->tAddCOM1}) installaFiltroTasti(e, GenereNumero::percentuale);
  preparaCampi(this, u'C');
}

void frmDip::collega() {
  const QPushButton* const tab[] = {ui_->cmdTAB0, ui_->cmdTAB1, ui_->cmdTAB2, ui_->cmdTAB3, ui_->cmdTAB4, ui_->cmdTAB5};
  // Button i opens page i; button 5 has no such page and opens a tutorial instead. The event
  // filter gives the title shown on hovering.
  for (int i = 0; i < 6; ++i) {
    connect(tab[i], &QPushButton::clicked, this, [this, i] { cmdTAB_Click(i); });
    const_cast<QPushButton*>(tab[i])->installEventFilter(this);
  }
  connect(ui_->cRegNascita, &QComboBox::currentIndexChanged, this, &frmDip::cRegNascita_Click);
  connect(ui_->cRegioni, &QComboBox::currentIndexChanged, this, &frmDip::cRegioni_Click);
  connect(ui_->cProvince, &QComboBox::currentIndexChanged, this, &frmDip::cProvince_Click);
  // A new residence closes the receipts tab, which reads region and comune from this card;
  // dopoSalvataggio opens it again if there are contracts. Region and province do the same in
  // their handlers.
  connect(ui_->cComuni, &QComboBox::currentIndexChanged, this, [this] {
    if (!caricamentoScheda_) ui_->cmdTAB3->setEnabled(false);
  });
  connect(ui_->cPagamPref, &QComboBox::currentIndexChanged, this, &frmDip::cPagamPref_Click);
  connect(ui_->ckEstero, &QCheckBox::toggled, this, &frmDip::ckEstero_Click);
  // Held back during a load, when the fields are filled one after another and the data are not
  // complete; caricaEsistente runs the check once at the end.
  const auto verifica = [this] {
    if (!caricamentoScheda_) codiceFiscale(true);
  };
  for (QLineEdit* e : {ui_->tNome, ui_->tCognome}) connect(e, &QLineEdit::editingFinished, this, verifica);
  // activated comes from the user's choice alone, so refilling cComNascita for another region does
  // not start a check.
  for (QComboBox* c : {ui_->cComNascita, ui_->cSesso}) connect(c, &QComboBox::activated, this, verifica);
  connect(ui_->tDnascita, &QLineEdit::editingFinished, this, [this, verifica] {
    uscitaData(ui_->tDnascita, true);
    verifica();
  });
  connect(ui_->tScadTessera, &QLineEdit::editingFinished, this, [this] { uscitaData(ui_->tScadTessera, true); });
  connect(ui_->tLastUPDextra, &QLineEdit::editingFinished, this, [this] { uscitaData(ui_->tLastUPDextra, false); });
  connect(ui_->tCodFiscale, &QLineEdit::editingFinished, this,
          [this] { ui_->tCodFiscale->setText(CodiceFiscale(ui_->tCodFiscale->text()).testo()); });
  // An IBAN typed in groups of four is shown as it will be stored.
  connect(ui_->tIBAN, &QLineEdit::editingFinished, this,
          [this] { ui_->tIBAN->setText(ibanNormalizzato(ui_->tIBAN->text())); });
  connect(ui_->Command5, &QPushButton::clicked, this, &frmDip::Command5_Click);
  connect(ui_->cmdEmail, &QPushButton::clicked, this, [this] {
    if (ui_->tEmail->text().trimmed().isEmpty()) {
      c_.interazione.messaggio(QStringLiteral("Nessuna email specificata per il collaboratore!"), titoloAttenzione,
                               Icona::errore);
      ui_->tEmail->setFocus();
      return;
    }
    apriConShell(QStringLiteral("mailto:") + ui_->tEmail->text().trimmed(), c_.azioni);
  });
  connect(ui_->cmdAliquoteWeb, &QPushButton::clicked, this, [this] {
    apriConShell(indirizzoAliquoteFinanze + QStringLiteral("?cm=&anno=") + QString::number(c_.orologio.oggi().year()),
                 c_.azioni);
  });
  connect(ui_->cAnni, &QComboBox::activated, this, &frmDip::cAnni_Click);
  // textEdited is not emitted by setText, so showing another year's amount leaves the button as it
  // is. Typing enables it, except on a new card, which has no stored collaborator to attach the
  // amount to.
  for (QLineEdit* e : {ui_->tImpExtra, ui_->tLastUPDextra})
    connect(e, &QLineEdit::textEdited, this, [this] { ui_->cmdInsCompExtra->setEnabled(!scheda_.nuovo()); });
  connect(ui_->cmdInsCompExtra, &QPushButton::clicked, this, &frmDip::cmdInsCompExtra_Click);
  connect(ui_->cmdInvioCredSMS, &QPushButton::clicked, this, [this] {
    if (!scheda_.inviaCredenzialiSMS(ui_->tCellulare->text(), [this] { frmAcquistaSMS(c_, this).exec(); }))
      ui_->tCellulare->setFocus();
  });
  connect(ui_->cmdInvioCredEMAIL, &QPushButton::clicked, this, [this] {
    if (ui_->tEmail->text().trimmed().isEmpty() || !scheda_.inviaCredenzialiEmail(ui_->tEmail->text()))
      ui_->tEmail->setFocus();
  });
  // While a contract is being modified the other tabs are off. Afterwards the payslips come back
  // if their option is on, attendance and receipts if there is at least one contract.
  connect(contratti_, &SchedaContratti::modifica, this, [this](bool inCorso) {
    ui_->cmdTAB0->setEnabled(!inCorso);
    ui_->cmdTAB4->setEnabled(!inCorso && c_.impostazioni.opzBustePaga != 0);
    for (QPushButton* b : {ui_->cmdTAB2, ui_->cmdTAB3}) b->setEnabled(!inCorso && contratti_->haContratti());
  });
  connect(contratti_, &SchedaContratti::contrattiCambiati, this, [this](bool presenti) {
    ui_->cmdTAB2->setEnabled(presenti);
    ui_->cmdTAB3->setEnabled(presenti);
  });
  connect(ricevute_, &SchedaRicevute::modifica, this, [this](bool inCorso) {
    // While a stored receipt is open the personal-data handlers stay quiet.
    caricamentoScheda_ = inCorso;
    for (QPushButton* b : {ui_->cmdTAB0, ui_->cmdTAB1, ui_->cmdTAB2}) b->setEnabled(!inCorso);
  });
  connect(ricevute_, &SchedaRicevute::mancaNascita, this, [this] {
    ui_->stackTAB->setCurrentIndex(0);
    ui_->cComNascita->setFocus();
  });
  connect(ui_->cmdAllinea, &QPushButton::clicked, this, &frmDip::cmdAllinea_Click);
  connect(contratti_, &SchedaContratti::vaiARicevute, this, [this] { cmdTAB_Click(3); });
  connect(ui_->cmdSalva, &QPushButton::clicked, this, &frmDip::cmdSalva_Click);
  connect(ui_->cmdEliminaDip, &QPushButton::clicked, this, &frmDip::cmdEliminaDip_Click);
  connect(ui_->cmdEsci, &QPushButton::clicked, this, &QDialog::close);
  ui_->cmdEsci->installEventFilter(this);
  // start() on a running single-shot timer begins the two seconds anew, so a second save keeps
  // infoSalva visible for its full time.
  timerSalva_->setSingleShot(true);
  timerSalva_->setInterval(2000);
  connect(timerSalva_, &QTimer::timeout, ui_->infoSalva, &QLabel::hide);
}

void frmDip::caricaNuovo() {
  ui_->cmdEliminaDip->setEnabled(false);
  ui_->cmdInsCompExtra->setEnabled(false);
  ui_->cComuni->setEnabled(false);
  ui_->et_cComuni->setEnabled(false);
  ui_->tLastUPDextra->setText(testoData(c_.orologio.oggi()));
  ui_->tImpExtra->setText(QStringLiteral("0,00"));
  ui_->infoLNASCITA->hide();
  // These tabs need a stored collaborator; dopoSalvataggio prepares them after the first save and
  // opens them as far as the contracts allow.
  for (QPushButton* b : {ui_->cmdTAB1, ui_->cmdTAB2, ui_->cmdTAB3}) b->setEnabled(false);
}

void frmDip::caricaEsistente() {
  const qint64 id = scheda_.idDip;
  if (c_.impostazioni.opzBustePaga) {
    ui_->cmdTAB4->show();
    ui_->cmdTAB4->setEnabled(true);
  }
  // Set before the fields are touched and cleared on each way out, including the one for a row
  // that is not found; left on, it would keep the residence, date and tax code handlers quiet.
  caricamentoScheda_ = true;
  CompensiCollaboratore compensi(c_.db, c_.impostazioni, c_.orologio);
  const int anno = c_.orologio.oggi().year();
  ui_->tImpExtra->setText(compensi.importoCompensiExtra(id, anno, c_.orologio.oggi()).formato());
  ui_->tLastUPDextra->setText(testoData(compensi.dataAggExtra(id, anno)));
  const auto riga = scheda_.carica(id);
  if (!riga) {
    caricamentoScheda_ = false;
    return;
  }
  const RisultatoSQL& rs = *riga;
  // The residence lists hold the stored province's region and comune, so
  // their ids can be shown.
  const Filtro regione = SchedaCollaboratore::dellaRegione(rs.intero(QStringLiteral("IDregione")));
  caricaCombo(c_.db, ui_->cProvince, -1, QStringLiteral("districts"), QString(), QStringLiteral("id"),
              QStringLiteral("nome"), {}, regione);
  ui_->cProvince->setEnabled(true);
  // The list is narrowed to the stored comune; choosing a province fills it in full through
  // cProvince_Click.
  const Filtro comune = SchedaCollaboratore::conId(rs.intero(QStringLiteral("IDcomune")));
  caricaCombo(c_.db, ui_->cComuni, -1, QStringLiteral("cities"), QString(), QStringLiteral("id"),
              QStringLiteral("nome"), {}, comune);
  ui_->infoLNASCITA->hide();
  // The payslip's fixed values are copied into the payslips tab as they
  // load: its figures are worked out once, as the tab is prepared.
  buste_->sospendiCalcoli(true);
  caricaCampi(rs, this, u'1', marcatore_.get());
  buste_->sospendiCalcoli(false);
  mostraIntestazione(rs.testo(QStringLiteral("nome")), rs.testo(QStringLiteral("cognome")));
  contratti_->prepara(id, scheda_.solaLettura, rs.testo(QStringLiteral("nome")), rs.testo(QStringLiteral("cognome")));
  ricevute_->prepara(id, scheda_.solaLettura, rs.testo(QStringLiteral("nome")), rs.testo(QStringLiteral("cognome")));
  presenze_->prepara(scheda_.solaLettura);
  if (c_.impostazioni.opzBustePaga)
    buste_->prepara(id, scheda_.solaLettura, rs.testo(QStringLiteral("nome")), rs.testo(QStringLiteral("cognome")));
  ui_->cmdTAB1->setEnabled(true);
  ui_->cmdEliminaDip->setEnabled(true);
  ui_->cmdInsCompExtra->setEnabled(true);
  const bool contratti = contratti_->haContratti();
  ui_->cmdTAB2->setEnabled(contratti);
  ui_->cmdTAB3->setEnabled(contratti);
  caricamentoScheda_ = false;
  // Runs after the tabs have been enabled, so that it can take two of them back: without region
  // and comune neither contracts nor receipts are open until dopoSalvataggio enables them. An id
  // of 0 or less counts as missing.
  if (rs.intero(QStringLiteral("IDregione")) <= 0 || rs.intero(QStringLiteral("IDcomune")) <= 0) {
    c_.interazione.messaggio(QStringLiteral("Indicare la regione, la provincia e il comune di residenza del collaboratore"),
                             QStringLiteral("Attenzione"), Icona::errore);
    ui_->cmdTAB1->setEnabled(false);
    ui_->cmdTAB3->setEnabled(false);
  }
  codiceFiscale(true);
  ricevute_->impostaPagamentoPreferito(ui_->cPagamPref->currentIndex());
}

void frmDip::dopoCaricamento() {
  Sessione& s = c_.sessione;
  c_.interazione.cursoreAttesa(false);
  // From here on the flag is raised by cmdSalva_Click and dopoSalvataggio, so a card merely opened
  // leaves it false.
  s.aggiornaLista = false;
  // The amount has already been read into the field, so it is overwritten and not just disabled.
  if (!abilitatoGestione(c_.impostazioni, s)) {
    ui_->frameExtra->setEnabled(false);
    ui_->tImpExtra->setText(QStringLiteral("xxx"));
  }
  aggiornaCollegamentoWeb();
  ui_->infoSalva->hide();
  // Called by hand because currentIndexChanged is silent when the entry stays at index 0, as on a
  // new card; the blank entry then leaves tIntestatario and its label disabled.
  cPagamPref_Click();
  // At least as large as its form was drawn, as its tabs want at the
  // desktop's font, within the screen, where it may be smaller than drawn;
  // what does not fit there scrolls.
  dimensionaNelloSchermo(*this, minimumSize().expandedTo(sizeHint()));
  centraForm(*this);
  if (scheda_.nuovo())
    guida(7, true);
  else if (!scheda_.haContratti())
    guida(3, true);
}

// While the card loads the help shows it behind itself and hides it again
// as it closes, before the card opens; on an open card it only explains.
void frmDip::guida(int passo, bool caricamento) {
  c_.sessione.passoHelp = passo;
  frmHelp aiuto(c_.db, c_.impostazioni, this);
  if (aiuto.carica(passo, caricamento ? this : nullptr, ui_->tNome->text(), ui_->tCognome->text())) aiuto.exec();
}

// The web credentials are for a collaborator the service knows.
void frmDip::aggiornaCollegamentoWeb() {
  const bool registrato = scheda_.registratoWeb();
  ui_->frameCredenziali->setVisible(registrato);
  ui_->frameCredenziali->setEnabled(registrato);
}

void frmDip::mostraIntestazione(const QString& nome, const QString& cognome) {
  const QString testo = cognomeNome(cognome, nome);
  setWindowTitle(testo);
  ui_->labForm->setText(testo);
}

// Calls from code, such as the one after a first save, meet the same permission checks as a click,
// and a refusal leaves the current page in view.
void frmDip::cmdTAB_Click(int indice) {
  if (indice == 5) {
    static const char* const pagine[] = {"/videotutorial-collaboratori/", "/videotutorial-contratti-sportivi/",
                                         "/videotutorial-registrazione-presenze/",
                                         "/videotutorial-singolo-compenso-sportivo/"};
    // The tutorial is that of the page in view: on page 2 the third address is opened. The table
    // has four entries, so page 4 has to return before it is indexed.
    const int visibile = ui_->stackTAB->currentIndex();
    if (visibile == 4) {
      c_.interazione.messaggio(QStringLiteral("Mi dispiace, ma per questa sezione non è ancora disponibile un tutorial!"),
                               titoloAttenzione, Icona::informazione);
      return;
    }
    apriConShell(indirizzoSitoProdotto + QLatin1String(pagine[visibile]), c_.azioni);
    return;
  }
  if ((indice == 1 && !abilitato(4, c_.impostazioni, c_.sessione)) ||
      (indice == 3 && !abilitato(6, c_.impostazioni, c_.sessione))) {
    c_.interazione.messaggio(testoNonAutorizzatoLaFunzionalita, QString(), Icona::nessuna);
    return;
  }
  ui_->stackTAB->setCurrentIndex(indice);
  // Reached by setCurrentIndex alone, the receipts page would show what it held at its last visit.
  if (indice == 3) ricevute_->mostra();
}

bool frmDip::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::Enter || evento->type() == QEvent::Leave) {
    const QString nome = oggetto->objectName();
    const bool tab = nome.startsWith(QLatin1String("cmdTAB"));
    // The digit follows the six letters of cmdTAB: for cmdTAB3, mid(6) is 3 and the title is
    // Ricevute compensi. A button with this prefix needs a digit below 6.
    if (tab) ui_->labTitolo->setText(evento->type() == QEvent::Enter ? QString::fromUtf8(titoliTab[nome.mid(6).toInt()])
                                                                      : QString());
  }
  if (oggetto == ui_->cmdEsci && evento->type() == QEvent::KeyPress) {
    const auto* tasto = static_cast<QKeyEvent*>(evento);
    // Gathers the characters typed while cmdEsci has the focus; Esc empties them, and keys without
    // text, such as Shift, add nothing. When they match the word below, the title shows the names
    // and the collaborator's id.
    tastiDigitati_ = tasto->key() == Qt::Key_Escape ? QString() : tastiDigitati_ + tasto->text();
    if (tastiDigitati_ == QLatin1String("Vorlenta"))
      setWindowTitle(ui_->tNome->text() + u' ' + ui_->tCognome->text() + QStringLiteral(" [%1]").arg(scheda_.idDip));
  }
  return QDialog::eventFilter(oggetto, evento);
}

// The birth comuni of the region, or the foreign states.
void frmDip::cRegNascita_Click() {
  const QString id = QStringLiteral("id"), nome = QStringLiteral("nome");
  if (ui_->cRegNascita->currentText() == statoEstero)
    caricaCombo(c_.db, ui_->cComNascita, -1, QStringLiteral("esteri"), QString(), id, nome);
  else
    caricaCombo(c_.db, ui_->cComNascita, -1, QStringLiteral("cities"), QString(), id, nome, {},
                SchedaCollaboratore::dellaRegione(idSelezionato(ui_->cRegNascita)));
  // Left with nothing chosen, so a birthplace of the previous region cannot remain and the user
  // has to pick one.
  ui_->cComNascita->model()->sort(0);
  ui_->cComNascita->setCurrentIndex(-1);
}

void frmDip::cRegioni_Click() {
  // During a load caricaEsistente fills the dependent lists itself, and this would work on them
  // again.
  if (caricamentoScheda_) return;
  regioneScelta(c_.db, ui_->cRegioni, ui_->cProvince, ui_->et_cProvince, ui_->cComuni, ui_->et_cComuni);
  ui_->cmdTAB3->setEnabled(false);
}

void frmDip::cProvince_Click() {
  // A negative id means that no province is chosen, as while the list is being emptied, and there
  // is nothing to load comuni for.
  if (caricamentoScheda_ || idSelezionato(ui_->cProvince) < 0) return;
  caricaComuni(c_.db, ui_->cComuni, idSelezionato(ui_->cProvince));
  ui_->cComuni->setCurrentIndex(-1);
  ui_->cComuni->setEnabled(true);
  ui_->et_cComuni->setEnabled(true);
  ui_->cmdTAB3->setEnabled(false);
}

void frmDip::cPagamPref_Click() {
  const bool bonifico = ui_->cPagamPref->currentText().startsWith(u'B');
  ui_->tIntestatario->setEnabled(bonifico);
  ui_->et_tIntestatario->setEnabled(bonifico);
}

// A tax domicile abroad: the surcharges follow the centre's place, and the
// hamlet field holds the foreign state.
void frmDip::ckEstero_Click(bool estero) {
  // The notice and the centre's place belong to the user's tick; a stored foreign residence is
  // loaded as it is.
  if (estero && !caricamentoScheda_) {
    c_.interazione.messaggio(
        QStringLiteral("Per il calcolo delle addizionali regionali e comunali si prenderà come luogo di riferimento "
                       "quello del centro sportivo.\r\n\r\nNel caso di esenzione delle ritenute è necessario impostare "
                       "il valore zero nei campi del riquadro 'Aliquote personalizzate' presente in questa schermata in "
                       "basso a destra."),
        QStringLiteral("Gestione aliquote per residenti all'estero"), Icona::nessuna);
    if (const auto luogo = scheda_.luogoPrimoCentro()) {
      // Region, province, comune in this order: each selection runs the handler that fills the
      // next list, where the following id is then looked up.
      selezionaElemento(ui_->cRegioni, int((*luogo)[0]));
      selezionaElemento(ui_->cProvince, int((*luogo)[1]));
      selezionaElemento(ui_->cComuni, int((*luogo)[2]));
    }
  }
  ui_->et_tcitta->setText(estero ? QStringLiteral("Stato estero") : QStringLiteral("Frazione"));
  ui_->et_tcitta->setEnabled(true);
  ui_->et_tIndirizzo->setText(estero ? QStringLiteral("Indirizzo completo comprensivo di città")
                                     : QStringLiteral("Indirizzo completo"));
  ui_->et_tCAP->setText(estero ? QStringLiteral("ZIP code") : QStringLiteral("CAP"));
  // Has to follow the selections above, as cProvince_Click enables cComuni again. The disabled
  // lists keep their ids, which datiAnagrafica still reads.
  for (QComboBox* c : {ui_->cRegioni, ui_->cProvince, ui_->cComuni}) c->setEnabled(!estero);
  // The key filter is a child of the field. The old one goes first, or the digits filter would
  // still refuse letters in a foreign code.
  if (QObject* filtro = ui_->tCAP->findChild<FiltroTasti*>()) delete filtro;
  installaFiltroTasti(ui_->tCAP, estero ? u'C' : u'I');
  // Shortening the limit also cuts the text: an eight-character foreign code keeps its first five
  // when the box is unticked.
  ui_->tCAP->setMaxLength(estero ? 10 : 5);
  if (!estero) ui_->tCAP->setText(ui_->tCAP->text().left(5));
}

// An empty field passes as a date. With conAvviso false, as for tLastUPDextra, text that does not
// read stays in place and no message is shown.
void frmDip::uscitaData(QLineEdit* campo, bool conAvviso) {
  if (caricamentoScheda_) return;
  const QString testo = campo->text().trimmed();
  if (testo.isEmpty() || leggiDataDigitata(testo).isValid()) {
    campo->setText(formatData(testo));
    return;
  }
  if (!conAvviso) return;
  // The text stays for the user to mend, but the focus is free to leave:
  // saving refuses the date until it reads.
  c_.interazione.messaggio(testoDataNonValida, titoloAttenzione, Icona::errore);
  campo->selectAll();
}

// A snapshot of the raw field texts for the checks and the tax code. What is stored comes from
// campiGruppo in cmdSalva_Click, so a field added here is not saved by that alone.
DatiAnagrafica frmDip::datiAnagrafica() const {
  DatiAnagrafica d;
  d.sesso = ui_->cSesso->currentText();
  d.dnascita = ui_->tDnascita->text();
  d.lnascita = ui_->cComNascita->currentText();
  d.nome = ui_->tNome->text();
  d.cognome = ui_->tCognome->text();
  d.idRegione = idSelezionato(ui_->cRegioni);
  d.idProvincia = idSelezionato(ui_->cProvince);
  d.idComune = idSelezionato(ui_->cComuni);
  d.estero = ui_->ckEstero->isChecked();
  d.citta = ui_->tcitta->text();
  d.iban = ui_->tIBAN->text();
  d.pagamPref = ui_->cPagamPref->currentText();
  d.indirizzo = ui_->tIndirizzo->text();
  d.cap = ui_->tCAP->text();
  d.codFiscale = ui_->tCodFiscale->text();
  d.email = ui_->tEmail->text();
  return d;
}

// The first value tells which table the id belongs to: esteri when the foreign entry is chosen,
// cities otherwise. The same number can stand in both, so the two travel together.
LuogoNascita frmDip::luogoNascita() const {
  return {ui_->cRegNascita->currentText() == statoEstero, idSelezionato(ui_->cComNascita),
          testoSalvato(ui_->cComNascita->currentText())};
}

// The typed code against the personal data: a code that does not match is
// red and flagged; on request the computed code is offered.
void frmDip::codiceFiscale(bool soloVerifica) {
  const auto codice = scheda_.codiceCalcolato(datiAnagrafica(), luogoNascita());
  if (!codice) return;
  ui_->tCodFiscale->setText(CodiceFiscale(ui_->tCodFiscale->text()).testo());
  // Compared after the typed code has been normalised, so capitals or blanks alone do not make a
  // difference.
  const bool diverso = *codice != ui_->tCodFiscale->text();
  if (!soloVerifica) {
    if (!scheda_.offriCodice(*codice, ui_->tCodFiscale->text())) return;
    ui_->tCodFiscale->setText(*codice);
  }
  // After an accepted offer the field holds the computed code, so the mark goes; in a plain check
  // it depends on the comparison.
  const bool segnala = soloVerifica && diverso;
  ui_->tCodFiscale->setStyleSheet(segnala ? QStringLiteral("color: rgb(240,0,0);") : QString());
  ui_->infoCFerrato->setVisible(segnala);
}

void frmDip::Command5_Click() {
  if (const auto rifiutato = scheda_.mancaPerCodice(datiAnagrafica())) {
    metteFuoco(this, rifiutato->focus);
    return;
  }
  codiceFiscale(false);
}

// Gives 0 when the blank entry is selected.
int frmDip::annoExtra() const { return ui_->cAnni->currentData().toInt(); }

void frmDip::cAnni_Click() {
  const int anno = annoExtra();
  CompensiCollaboratore compensi(c_.db, c_.impostazioni, c_.orologio);
  // The date passed is 31 December of the chosen year, where caricaEsistente passes today.
  ui_->tImpExtra->setText(compensi.importoCompensiExtra(scheda_.idDip, anno, QDate(anno, 12, 31)).formato());
  ui_->tLastUPDextra->setText(testoData(compensi.dataAggExtra(scheda_.idDip, anno)));
  mostraSogliaTuttiCentri(anno);
}

// On two lines of about one length: a box's caption never wraps, and on
// one line it is wider than its panel.
void frmDip::mostraSogliaTuttiCentri(int anno) {
  ui_->ckExtraXtuttiCS->setText(
      testoSogliaTuttiCentri(anno).replace(QStringLiteral(" di tutti"), QStringLiteral("\ndi tutti")));
}

void frmDip::cmdInsCompExtra_Click() {
  const EsitoAzione<> e = scheda_.salvaCompensoExtra(annoExtra(), ui_->tImpExtra->text(), ui_->tLastUPDextra->text(),
                                                     ui_->tNome->text(), ui_->tCognome->text());
  if (e) {
    // Off until the amount or its date is edited or the card is saved, so a repeated click does
    // not store the same figure again.
    ui_->cmdInsCompExtra->setEnabled(false);
    return;
  }
  if (!e.focus().isEmpty()) metteFuoco(this, e.focus());
}

void frmDip::cmdSalva_Click() {
  c_.sessione.aggiornaLista = true;
  // Three stages can stop the save with the card left open: the checks of scheda_, the gathering
  // of the fields and the storing itself.
  if (const auto rifiutato = scheda_.controlla(datiAnagrafica())) {
    if (!rifiutato->focus.isEmpty()) metteFuoco(this, rifiutato->focus);
    return;
  }
  const auto campi = campiGruppo(this, u'1', c_.interazione);
  if (!campi) return;
  // Read before salva, after which scheda_ has the new collaborator's id and no longer counts as
  // new.
  const bool inserito = scheda_.nuovo();
  c_.interazione.cursoreAttesa(true);
  const bool salvato = scheda_.salva(*campi, ui_->tNome->text().trimmed(), ui_->tCognome->text().trimmed());
  c_.interazione.cursoreAttesa(false);
  if (!salvato) return;
  dopoSalvataggio(inserito);
}

void frmDip::dopoSalvataggio(bool inserito) {
  // Comes first, so that the texts just stored are the new reference even if the user goes on to
  // another tab from the question below.
  ricordaAnagrafica();
  Sessione& s = c_.sessione;
  // A new collaborator has an id from this save on, and the session has to know it: the
  // travel-expense sheet finds its collaborator there.
  s.idDipCorrente = scheda_.idDip;
  // A first save does here what caricaEsistente does on opening: heading, tabs prepared with the
  // new id, buttons on. Read-only is passed as false, since the card has just been saved.
  if (inserito) {
    mostraIntestazione(ui_->tNome->text().trimmed(), ui_->tCognome->text().trimmed());
    contratti_->prepara(scheda_.idDip, false, ui_->tNome->text().trimmed(), ui_->tCognome->text().trimmed());
    ricevute_->prepara(scheda_.idDip, false, ui_->tNome->text().trimmed(), ui_->tCognome->text().trimmed());
    presenze_->prepara(false);
    ui_->cmdTAB1->setEnabled(true);
    ui_->cmdEliminaDip->setEnabled(true);
    ui_->cmdTAB4->setVisible(c_.impostazioni.opzBustePaga != 0);
    ui_->cmdTAB4->setEnabled(c_.impostazioni.opzBustePaga != 0);
    if (c_.impostazioni.opzBustePaga)
      buste_->prepara(scheda_.idDip, false, ui_->tNome->text().trimmed(), ui_->tCognome->text().trimmed());
    s.passoHelp = 3;
    if (c_.interazione.domanda(QStringLiteral("L'anagrafica è stata registrata correttamente!\r\n\r\nVuoi inserire un "
                                              "contratto di collaborazione?"),
                               titoloProgramma, Icona::domanda))
      cmdTAB_Click(1);
  } else {
    ui_->cmdEliminaDip->setEnabled(true);
  }
  ricevute_->impostaPagamentoPreferito(ui_->cPagamPref->currentIndex());
  ui_->cmdInsCompExtra->setEnabled(true);
  ui_->infoSalva->show();
  timerSalva_->start();
  s.aggiornaLista = true;
  ui_->cmdTAB1->setEnabled(true);
  const bool contratti = scheda_.haContratti();
  ui_->cmdTAB2->setEnabled(contratti);
  ui_->cmdTAB3->setEnabled(contratti);
  aggiornaCollegamentoWeb();
  if (!contratti) guida(3, false);
}

// Renumbers the collaborator's receipts of every payment year by date.
void frmDip::cmdAllinea_Click() {
  if (!abilitato(6, c_.impostazioni, c_.sessione)) {
    c_.interazione.messaggio(testoNonAutorizzatoModifiche, QString(), Icona::nessuna);
    return;
  }
  if (!c_.interazione.domanda(QStringLiteral("Sei sicuro di voler rieseguire l'allineamento forzato della numerazione "
                                             "delle ricevute?"),
                              titoloAttenzione, Icona::domanda, true))
    return;
  ArchivioImpostazioni archivio(c_.db, c_.impostazioni);
  allineaNumerazione(c_.db, archivio, c_.impostazioni, true, {scheda_.idDip, 2000, std::nullopt});
}

// The collaborator is gone: nothing of his is left to keep.
void frmDip::cmdEliminaDip_Click() {
  if (!scheda_.elimina(ui_->tNome->text().trimmed(), ui_->tCognome->text().trimmed())) return;
  // Unloading first sets scaricata_, so the close below asks about no unsaved work.
  scarica();
  close();
}

// The personal data as shown once loaded or saved, what tells the user's
// changes. The tax code and the IBAN are shown as their fields write them
// when left (capitals, no blanks): one stored otherwise by an earlier
// release is not a change when the user only passes through it.
void frmDip::ricordaAnagrafica() {
  ui_->tCodFiscale->setText(CodiceFiscale(ui_->tCodFiscale->text()).testo());
  ui_->tIBAN->setText(ibanNormalizzato(ui_->tIBAN->text()));
  anagraficaMostrata_ = testiGruppo(this, u'1');
}

// Typed work not stored, personal data, a contract or a receipt, is asked
// about first in one question naming it; Enter keeps the card open with it.
// The personal data are compared with what the card showed once loaded or
// saved, so a card only looked at closes without a word.
bool frmDip::lascia() {
  // A close can pass through both done and closeEvent; once unloaded, the card does not ask a
  // second time.
  if (scaricata_) return true;
  QStringList perdite;
  // On a read-only card changed texts could not be saved, so they count as no loss.
  if (!scheda_.solaLettura && testiGruppo(this, u'1') != anagraficaMostrata_)
    perdite << QStringLiteral("I dati anagrafici modificati e non ancora salvati andranno persi.");
  for (const QString& p : {contratti_->perdita(), ricevute_->perdita()})
    if (!p.isEmpty()) perdite << p;
  return scheda_.lascia(perdite);
}

// cmdEsci and the window's own close button arrive here, Esc goes through reject to done; both
// paths ask first and unload after.
void frmDip::closeEvent(QCloseEvent* evento) {
  if (!lascia()) {
    evento->ignore();
    return;
  }
  scarica();
  evento->accept();
}

void frmDip::done(int risultato) {
  if (!lascia()) return;
  scarica();
  QDialog::done(risultato);
}

void frmDip::scarica() {
  if (scaricata_) return;
  // Set before chiudi, so that a second call finds it and does nothing. contratti_ has to be alive
  // here, as its current contract is handed over.
  scaricata_ = true;
  scheda_.chiudi(contratti_->idContrattoCorrente());
}

}  // namespace brivanto
