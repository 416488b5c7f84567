/*
 * Drives the dialog that exports the CU file, prints the summary letters and turns a chosen
 * telematic file into a PDF. The combo boxes feed one another: a new year rebuilds the format
 * list, and a new format or agent reloads the sender fields. For the export and the letters,
 * scelta() gathers the widgets into a SceltaCU, which logica_ checks first and acts on only when
 * it returns no refusal. Printing the PDF skips that path and works from the file path alone. Long
 * jobs report back through avanzamento(), which keeps the window repainting.
 */
#include "frm_certificazioni.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalBlocker>

#include "campi_form.h"
#include "centra_form.h"
#include "chiusura_form.h"
#include "cu_esportazioni.h"
#include "date.h"
#include "filtro_tasti.h"
#include "finestra_file.h"
#include "orologio.h"
#include "sessione.h"
#include "ui_frm_certificazioni.h"
#include "verifica_codice_fiscale.h"
#include "vista_elenco.h"

namespace brivanto {

frmCertificazioni::frmCertificazioni(const Contesto& contesto, SchedeAnagraficheCU& schede, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmCertificazioni>()), logica_(contesto, schede) {
  ui_->setupUi(this);
  installaFiltroTasti(ui_->tCFintermediario, u'C');
  for (QLineEdit* data : {ui_->tDtrasmissione, ui_->tDimpegno, ui_->tDataLettera}) preparaCampoData(data, c_.orologio);
  selezionaAlFuoco(this);
  // Filling comes before connecting, so the lists are built without running the slots; carica()
  // therefore calls the slots it needs itself.
  carica();
  collega();
}

// staccaForm runs in the destructor's body, while ui_, logica_ and the child widgets still exist.
frmCertificazioni::~frmCertificazioni() { staccaForm(this); }

void frmCertificazioni::collega() {
  connect(ui_->cAnni, &QComboBox::currentIndexChanged, this, &frmCertificazioni::caricaListaSoftware);
  connect(ui_->cCentri, &QComboBox::currentIndexChanged, this, &frmCertificazioni::listSoftware_Click);
  connect(ui_->listSoftware, &QComboBox::currentIndexChanged, this, &frmCertificazioni::listSoftware_Click);
  // toggled fires when ckInvio0 is switched off as well as on, so this one connection covers both
  // directions.
  connect(ui_->ckInvio0, &QRadioButton::toggled, this, &frmCertificazioni::ckInvio_Click);
  connect(ui_->ckCSV, &QCheckBox::toggled, this, &frmCertificazioni::ckCSV_Click);
  connect(ui_->cmdCSV, &QPushButton::clicked, this, &frmCertificazioni::cmdCSV_Click);
  connect(ui_->Command1, &QPushButton::clicked, this, &frmCertificazioni::Command1_Click);
  connect(ui_->cmdStringaTelematica, &QPushButton::clicked, this, &frmCertificazioni::cmdStringaTelematica_Click);
  connect(ui_->cmdCertif, &QPushButton::clicked, this, &frmCertificazioni::cmdCertif_Click);
  connect(ui_->cmdStampaCU, &QPushButton::clicked, this, &frmCertificazioni::cmdStampaCU_Click);
  // The intermediary's tax code as the program keeps it: without blanks, in capitals.
  connect(ui_->tCFintermediario, &QLineEdit::editingFinished, this,
          [this] { ui_->tCFintermediario->setText(CodiceFiscale(ui_->tCFintermediario->text()).testo()); });
}

// Years, agents, collaborators, today's date for the letters, the formats
// of the year shown; the first agent chosen.
void frmCertificazioni::carica() {
  for (int anno : logica_.anni()) ui_->cAnni->addItem(QString::number(anno), anno);
  // A default year absent from the list makes findData return -1: no year is selected and
  // currentData().toInt() then reads 0.
  ui_->cAnni->setCurrentIndex(ui_->cAnni->findData(logica_.annoPredefinito()));
  ui_->tDtrasmissione->clear();
  logica_.caricaAgenti();
  // Each entry carries its position in agenti(), because the sort below moves the rows: an agent
  // loaded third may be shown first and still gives 2. Read the agent from currentData(), never
  // from the row.
  for (int i = 0; i < logica_.agenti().size(); ++i) ui_->cCentri->addItem(logica_.agenti()[i].testo, i);
  ui_->cCentri->model()->sort(0);
  ui_->cCentri->setCurrentIndex(-1);
  mostraElenco(ui_->cCollaboratori, logica_.collaboratori());
  ui_->cCollaboratori->model()->sort(0);
  ui_->cCollaboratori->setCurrentIndex(-1);
  ui_->tDataLettera->setText(testoData(c_.orologio.oggi()));
  caricaListaSoftware();
  if (ui_->cCentri->count() > 0) {
    ui_->cCentri->setCurrentIndex(0);
    listSoftware_Click();
  }
  centraForm(*this);
}

void frmCertificazioni::caricaListaSoftware() {
  const int anno = ui_->cAnni->currentData().toInt();
  const bool campo6 = Certificazioni::sceltaCampo6(anno);
  {
    // Clearing and adding entries changes the current index and would run listSoftware_Click on a
    // half-built list; it is called once at the end instead.
    const QSignalBlocker blocco(ui_->listSoftware);
    ui_->cCampo6->clear();
    ui_->listSoftware->clear();
    for (const FormatoCU& f : logica_.formati(anno)) ui_->listSoftware->addItem(f.testo, f.tipo);
    ui_->listSoftware->model()->sort(0);
    // The first entry added to an empty combo box becomes current, so the selection is removed to
    // make the user choose a format.
    ui_->listSoftware->setCurrentIndex(-1);
    if (campo6) ui_->cCampo6->addItems(Certificazioni::vociCampo6());
  }
  // Disabling matters as much as hiding: scelta() takes the field's text only while the box is
  // enabled.
  for (QWidget* w : {static_cast<QWidget*>(ui_->lCampo6), static_cast<QWidget*>(ui_->cCampo6)}) {
    w->setVisible(campo6);
    w->setEnabled(campo6);
  }
  cresciAlContenuto(*this);
  listSoftware_Click();
}

// A target or an agent chosen: the sender frame for the telematic file,
// with the sender the agent's centres remember.
void frmCertificazioni::listSoftware_Click() {
  ui_->cmdStringaTelematica->setEnabled(ui_->cCentri->currentIndex() >= 0 || ui_->listSoftware->currentIndex() >= 0);
  const bool telematico = ui_->listSoftware->currentData().toInt() == formatoCU::telematico;
  if (telematico) {
    const InvioCU invio = logica_.invioSalvato(ui_->cCentri->currentData().toInt());
    ui_->tCFintermediario->setText(invio.cfIntermediario);
    ui_->tDimpegno->setText(invio.dataImpegno);
    (invio.intermediario ? ui_->ckInvio1 : ui_->ckInvio0)->setChecked(true);
  }
  // The whole frame is switched first, and ckInvio_Click then narrows it to the fields of the
  // chosen sender. The reverse order would leave both groups enabled. The explicit call is also
  // needed because setChecked emits nothing when the button already had that state.
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->frmInvio, ui_->ckInvio0, ui_->ckInvio1, ui_->labDtrasmissione,
                                                    ui_->tDtrasmissione, ui_->lCF, ui_->tCFintermediario,
                                                    ui_->lImpegno, ui_->tDimpegno})
    w->setEnabled(telematico);
  if (telematico) ckInvio_Click();
}

void frmCertificazioni::ckInvio_Click() {
  const bool diretto = ui_->ckInvio0->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->labDtrasmissione, ui_->tDtrasmissione}) w->setEnabled(diretto);
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->lCF, ui_->lImpegno, ui_->tCFintermediario, ui_->tDimpegno})
    w->setEnabled(!diretto);
}

void frmCertificazioni::ckCSV_Click(bool scelto) {
  ui_->cmdCSV->setEnabled(scelto);
  ui_->txtFileCSV->setEnabled(scelto);
  cartellaScelta(scelto ? c_.sessione.cartellaExport : QString());
}

// Keeps a trailing slash on the folder, so "/dati/cu" becomes "/dati/cu/". An empty folder stays
// empty, since adding the slash would turn it into the root.
void frmCertificazioni::cartellaScelta(const QString& cartella) {
  QString c = cartella;
  if (!c.isEmpty() && !c.endsWith(u'/')) c += u'/';
  ui_->txtFileCSV->setText(c);
  ui_->txtFileCSV->setToolTip(c);
}

void frmCertificazioni::cmdCSV_Click() {
  cartellaScelta(scegliCartella(this, QStringLiteral("Cartella di esportazione"), c_.sessione.cartellaExport));
}

// The PDF button follows the trimmed path: an empty or blank one disables it.
void frmCertificazioni::fileTelematicoScelto(const QString& file) {
  const QString f = file.trimmed();
  ui_->txtFileTEL->setText(f);
  ui_->txtFileTEL->setToolTip(f);
  ui_->cmdStampaCU->setEnabled(!f.isEmpty());
}

void frmCertificazioni::Command1_Click() {
  fileTelematicoScelto(scegliFile(this, QStringLiteral("Seleziona il file telematico da stampare"),
                                  QDir(c_.sessione.cartellaExport).filePath(QStringLiteral("CU")),
                                  QStringLiteral("File TELEMATICO (*.tel);;Tutti i file (*.*)")));
}

void frmCertificazioni::avanzamento(int fatti, int totale) {
  // A total of 0 is raised to 1, because a progress bar with both minimum and maximum at 0 shows a
  // busy animation instead of a value.
  ui_->pBar->setMaximum(qMax(totale, 1));
  ui_->pBar->setValue(fatti);
  // Lets the bar repaint during the job, but also delivers clicks, which is why the callers that
  // pass this callback disable their own button first.
  QCoreApplication::processEvents();
}

void frmCertificazioni::cmdCertif_Click() {
  const SceltaCU s = scelta();
  if (const auto rifiuto = logica_.validaRiepilogo(s, ui_->tDataLettera->text())) {
    rifiutoDetto(c_.interazione, *rifiuto);
    // The refusal names the widget to correct by its object name. The empty check keeps the focus
    // where it is when no field is named, as a search without a name can match an unrelated child.
    if (auto* w = findChild<QWidget*>(rifiuto->focus); w && !rifiuto->focus.isEmpty()) w->setFocus();
    return;
  }
  logica_.stampaRiepilogo(s, ui_->tDataLettera->text());
  // The confirmation lasts for one run. A refusal returns earlier and leaves the tick in place, so
  // the user can correct the field and try again.
  ui_->ckConferma->setChecked(false);
}

void frmCertificazioni::cmdStampaCU_Click() {
  // Disabled until the job returns, or a second click delivered by avanzamento() would start it
  // again inside itself.
  ui_->cmdStampaCU->setEnabled(false);
  logica_.creaPdfCU(ui_->txtFileTEL->text(), ui_->ckSepara->isChecked(),
                    [this](int fatti, int totale) { avanzamento(fatti, totale); });
  ui_->cmdStampaCU->setEnabled(true);
}

// Takes a snapshot of the widgets, so later edits don't reach a job already running. With nothing
// selected, agente and idDip are -1, since 0 is a valid agent position, while tipoExport is 0.
SceltaCU frmCertificazioni::scelta() const {
  SceltaCU s;
  s.anno = ui_->cAnni->currentData().toInt();
  s.agente = ui_->cCentri->currentIndex() >= 0 ? ui_->cCentri->currentData().toInt() : -1;
  s.tipoExport = ui_->listSoftware->currentIndex() >= 0 ? ui_->listSoftware->currentData().toInt() : 0;
  s.campo6 = ui_->cCampo6->isEnabled() ? ui_->cCampo6->currentText() : QString();
  s.conferma = ui_->ckConferma->isChecked();
  s.intermediario = ui_->ckInvio1->isChecked();
  s.dataTrasmissione = ui_->tDtrasmissione->text();
  s.cfIntermediario = ui_->tCFintermediario->text();
  s.dataImpegno = ui_->tDimpegno->text();
  s.cartellaScelta = ui_->ckCSV->isChecked();
  s.cartella = ui_->txtFileCSV->text();
  s.idDip = ui_->cCollaboratori->currentIndex() >= 0 ? ui_->cCollaboratori->currentData().toLongLong() : -1;
  return s;
}

void frmCertificazioni::cmdStringaTelematica_Click() {
  const SceltaCU s = scelta();
  if (const auto rifiuto = logica_.valida(s)) {
    rifiutoDetto(c_.interazione, *rifiuto);
    if (auto* w = findChild<QWidget*>(rifiuto->focus); w && !rifiuto->focus.isEmpty()) w->setFocus();
    return;
  }
  ui_->cmdStringaTelematica->setEnabled(false);
  logica_.creaFileEsportazione(s, [this](int fatti, int totale) { avanzamento(fatti, totale); });
  ui_->cmdStringaTelematica->setEnabled(true);
  ui_->ckConferma->setChecked(false);
}

}  // namespace brivanto
