/*
 * Shows the installation's settings on tabs and hands them back to Opzioni as one ValoriOpzioni.
 * The constructor builds the feature boxes and the lists, fills them through mostraValori() and
 * only then connects the change handlers, so filling does not count as an edit. From there
 * cmdApplica_Click() gathers the controls with valori(), passes them on and either disables
 * cmdApplica or moves the focus to the field in error. The flag caricamento_ marks texts set by
 * the code itself. The "Email" tab shares this class but has its own edit handling.
 */
#include "frm_opzioni.h"

#include "frm_inail_profili.h"
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "apri_con_shell.h"
#include "attesa_form.h"
#include "campi_form.h"
#include "centra_form.h"
#include "date.h"
#include "filtro_tasti.h"
#include "finestra_file.h"
#include "frm_inail_profili.h"
#include "impostazioni.h"
#include "indirizzi.h"
#include "legame_tag.h"
#include "sessione.h"
#include "ui_frm_opzioni.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

// The tab of each number callers use.
const std::pair<PaginaOpzioni, const char*> pagine[] = {
    {PaginaOpzioni::backup, "schedaBackup"},     {PaginaOpzioni::stampe, "schedaStampe"},
    {PaginaOpzioni::ricevute, "schedaRicevute"}, {PaginaOpzioni::sportRick, "schedaSportRick"},
    {PaginaOpzioni::email, "schedaEmail"},       {PaginaOpzioni::info, "schedaInfo"},
    {PaginaOpzioni::funzioni, "schedaFunzioni"},
};

// All entries get the id -1, because the combos filled this way are written and read by their
// text, through mostraTesto() and currentText().
Elenco vociTesto(std::initializer_list<const char*> testi) {
  Elenco e;
  for (const char* testo : testi) e.voci << VoceElenco{QString::fromUtf8(testo), -1};
  return e;
}

// findText() gives -1 for a text not in the list, which leaves the combo with no choice. The match
// is exact and case-sensitive: "PDF" is found, "pdf" is not.
void mostraTesto(QComboBox* combo, const QString& testo) { combo->setCurrentIndex(combo->findText(testo)); }

}  // namespace

frmOpzioni::frmOpzioni(const Contesto& contesto, FinestraPrincipale& finestra, PaginaOpzioni scheda, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      finestra_(finestra),
      ui_(std::make_unique<Ui::frmOpzioni>()),
      opzioni_(contesto),
      profili_(contesto) {
  ui_->setupUi(this);
  auto* inail = new QPushButton(QStringLiteral("INAIL"), this);
  inail->setObjectName(QStringLiteral("cmdINAIL"));
  // The dialog lives on the stack and exec() returns only when it is closed, so nothing has to
  // delete it.
  connect(inail, &QPushButton::clicked, this, [this] { frmProfiliINAIL(c_, this).exec(); });
  ui_->schede->setCornerWidget(inail);
  installaFiltroTasti(ui_->tMaxContanti, u'S');
  // The order matters from here on. The feature boxes and the list entries must exist before
  // mostraValori() can tick or select them, and collegaModifiche() finds only controls already
  // created.
  preparaFunzioni();
  preparaElenchi();
  mostraValori(opzioni_.recupera());
  preparaEmail();
  selezionaAlFuoco(this);
  collegaModifiche();
  connect(ui_->ckStampaQualifica, &QCheckBox::toggled, this, &frmOpzioni::abilitaRigheRicevuta);
  connect(ui_->cPagContanti, &QCheckBox::toggled, ui_->tMaxContanti, &QWidget::setEnabled);
  connect(ui_->cmdApplica, &QPushButton::clicked, this, &frmOpzioni::cmdApplica_Click);
  // Closes only when applying succeeded; after a failure the dialog stays open on the field to
  // correct.
  connect(ui_->cmdSave, &QPushButton::clicked, this, [this] {
    if (cmdApplica_Click()) accept();
  });
  // Closing this way undoes nothing that cmdApplica has already applied.
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->cmdBackup, &QPushButton::clicked, this, &frmOpzioni::cmdBackup_Click);
  connect(ui_->cmdSfoglia, &QPushButton::clicked, this, &frmOpzioni::cmdSfoglia_Click);
  connect(ui_->cmdTestSR, &QPushButton::clicked, this, &frmOpzioni::cmdTestSR_Click);
  connect(ui_->lnkSportRick, &QLabel::linkActivated, this, [this] { apriConShell(indirizzoSportRick, c_.azioni); });
  // The href is only a placeholder that makes the label send linkActivated; the handler ignores it
  // and opens the constant address.
  ui_->lnkSito->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(indirizzoSitoProdotto));
  connect(ui_->lnkSito, &QLabel::linkActivated, this, [this] { apriConShell(indirizzoSitoProdotto, c_.azioni); });
  ui_->schede->setTabVisible(ui_->schede->indexOf(ui_->schedaSportRick), c_.impostazioni.opzSportRick != 0);
  // The slash is added before the conversion, so it becomes a native separator like the others: on
  // Windows a program folder C:/Prog gives C:\Prog\Bak\.
  const QString bak =
      QDir::toNativeSeparators(QDir(c_.sessione.cartellaProgramma).filePath(QStringLiteral("Bak")) + QLatin1Char('/'));
  ui_->labCartellaBak->setText(bak);
  ui_->labCartellaBak->setToolTip(bak);
  mostraUltimoBackup();
  ui_->cmdApplica->setEnabled(false);
  mostraScheda(scheda);
  centraForm(*this);
}

// Ui::frmOpzioni is complete only in the sources that include its header, so the destructor that
// deletes it cannot be inline in the class.
frmOpzioni::~frmOpzioni() = default;

// Pages are found by object name, so the names in the table must match those of the form. A number
// absent from the table leaves the current tab as it is.
void frmOpzioni::mostraScheda(PaginaOpzioni scheda) {
  for (const auto& [numero, nome] : pagine)
    if (numero == scheda) ui_->schede->setCurrentWidget(findChild<QWidget*>(QLatin1String(nome)));
}

// A box for each feature of the installation with its line underneath;
// only an administrator may change them.
void frmOpzioni::preparaFunzioni() {
  // Without the administrator's right the boxes are disabled but still filled by mostraValori()
  // and read by valori(), so applying sends back the values they were loaded with.
  const bool amministratore = opzioni_.amministratore();
  for (const FunzioneInstallazione& f : funzioniInstallazione()) {
    auto* casella = new QCheckBox(QString::fromUtf8(f.titolo), ui_->schedaFunzioni);
    casella->setObjectName(QLatin1String(f.casella));
    casella->setEnabled(amministratore);
    auto* riga = new QLabel(QString::fromUtf8(f.spiegazione), ui_->schedaFunzioni);
    riga->setWordWrap(true);
    riga->setIndent(20);
    riga->setStyleSheet(QStringLiteral("color: rgb(80,80,80);"));
    ui_->elencoFunzioni->addWidget(casella);
    ui_->elencoFunzioni->addWidget(riga);
    // The list ties each setting key to its box. mostraValori() and valori() both walk it, so a
    // new entry in funzioniInstallazione() needs no further code in this class.
    caselleFunzioni_.append({QLatin1String(f.chiave), casella});
  }
  if (!amministratore) {
    auto* avviso = new QLabel(QStringLiteral("Solo l'amministratore può modificare queste funzioni."),
                              ui_->schedaFunzioni);
    avviso->setObjectName(QStringLiteral("labSoloAmministratore"));
    avviso->setStyleSheet(QStringLiteral("color: rgb(192,0,0); font-weight: bold;"));
    ui_->elencoFunzioni->addWidget(avviso);
  }
}

void frmOpzioni::preparaElenchi() {
  Elenco intervalli;
  const char* testi[] = {"giorno", "3 giorni", "5 giorni", "settimana", "2 settimane", "mese"};
  // The captions are paired with giorniBackup() by position: both must keep the same order, and
  // giorniBackup() may not grow past the six captions without a new one here.
  for (int i = 0; i < giorniBackup().size(); ++i)
    intervalli.voci << VoceElenco{QString::fromUtf8(testi[i]), giorniBackup()[i]};
  mostraElenco(ui_->cGGbackup, intervalli);
  mostraElenco(ui_->cFontRic, vociTesto({"6", "7", "8", "9", "10", "11", "12"}));
  mostraTesto(ui_->cFontRic, QStringLiteral("8"));
  // The id is the code of the stored letter. mostraValori() makes the same conversion to select
  // the entry, while valori() takes the first letter of the caption, so each caption must begin
  // with its own code.
  mostraElenco(ui_->cPagamPref, vociFisse({{"Assegno", codiceCarattere(QStringLiteral("A"))},
                                      {"Bonifico bancario", codiceCarattere(QStringLiteral("B"))}}));
  mostraElenco(ui_->cOutputR, vociTesto({"PDF", "HTML", "DOC"}));
  for (QComboBox* c : {ui_->cOutputL, ui_->cOutputPag, ui_->cOutputC}) mostraElenco(c, vociTesto({"HTML", "DOC"}));
  // The ids 0, 1 and 2 equal the positions in the list, and mostraValori() relies on it by using
  // the stored value as an index. A new entry must go at the end with the next number.
  mostraElenco(ui_->cBollo, vociFisse({{"Nessuna dicitura", 0},
                                  {"Marca da bollo su originale", 1},
                                  {"Assolvimento imposta di bollo ai sensi del D.M. 17/06/2014", 2}}));
}

void frmOpzioni::mostraValori(const ValoriOpzioni& v) {
  // While this is set, the handlers from collegaModifiche() ignore the signals that the setters
  // below send.
  caricamento_ = true;
  // Drops whatever choice the combo had, so the selection that follows depends on v.ggBackup
  // alone.
  ui_->cGGbackup->setCurrentIndex(-1);
  selezionaElemento(ui_->cGGbackup, v.ggBackup);
  ui_->tDirBackup->setText(v.dirBak);
  const std::pair<QCheckBox*, bool> caselle[] = {{ui_->ckNumRicSI, v.numRic},
                                                 {ui_->ckQtaPrestSI, v.qtaPrest},
                                                 {ui_->ckStampaDatiContratto, v.prDatiC},
                                                 {ui_->ckIBAN, v.iban},
                                                 {ui_->ckStampaQualifica, v.printQual},
                                                 {ui_->ckStampaSEDEric, v.printSedRic},
                                                 {ui_->ckStampaDISCric, v.printDisRic},
                                                 {ui_->ckStampaCDCric, v.printCdcRic},
                                                 {ui_->ckStampaCDC, v.printCdc},
                                                 {ui_->ckIDCONI, v.idConi},
                                                 {ui_->cPagContanti, v.pagCon},
                                                 {ui_->ckPrintCertificazione, v.printC},
                                                 {ui_->ckNOHELP, v.noHelp}};
  for (const auto& [casella, spuntata] : caselle) casella->setChecked(spuntata);
  // A key missing from v.funzioni yields the default value, so its box is left unticked.
  for (const auto& [chiave, casella] : caselleFunzioni_) casella->setChecked(v.funzioni.value(chiave));
  mostraTesto(ui_->cFontRic, v.fontRic);
  mostraTesto(ui_->cOutputR, v.extR);
  mostraTesto(ui_->cOutputL, v.extL);
  mostraTesto(ui_->cOutputPag, v.extP);
  mostraTesto(ui_->cOutputC, v.extC);
  ui_->tMaxContanti->setText(v.contMax);
  // Set directly, because toggled is sent only when the tick changes and the constructor connects
  // it after this fill.
  ui_->tMaxContanti->setEnabled(v.pagCon);
  ui_->cPagamPref->setCurrentIndex(-1);
  // An empty letter keeps the combo without a choice, and valori() then reads an empty text back.
  if (!v.pagPref.isEmpty()) selezionaElemento(ui_->cPagamPref, codiceCarattere(v.pagPref));
  // The stored value is the index: 1 selects the second entry, while 3 is beyond the three entries
  // and leaves the combo blank.
  ui_->cBollo->setCurrentIndex(v.bollo < ui_->cBollo->count() ? v.bollo : -1);
  ui_->tSRconnect->setText(v.srConn);
  ui_->tSRutente->setText(v.srUid);
  ui_->tSRpassword->setText(v.srPwd);
  ui_->tSRapikey->setText(v.srApi);
  // Brings the three dependent boxes in line with the tick just loaded, since a signal cannot be
  // counted on here.
  abilitaRigheRicevuta();
  caricamento_ = false;
}

// The counterpart of mostraValori(): a setting added to one must be added to the other, or
// applying would send the default of ValoriOpzioni in place of the loaded value.
ValoriOpzioni frmOpzioni::valori() const {
  ValoriOpzioni v;
  // A negative id is turned into 0, so it never reaches the settings; the stamp choice below gets
  // the same treatment.
  v.ggBackup = qMax(0, idSelezionato(ui_->cGGbackup));
  v.dirBak = ui_->tDirBackup->text();
  v.numRic = ui_->ckNumRicSI->isChecked();
  v.qtaPrest = ui_->ckQtaPrestSI->isChecked();
  v.prDatiC = ui_->ckStampaDatiContratto->isChecked();
  v.iban = ui_->ckIBAN->isChecked();
  v.printQual = ui_->ckStampaQualifica->isChecked();
  v.printSedRic = ui_->ckStampaSEDEric->isChecked();
  v.printDisRic = ui_->ckStampaDISCric->isChecked();
  v.printCdcRic = ui_->ckStampaCDCric->isChecked();
  v.fontRic = ui_->cFontRic->currentText();
  v.extR = ui_->cOutputR->currentText();
  v.extL = ui_->cOutputL->currentText();
  v.extP = ui_->cOutputPag->currentText();
  v.extC = ui_->cOutputC->currentText();
  v.printCdc = ui_->ckStampaCDC->isChecked();
  v.idConi = ui_->ckIDCONI->isChecked();
  v.pagCon = ui_->cPagContanti->isChecked();
  v.contMax = ui_->tMaxContanti->text();
  // The first letter is the stored code: "Bonifico bancario" gives "B", and no choice gives an
  // empty text.
  v.pagPref = ui_->cPagamPref->currentText().left(1);
  v.bollo = qMax(0, idSelezionato(ui_->cBollo));
  v.printC = ui_->ckPrintCertificazione->isChecked();
  v.srConn = ui_->tSRconnect->text();
  v.srUid = ui_->tSRutente->text();
  v.srPwd = ui_->tSRpassword->text();
  v.srApi = ui_->tSRapikey->text();
  v.noHelp = ui_->ckNOHELP->isChecked();
  for (const auto& [chiave, casella] : caselleFunzioni_) v.funzioni.insert(chiave, casella->isChecked());
  return v;
}

// Any change on the tabs that "Applica" saves enables it.
void frmOpzioni::collegaModifiche() {
  // One handler serves all the controls; it only enables cmdApplica, and a successful apply
  // disables it again.
  const auto modificato = [this] {
    if (!caricamento_) ui_->cmdApplica->setEnabled(true);
  };
  // schedaEmail is left out on purpose of this list: editing a profile there goes to
  // profiloModificato() and does not enable cmdApplica.
  for (QWidget* scheda :
       {ui_->schedaBackup, ui_->schedaStampe, ui_->schedaRicevute, ui_->schedaSportRick, ui_->schedaInfo,
        ui_->schedaFunzioni}) {
    for (QCheckBox* c : scheda->findChildren<QCheckBox*>()) connect(c, &QCheckBox::toggled, this, modificato);
    for (QComboBox* c : scheda->findChildren<QComboBox*>())
      connect(c, &QComboBox::currentIndexChanged, this, modificato);
    for (QLineEdit* c : scheda->findChildren<QLineEdit*>()) connect(c, &QLineEdit::textChanged, this, modificato);
  }
}

// The receipt lines of site, discipline and cost centre go with the
// qualification in the heading.
void frmOpzioni::abilitaRigheRicevuta() {
  // Only the enabled state changes. The three ticks are kept, and valori() reads them even while
  // the boxes are disabled.
  const bool qualifica = ui_->ckStampaQualifica->isChecked();
  for (QCheckBox* c : {ui_->ckStampaSEDEric, ui_->ckStampaDISCric, ui_->ckStampaCDCric}) c->setEnabled(qualifica);
}

void frmOpzioni::mostraUltimoBackup() {
  // The month name is Italian whatever the system language. An invalid date formats as an empty
  // text, leaving nothing after the colon.
  const QDate ultimo = leggiDataTesto(c_.impostazioni.lastBak);
  ui_->lUltimoBackup->setText(QStringLiteral("(Ultimo backup eseguito: %1)")
                                  .arg(QLocale(QLocale::Italian).toString(ultimo, QStringLiteral("dd MMM yyyy"))));
}

// The control takes the focus, its tab shown first.
void frmOpzioni::fuocoSu(const QString& campo) {
  // An empty or unknown name does nothing, so callers can pass on a result's field without
  // checking it.
  QWidget* w = campo.isEmpty() ? nullptr : findChild<QWidget*>(campo);
  if (!w) return;
  // Climbs from the control through its parents; indexOf() is negative for all but the tab page
  // that holds it, so the depth of nesting does not matter.
  for (QWidget* pagina = w; pagina; pagina = pagina->parentWidget())
    if (ui_->schede->indexOf(pagina) >= 0) ui_->schede->setCurrentWidget(pagina);
  w->setFocus();
}

bool frmOpzioni::cmdApplica_Click() {
  // Stops before anything is read or applied when the amount box is refused.
  if (!numeriAccettati({ui_->tMaxContanti}, c_.interazione)) return false;
  ValoriOpzioni v = valori();
  // The current fields of the "Email" tab go along, so the field in error may be on any tab;
  // fuocoSu() brings that tab forward.
  const EsitoAzione<> esito = opzioni_.applica(v, campiEmail());
  // The folder box takes v.dirBak as it stands after the call, also on failure. The flag keeps
  // this setText() from enabling cmdApplica.
  caricamento_ = true;
  ui_->tDirBackup->setText(v.dirBak);
  caricamento_ = false;
  if (!esito) {
    fuocoSu(esito.focus());
    return false;
  }
  ui_->cmdApplica->setEnabled(false);
  // The setting is read again, so the tab appears or disappears without reopening the dialog.
  ui_->schede->setTabVisible(ui_->schede->indexOf(ui_->schedaSportRick), c_.impostazioni.opzSportRick != 0);
  return true;
}

void frmOpzioni::cmdBackup_Click() {
  setCursor(Qt::WaitCursor);
  opzioni_.eseguiBackup(finestra_);
  unsetCursor();
  // Comes after the backup, so the label is built from the date as it then stands.
  mostraUltimoBackup();
}

void frmOpzioni::cmdSfoglia_Click() {
  QString cartella = scegliCartella(this, QStringLiteral("Cartella di destinazione aggiuntiva"), ui_->tDirBackup->text());
  // An empty folder means nothing was chosen, and the box keeps its text.
  if (cartella.isEmpty()) return;
  // The box gets a folder with exactly one closing slash added where needed: D:/copie becomes
  // D:/copie/, while D:/ stays as it is.
  if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
  ui_->tDirBackup->setText(cartella);
}

void frmOpzioni::cmdTestSR_Click() {
  // The test works on a local copy, and the box then shows whatever that copy holds; an unchanged
  // text sends no textChanged and so does not count as an edit.
  QString indirizzo = ui_->tSRconnect->text();
  opzioni_.provaSportRick(indirizzo, [this](bool attesa) { attesaForm(*this, attesa); });
  ui_->tSRconnect->setText(indirizzo);
}

}  // namespace brivanto
