#include "frm_nuovo_reports.h"

#include <QSignalBlocker>

#include "centra_form.h"
#include "filtro_tasti.h"
#include "interazione.h"
#include "ui_frm_nuovo_reports.h"
#include "vista_elenco.h"

namespace brivanto {

namespace {

void riempi(QListWidget* lista, const QList<VoceCampo>& voci, const QStringList& testi, int riga) {
  const QSignalBlocker blocco(lista);
  lista->clear();
  for (int i = 0; i < voci.size(); ++i) {
    auto* voce = new QListWidgetItem(testi[i], lista);
    voce->setData(Qt::UserRole, voci[i].id);
  }
  if (riga >= 0 && riga < lista->count()) lista->setCurrentRow(riga);
}

QStringList nomi(const QList<VoceCampo>& voci) {
  QStringList n;
  for (const VoceCampo& v : voci) n << v.nome;
  return n;
}

}  // namespace

frmNuovoReports::frmNuovoReports(const Contesto& contesto, qint64 idReport, QWidget* genitore)
    : QDialog(genitore), c_(contesto), ui_(std::make_unique<Ui::frmNuovoReports>()), logica_(contesto, idReport) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  installaFiltroTasti(ui_->tTitolo, u'C');
  // The handlers are connected once the controls show the report.
  const EsitoSemplice caricato = logica_.carica();
  if (!caricato) {
    c_.interazione.messaggio(caricato.motivo(), titoloAttenzione, Icona::errore);
    return;
  }
  caricato_ = true;
  ui_->tTitolo->setText(logica_.titolo());
  if (!logica_.nuovo()) setWindowTitle(QStringLiteral("Modifica report/export"));
  mostra();
  collega();
  centraForm(*this);
}

frmNuovoReports::~frmNuovoReports() = default;

QListWidget* frmNuovoReports::disponibili(Sezione s) const {
  if (s == Sezione::anagrafica)
    return logica_.aggregazione() == NuovoReports::collaboratori ? ui_->lCampiCollaboratori : ui_->lCampiCentri;
  switch (logica_.valori()) {
    case NuovoReports::ricevute:
      return ui_->lCampiRicevute;
    case NuovoReports::qualifiche:
      return ui_->lCampiQualifiche;
    case NuovoReports::contratti:
      break;
  }
  return ui_->lCampiContratti;
}

QListWidget* frmNuovoReports::scelti(Sezione s) const {
  return s == Sezione::anagrafica ? ui_->lRepAna : ui_->lRepRic;
}

// The controls as the logic stands: the options, the one visible list of
// each frame with the fields still to add, the chosen fields, the buttons.
void frmNuovoReports::mostra(int rigaAnagrafica, int rigaValori) {
  const QSignalBlocker totali(ui_->ckTotali);
  ui_->ckTotali->setChecked(logica_.totali());
  for (QRadioButton* o : {ui_->oSourceRep0, ui_->oSourceRep1, ui_->oValRep0, ui_->oValRep1, ui_->oValRep2})
    o->blockSignals(true);
  (logica_.aggregazione() == NuovoReports::collaboratori ? ui_->oSourceRep0 : ui_->oSourceRep1)->setChecked(true);
  const QList<QRadioButton*> valori{ui_->oValRep0, ui_->oValRep1, ui_->oValRep2};
  valori[logica_.valori()]->setChecked(true);
  ui_->oSourceRep1->setEnabled(logica_.centriAmmessi());
  for (QRadioButton* o : {ui_->oSourceRep0, ui_->oSourceRep1, ui_->oValRep0, ui_->oValRep1, ui_->oValRep2})
    o->blockSignals(false);
  for (QListWidget* l : {ui_->lCampiCollaboratori, ui_->lCampiCentri, ui_->lCampiRicevute, ui_->lCampiQualifiche,
                         ui_->lCampiContratti}) {
    l->setVisible(false);
    l->clear();
  }
  for (const auto& [s, riga] : {std::pair{Sezione::anagrafica, rigaAnagrafica}, {Sezione::valori, rigaValori}}) {
    const QList<VoceCampo> liberi = logica_.disponibili(s);
    QListWidget* lista = disponibili(s);
    lista->setVisible(true);
    riempi(lista, liberi, nomi(liberi), -1);
    riempi(scelti(s), logica_.scelti(s), logica_.testiScelti(s), riga);
  }
  const bool anagrafica = ui_->lRepAna->count() > 0, valoriScelti = ui_->lRepRic->count() > 0;
  for (QPushButton* b : {ui_->cmdRimuoviAna, ui_->cmdRimuoviTuttiAna, ui_->cmdSuAna, ui_->cmdGiuAna})
    b->setEnabled(anagrafica);
  for (QPushButton* b : {ui_->cmdRimuoviRic, ui_->cmdRimuoviTuttiRic, ui_->cmdSuRic, ui_->cmdGiuRic})
    b->setEnabled(valoriScelti);
  const bool liberiAna = disponibili(Sezione::anagrafica)->count() > 0,
             liberiRic = disponibili(Sezione::valori)->count() > 0;
  ui_->cmdAggiungiAna->setEnabled(liberiAna);
  ui_->cmdAggiungiTuttiAna->setEnabled(liberiAna);
  ui_->cmdAggiungiRic->setEnabled(liberiRic);
  ui_->cmdAggiungiTuttiRic->setEnabled(liberiRic);
}

void frmNuovoReports::collega() {
  collegaSezione(Sezione::anagrafica);
  collegaSezione(Sezione::valori);
  connect(ui_->oSourceRep0, &QRadioButton::toggled, this,
          [this](bool s) { sceltaAggregazione(NuovoReports::collaboratori, s); });
  connect(ui_->oSourceRep1, &QRadioButton::toggled, this, [this](bool s) { sceltaAggregazione(NuovoReports::centri, s); });
  connect(ui_->oValRep0, &QRadioButton::toggled, this, [this](bool s) { sceltaValori(NuovoReports::ricevute, s); });
  connect(ui_->oValRep1, &QRadioButton::toggled, this, [this](bool s) { sceltaValori(NuovoReports::qualifiche, s); });
  connect(ui_->oValRep2, &QRadioButton::toggled, this, [this](bool s) { sceltaValori(NuovoReports::contratti, s); });
  connect(ui_->ckTotali, &QCheckBox::toggled, this, &frmNuovoReports::ckTotali_Click);
  connect(ui_->cmdSalva, &QPushButton::clicked, this, &frmNuovoReports::cmdSalva_Click);
  connect(ui_->cmdChiudi, &QPushButton::clicked, this, &frmNuovoReports::reject);
}

void frmNuovoReports::collegaSezione(Sezione s) {
  const bool ana = s == Sezione::anagrafica;
  const QList<QListWidget*> liste =
      ana ? QList<QListWidget*>{ui_->lCampiCollaboratori, ui_->lCampiCentri}
          : QList<QListWidget*>{ui_->lCampiRicevute, ui_->lCampiQualifiche, ui_->lCampiContratti};
  for (QListWidget* lista : liste)
    connect(lista, &QListWidget::itemDoubleClicked, this, [this, s](QListWidgetItem* v) { aggiungi(s, v); });
  connect(scelti(s), &QListWidget::itemDoubleClicked, this,
          [this, s](QListWidgetItem* v) { rimuovi(s, scelti(s)->row(v)); });
  connect(ana ? ui_->cmdAggiungiAna : ui_->cmdAggiungiRic, &QPushButton::clicked, this,
          [this, s] { aggiungi(s, disponibili(s)->currentItem()); });
  connect(ana ? ui_->cmdAggiungiTuttiAna : ui_->cmdAggiungiTuttiRic, &QPushButton::clicked, this, [this, s] {
    logica_.aggiungiTutti(s);
    mostra();
  });
  connect(ana ? ui_->cmdRimuoviAna : ui_->cmdRimuoviRic, &QPushButton::clicked, this,
          [this, s] { rimuovi(s, scelti(s)->currentRow()); });
  connect(ana ? ui_->cmdRimuoviTuttiAna : ui_->cmdRimuoviTuttiRic, &QPushButton::clicked, this, [this, s] {
    logica_.rimuoviTutti(s);
    mostra();
  });
  connect(ana ? ui_->cmdSuAna : ui_->cmdSuRic, &QPushButton::clicked, this, [this, s] { sposta(s, -1); });
  connect(ana ? ui_->cmdGiuAna : ui_->cmdGiuRic, &QPushButton::clicked, this, [this, s] { sposta(s, +1); });
}

void frmNuovoReports::aggiungi(Sezione s, const QListWidgetItem* voce) {
  if (!voce) return;
  logica_.aggiungi(s, voce->data(Qt::UserRole).toLongLong());
  mostra();
}

// The previous field (or the first) stays selected.
void frmNuovoReports::rimuovi(Sezione s, int riga) {
  if (riga < 0) return;
  logica_.rimuovi(s, riga);
  const int resta = std::max(riga - 1, 0);
  s == Sezione::anagrafica ? mostra(resta, -1) : mostra(-1, resta);
}

void frmNuovoReports::sposta(Sezione s, int verso) {
  const int riga = scelti(s)->currentRow();
  if (riga < 0 || !scelti(s)->currentItem()->isSelected()) return;
  const int nuova = logica_.sposta(s, riga, verso);
  s == Sezione::anagrafica ? mostra(nuova, -1) : mostra(-1, nuova);
}

void frmNuovoReports::sceltaAggregazione(NuovoReports::Aggregazione a, bool scelto) {
  if (!scelto) return;
  logica_.scegliAggregazione(a);
  mostra();
}

void frmNuovoReports::sceltaValori(NuovoReports::Valori v, bool scelto) {
  if (!scelto) return;
  logica_.scegliValori(v);
  mostra();
}

void frmNuovoReports::ckTotali_Click(bool spuntato) {
  logica_.impostaTotali(spuntato);
  mostra();
}

void frmNuovoReports::cmdSalva_Click() {
  const EsitoAzione<qint64> salvato = logica_.salva(ui_->tTitolo->text());
  if (salvato) {
    QDialog::accept();
    return;
  }
  if (salvato.focus() == QLatin1String("tTitolo")) {
    ui_->tTitolo->setFocus();
    selezionaTesto(ui_->tTitolo);
  }
}

void frmNuovoReports::reject() {
  if (logica_.chiudi()) QDialog::reject();
}

}  // namespace brivanto
