#include "frm_reports_stampe.h"

#include <QInputDialog>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <tuple>

#include "centra_form.h"
#include "chiusura_form.h"
#include "cornice_report.h"
#include "date.h"
#include "filtro_tasti.h"
#include "finestra_file.h"
#include "frm_nuovo_reports.h"
#include "frm_scelta_contratto.h"
#include "interazione.h"
#include "ui_frm_reports_stampe.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

void mostraModelli(QListWidget* lista, const QList<ModelloReport>& modelli) {
  const QSignalBlocker blocco(lista);
  lista->clear();
  for (const ModelloReport& m : modelli) {
    auto* voce = new QListWidgetItem(m.titolo, lista);
    voce->setData(Qt::UserRole, m.id);
  }
}

qint64 modelloScelto(const QListWidget* lista) {
  const QListWidgetItem* voce = lista->currentItem();
  return voce && voce->isSelected() ? voce->data(Qt::UserRole).toLongLong() : -1;
}

// The chosen entry's id and text; -1 and "" when none.
std::pair<qint64, QString> scelta(const QComboBox* lista) {
  if (lista->currentIndex() < 0) return {-1, QString()};
  return {idSelezionato(lista), lista->currentText().trimmed()};
}

}  // namespace

frmReports::frmReports(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmReports>()),
      logica_(contesto, [this] { return chiediSceltaContratto(this); }) {
  ui_->setupUi(this);
  for (QLineEdit* data : {ui_->tDataDAL, ui_->tDataAL, ui_->tDataBonifico, ui_->tDataF24})
    installaFiltroTasti(data, u'D');
  carica();
  collega();
  centraForm(*this);
}

frmReports::~frmReports() { staccaForm(this); }

void frmReports::carica() {
  // Filled again after a duplication: the centre and the contract type do
  // not refill their dependent lists while the form fills them.
  const QSignalBlocker centri(ui_->cCentri), tipi(ui_->cTipiContratto);
  inPeriodo_ = true;
  const QDate oggi = logica_.oggi();
  ui_->cAnni->clear();
  for (int anno : logica_.anni()) ui_->cAnni->addItem(QString::number(anno), anno);
  ui_->cAnni->setCurrentIndex(ui_->cAnni->findData(oggi.year()));
  ui_->cAnnoSportivo->clear();
  ui_->cAnnoSportivo->addItems(logica_.anniSportivi());
  ui_->cMesi->clear();
  ui_->cMesi->addItem(QString(), 0);
  for (int m = 1; m <= 12; ++m) ui_->cMesi->addItem(nomeMeseElenco(m), m);
  ui_->cMesi->setCurrentIndex(oggi.month());
  mostraElenco(ui_->cCentri, logica_.centri());
  mostraElenco(ui_->cTipiContratto, logica_.tipiContratto());
  mostraElenco(ui_->cQualifiche, logica_.qualifiche(-1));
  mostraElenco(ui_->cSedi, logica_.sedi());
  mostraElenco(ui_->cCollaboratori, logica_.collaboratori());
  mostraElenco(ui_->cCdC, logica_.centriCosto());
  for (QComboBox* lista : {ui_->cCentri, ui_->cTipiContratto, ui_->cQualifiche, ui_->cSedi, ui_->cCollaboratori,
                           ui_->cCdC})
    lista->setCurrentIndex(-1);
  popolaReports();
  ui_->cDataRif->clear();
  for (const auto& [etichetta, colonna] : {std::pair{"Data di stipula", "dataContratto"}, {"Data di inizio", "inizio"},
                                           {"Data di fine", "dataFineEFF"}})
    ui_->cDataRif->addItem(QString::fromUtf8(etichetta), QString::fromLatin1(colonna));
  ui_->cDataRif->setCurrentIndex(0);
  ui_->tDataBonifico->setText(testoData(oggi));
  ui_->chkStampaF24->setChecked(true);
  ui_->chkBanca1->setChecked(true);
  inPeriodo_ = false;
  (logica_.competenzaIniziale() ? ui_->oRiferimento : ui_->oDataPagamento)->setChecked(true);
}

void frmReports::collega() {
  // The highlighted report is the chosen one, however it came to be so: a
  // click, the arrows, Home and End, or its title typed in the list.
  connect(ui_->lRepStandard, &QListWidget::itemSelectionChanged, this, &frmReports::lRepStandard_Click);
  connect(ui_->lRepPers, &QListWidget::itemSelectionChanged, this, &frmReports::lRepPers_Click);
  connect(ui_->cAnnoSportivo, &QComboBox::currentIndexChanged, this, &frmReports::cAnnoSportivo_Click);
  connect(ui_->cMesi, &QComboBox::currentIndexChanged, this, &frmReports::cMesiAnni_Click);
  connect(ui_->cAnni, &QComboBox::currentIndexChanged, this, &frmReports::cMesiAnni_Click);
  for (QLineEdit* data : {ui_->tDataDAL, ui_->tDataAL}) {
    connect(data, &QLineEdit::textEdited, this, &frmReports::dataDigitata);
    connect(data, &QLineEdit::editingFinished, this, [this, data] { dataLasciata(data); });
  }
  for (QLineEdit* data : {ui_->tDataBonifico, ui_->tDataF24})
    connect(data, &QLineEdit::editingFinished, this, [data] { data->setText(formatData(data->text())); });
  connect(ui_->cCentri, &QComboBox::currentIndexChanged, this, &frmReports::cCentri_Click);
  connect(ui_->cTipiContratto, &QComboBox::currentIndexChanged, this, &frmReports::cTipiContratto_Click);
  connect(ui_->chkStampaF24, &QCheckBox::toggled, this, &frmReports::chkStampaF24_Click);
  connect(ui_->ckCSV, &QCheckBox::toggled, this, &frmReports::ckCSV_Click);
  connect(ui_->cmdSfoglia, &QPushButton::clicked, this, &frmReports::cmdSfoglia_Click);
  connect(ui_->cmdVisualizza, &QPushButton::clicked, this, &frmReports::cmdVisualizza_Click);
  connect(ui_->cmdChiudi, &QPushButton::clicked, this, &QDialog::close);
  connect(ui_->cmdNuovo, &QPushButton::clicked, this, &frmReports::cmdNuovoModifica_Click);
  connect(ui_->cmdModifica, &QPushButton::clicked, this, &frmReports::cmdNuovoModifica_Click);
  connect(ui_->cmdDuplica, &QPushButton::clicked, this, &frmReports::cmdDuplica_Click);
  connect(ui_->cmdElimina, &QPushButton::clicked, this, &frmReports::cmdElimina_Click);
  // What the user chooses or types makes the next run another one.
  for (QComboBox* lista : findChildren<QComboBox*>())
    connect(lista, &QComboBox::activated, this, &frmReports::sceltaCambiata);
  for (QLineEdit* campo : findChildren<QLineEdit*>())
    connect(campo, &QLineEdit::textEdited, this, &frmReports::sceltaCambiata);
  for (QAbstractButton* spunta : findChildren<QAbstractButton*>())
    if (spunta->isCheckable()) connect(spunta, &QAbstractButton::clicked, this, &frmReports::sceltaCambiata);
}

void frmReports::popolaReports() {
  if (!logica_.popolaReports())
    c_.interazione.messaggio(QStringLiteral("Non è stato possibile leggere l'elenco dei report."), titoloAttenzione,
                             Icona::errore);
  mostraModelli(ui_->lRepStandard, logica_.standard());
  mostraModelli(ui_->lRepPers, logica_.personali());
  // Nothing is highlighted, so no report is chosen: no filter of one.
  attivaDisattivaTutti(false);
}

void frmReports::attivaDisattivaTutti(bool attivo) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           ui_->cCentri, ui_->cSedi, ui_->cTipiContratto, ui_->cQualifiche, ui_->cCdC, ui_->cCollaboratori,
           ui_->fraAnnoSportivo, ui_->fraAnnoSolare, ui_->cMesi, ui_->cAnni, ui_->fraDate, ui_->oRiferimento,
           ui_->oDataPagamento, ui_->ckCSV, ui_->txtFileCSV, ui_->cmdSfoglia, ui_->cmdModifica, ui_->cmdElimina,
           ui_->cmdDuplica, ui_->fraF24})
    w->setEnabled(attivo);
  ui_->cDataRif->setVisible(false);
  ui_->fraBonifico->setVisible(false);
  ui_->fraF24->setVisible(false);
  ui_->fraAnnoSolare->setTitle(QStringLiteral("Anno solare"));
  ui_->cmdVisualizza->setText(QStringLiteral("Visualizza"));
  inPeriodo_ = true;
  ui_->cAnnoSportivo->setCurrentIndex(-1);
  inPeriodo_ = false;
}

// The filters of the chosen report, as its row of the table gives them.
void frmReports::applica(const FiltriReport& f) {
  attivaDisattivaTutti(false);
  ui_->cCentri->setEnabled(f.centro);
  ui_->cSedi->setEnabled(f.sede);
  ui_->cTipiContratto->setEnabled(f.tipoContratto);
  ui_->cQualifiche->setEnabled(f.qualifica);
  ui_->cCdC->setEnabled(f.centroCosto);
  ui_->cCollaboratori->setEnabled(f.collaboratore);
  ui_->fraAnnoSolare->setEnabled(f.mese || f.anno);
  ui_->cMesi->setEnabled(f.mese);
  ui_->cAnni->setEnabled(f.anno);
  ui_->fraAnnoSportivo->setEnabled(f.annoSportivo);
  ui_->fraDate->setEnabled(f.date);
  ui_->oRiferimento->setEnabled(f.competenzaCassa);
  ui_->oDataPagamento->setEnabled(f.competenzaCassa);
  ui_->cmdModifica->setEnabled(f.modificaModello);
  ui_->cmdElimina->setEnabled(f.modificaModello);
  ui_->cmdDuplica->setEnabled(f.modificaModello);
  ui_->cDataRif->setVisible(f.dataRiferimento);
  ui_->fraBonifico->setVisible(f.bonifico);
  ui_->fraF24->setVisible(f.f24);
  ui_->fraF24->setEnabled(f.f24);
  ui_->fraAnnoSolare->setTitle(f.didascaliaPeriodo);
  ui_->ckCSV->setText(f.didascaliaCSV);
  ui_->cmdVisualizza->setText(f.didascaliaPulsante);
  if (f.svuotaDate) svuotaPeriodo(false, false, true);
  if (f.meseCorrente) {
    inPeriodo_ = true;
    ui_->cMesi->setCurrentIndex(logica_.oggi().month());
    inPeriodo_ = false;
  }
  ui_->ckCSV->setEnabled(f.csv);
  {
    const QSignalBlocker blocco(ui_->ckCSV);
    ui_->ckCSV->setChecked(f.spuntaCSV);
  }
  // The folder and "Sfoglia" only with the box ticked: a folder chosen
  // without it would not be used.
  ckCSV_Click();
  // A single centre is chosen at once.
  if (f.centro && ui_->cCentri->count() == 2)
    for (int i = 0; i < 2; ++i)
      if (datoVoce(ui_->cCentri, i) > 0) ui_->cCentri->setCurrentIndex(i);
}

void frmReports::lRepStandard_Click() { scegli(ui_->lRepStandard, ui_->lRepPers, &ReportsStampe::scegliStandard); }

void frmReports::lRepPers_Click() { scegli(ui_->lRepPers, ui_->lRepStandard, &ReportsStampe::scegliPersonale); }

// A model chosen in one list: the other loses its selection, the filters
// follow the model.
void frmReports::scegli(QListWidget* lista, QListWidget* altra, FiltriReport (ReportsStampe::*scelta)(qint64)) {
  FiltriReport f;
  {
    const QSignalBlocker questa(lista), quella(altra);
    altra->clearSelection();
    f = (logica_.*scelta)(modelloScelto(lista));
  }
  applica(f);
  lista->setFocus();
  sceltaCambiata();
}

void frmReports::svuotaPeriodo(bool annoSportivo, bool meseAnno, bool date) {
  inPeriodo_ = true;
  if (annoSportivo) ui_->cAnnoSportivo->setCurrentIndex(-1);
  if (meseAnno) {
    ui_->cMesi->setCurrentIndex(-1);
    ui_->cAnni->setCurrentIndex(-1);
  }
  if (date) {
    ui_->tDataDAL->clear();
    ui_->tDataAL->clear();
  }
  inPeriodo_ = false;
}

void frmReports::cAnnoSportivo_Click() {
  if (inPeriodo_ || ui_->cAnnoSportivo->currentIndex() < 0) return;
  svuotaPeriodo(false, true, true);
}

void frmReports::cMesiAnni_Click() {
  if (inPeriodo_) return;
  svuotaPeriodo(true, false, true);
}

void frmReports::dataDigitata() {
  if (inPeriodo_) return;
  svuotaPeriodo(true, true, false);
}

void frmReports::dataLasciata(QLineEdit* campo) {
  const QString testo = campo->text().trimmed();
  if (testo.isEmpty()) return;
  if (leggiDataTesto(testo).isValid()) {
    campo->setText(formatData(testo));
    return;
  }
  c_.interazione.messaggio(QStringLiteral("Indicare una data valida!"), titoloAttenzione, Icona::errore);
  campo->setFocus();
}

void frmReports::cCentri_Click() {
  mostraElenco(ui_->cContiCorrenti, logica_.contiCorrenti(idSelezionato(ui_->cCentri)));
}

void frmReports::cTipiContratto_Click() {
  mostraElenco(ui_->cQualifiche, logica_.qualifiche(idSelezionato(ui_->cTipiContratto)));
  ui_->cQualifiche->setCurrentIndex(-1);
}

void frmReports::chkStampaF24_Click() {
  for (QCheckBox* copia : {ui_->chkBanca1, ui_->chkBanca2, ui_->chkContribuente})
    copia->setEnabled(ui_->chkStampaF24->isChecked());
}

void frmReports::ckCSV_Click() {
  const bool spuntato = ui_->ckCSV->isChecked();
  ui_->cmdSfoglia->setEnabled(spuntato);
  ui_->txtFileCSV->setEnabled(spuntato);
  ui_->txtFileCSV->setText(spuntato ? logica_.cartellaExportIniziale() : QString());
  ui_->txtFileCSV->setToolTip(ui_->txtFileCSV->text());
  if (ui_->cmdVisualizza->text() != QLatin1String("Crea XML"))
    ui_->cmdVisualizza->setText(spuntato ? QStringLiteral("Esporta") : QStringLiteral("Visualizza"));
}

void frmReports::cmdSfoglia_Click() {
  QString cartella = scegliCartella(this, QString(), ui_->txtFileCSV->text());
  if (!cartella.isEmpty() && !cartella.endsWith(u'/')) cartella += u'/';
  ui_->txtFileCSV->setText(cartella);
  ui_->txtFileCSV->setToolTip(cartella);
}

ParametriReport frmReports::parametriReport() const {
  ParametriReport p;
  p.idReport = logica_.idReportCorrente();
  p.titolo = logica_.titolo();
  std::tie(p.idCentro, p.centro) = scelta(ui_->cCentri);
  std::tie(p.idSede, p.sede) = scelta(ui_->cSedi);
  std::tie(p.idTipoContratto, p.tipoContratto) = scelta(ui_->cTipiContratto);
  std::tie(p.idQualifica, p.qualifica) = scelta(ui_->cQualifiche);
  std::tie(p.idCcosti, p.ccosti) = scelta(ui_->cCdC);
  std::tie(p.idDip, p.collaboratore) = scelta(ui_->cCollaboratori);
  std::tie(p.idContoAddebito, p.contoAddebito) = scelta(ui_->cContiCorrenti);
  p.mese = ui_->cMesi->currentIndex() < 0 ? -1 : ui_->cMesi->currentData().toInt();
  p.anno = ui_->cAnni->currentIndex() < 0 ? 0 : ui_->cAnni->currentData().toInt();
  p.annoSportivo = ui_->cAnnoSportivo->currentIndex() < 0 ? QString() : ui_->cAnnoSportivo->currentText();
  p.dataDal = ui_->tDataDAL->text().trimmed();
  p.dataAl = ui_->tDataAL->text().trimmed();
  p.perCassa = ui_->oDataPagamento->isChecked();
  p.dataRifEtichetta = ui_->cDataRif->currentText();
  p.dataRifColonna = ui_->cDataRif->currentData().toString();
  p.esportaCSV = ui_->ckCSV->isChecked();
  p.cartellaCSV = p.esportaCSV ? ui_->txtFileCSV->text() : QString();
  p.dataBonifico = ui_->tDataBonifico->text().trimmed();
  p.dataF24 = ui_->tDataF24->text().trimmed();
  p.generaPDF = ui_->chkStampaF24->isChecked();
  p.copiaBanca1 = ui_->chkBanca1->isChecked();
  p.copiaBanca2 = ui_->chkBanca2->isChecked();
  p.copiaContribuente = ui_->chkContribuente->isChecked();
  return p;
}

void frmReports::focus(const QString& controllo) {
  if (controllo.isEmpty()) return;
  if (auto* w = findChild<QWidget*>(controllo)) w->setFocus();
}

void frmReports::cmdVisualizza_Click() {
  const EsitoAzione<> esito = logica_.visualizza(parametriReport(), ui_->cCentri->count());
  if (esito)
    eseguito();
  else
    focus(esito.focus());
}

// Enter that closed the run's last message, pressed once more, would make
// the same documents again (one more F24, the same files replaced): after a
// run the focus goes back to the list of reports and "Visualizza" is no
// longer what Enter presses, until the user chooses or types something.
void frmReports::eseguito() {
  eseguito_ = true;
  ui_->cmdVisualizza->setDefault(false);
  (modelloScelto(ui_->lRepPers) >= 0 ? ui_->lRepPers : ui_->lRepStandard)->setFocus();
}

void frmReports::sceltaCambiata() {
  eseguito_ = false;
  ui_->cmdVisualizza->setDefault(true);
}

// The dialog would press its default button, which a focused button makes
// itself again when it loses the focus.
void frmReports::keyPressEvent(QKeyEvent* evento) {
  if (eseguito_ && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
    evento->accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}

// The designer on a new model or on the chosen one; the lists follow what
// it saved.
void frmReports::cmdNuovoModifica_Click() {
  const qint64 id = sender() == ui_->cmdNuovo ? 0 : modelloScelto(ui_->lRepPers);
  if (id < 0 || !logica_.nuovoOModifica()) return;
  frmNuovoReports designer(c_, id, this);
  if (!designer.caricato()) return;
  designer.exec();
  popolaReports();
}

void frmReports::cmdDuplica_Click() {
  const qint64 id = modelloScelto(ui_->lRepPers);
  if (id <= 0) return;
  const auto chiediNome = [this](const QString& proposta) -> std::optional<QString> {
    bool ok = false;
    const QString nome = QInputDialog::getText(this, QStringLiteral("Duplicazione report"),
                                               QStringLiteral("Inserire il nome del nuovo report"), QLineEdit::Normal,
                                               proposta, &ok);
    if (!ok) return std::nullopt;
    return nome;
  };
  if (!logica_.duplica(id, chiediNome)) return;
  carica();
}

void frmReports::cmdElimina_Click() {
  const qint64 id = modelloScelto(ui_->lRepPers);
  if (id <= 0 || !logica_.elimina(id)) return;
  popolaReports();
}

}  // namespace brivanto
