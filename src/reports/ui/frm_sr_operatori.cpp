/*
 * Fetches the operators of a heading for a season, lets the user tick them and imports the ticked
 * ones after a confirmation. logica_ holds the rows and ticks, and every change to them is
 * followed by mostra or, for a single tick, by mostraSpunte. Choosing another heading or season
 * resets logica_ and enables the fetch button again.
 */
#include "frm_sr_operatori.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScopedValueRollback>

#include "colonne_elenco.h"
#include "comandi_sportrick.h"
#include "elenco_spunte.h"
#include "interazione.h"
#include "orologio.h"
#include "sessione.h"
#include "ui_frm_sr_operatori.h"

namespace brivanto {

frmSR_Operatori::frmSR_Operatori(const Contesto& contesto, QWidget* genitore)
    : QDialog(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmSR_Operatori>()),
      logica_(contesto),
      elenco_(new ElencoSpunte({QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("Codice fiscale"),
                                QStringLiteral("note")},
                               this)) {
  ui_->setupUi(this);
  ui_->listIstruttori->setModel(elenco_);
  ui_->listIstruttori->header()->setSectionResizeMode(3, QHeaderView::Stretch);
  colonneAlContenuto(*ui_->listIstruttori);
  // A single tick needs only the button's caption and state: the list itself already shows it.
  elenco_->quandoSpuntata([this](int riga, bool spuntata) {
    logica_.spunta(riga, spuntata);
    mostraSpunte();
  });
  carica();
  connect(ui_->cIntestazioni, &QComboBox::activated, this, &frmSR_Operatori::sceltaCambiata);
  connect(ui_->cStagioni, &QComboBox::activated, this, &frmSR_Operatori::sceltaCambiata);
  connect(ui_->cmdRecuperaIstruttori, &QPushButton::clicked, this, &frmSR_Operatori::cmdRecuperaIstruttori_Click);
  // Here the ticks change in logica_ first, so the whole list has to be filled again to show them.
  collegaSelezione(ui_->cmdSelTUTTI, ui_->cmdSelNESSUNO, [this](bool spuntati) {
    logica_.spuntaTutti(spuntati);
    mostra();
  });
  connect(ui_->cmdIMPORT, &QPushButton::clicked, this, &frmSR_Operatori::cmdIMPORT_Click);
  connect(ui_->cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

frmSR_Operatori::~frmSR_Operatori() = default;

void frmSR_Operatori::carica() {
  centri_ = centriSportRick(c_.db);
  mostraCentri(ui_->cIntestazioni, centri_);
  for (const StagioneSR& s : stagioniSportRick(c_.orologio.oggi())) ui_->cStagioni->addItem(s.testo, s.anno);
  // Starts on the second season of the list, so this depends on the order stagioniSportRick
  // returns and on its having at least two entries; with fewer, Qt would leave nothing selected.
  ui_->cStagioni->setCurrentIndex(1);
}

void frmSR_Operatori::sceltaCambiata() {
  logica_.azzera();
  mostra();
  ui_->cmdRecuperaIstruttori->setEnabled(true);
}

void frmSR_Operatori::mostra() {
  QList<QStringList> testi;
  QList<bool> spunte;
  // Row order must stay that of righe(), since a tick comes back as a row number. The four texts
  // match the headers given in the constructor.
  for (const RigaOperatore& r : logica_.righe()) {
    testi << QStringList{r.cognome, r.nome, r.codiceFiscale, r.note};
    spunte << r.spuntata;
  }
  elenco_->mostra(testi, spunte);
  colonneAlContenuto(*ui_->listIstruttori);
  ui_->lTotOper->setText(logica_.totale());
  // With no rows the style is emptied and the label returns to its default colour; otherwise it is
  // green or red as totaleVerde() says. Without the first case a colour from an earlier fetch
  // could stay on an empty list.
  ui_->lTotOper->setStyleSheet(logica_.righe().isEmpty() ? QString()
                               : logica_.totaleVerde()   ? QStringLiteral("color: #008000;")
                                                         : QStringLiteral("color: #c00000;"));
  mostraSpunte();
}

void frmSR_Operatori::mostraSpunte() {
  ui_->cmdIMPORT->setText(logica_.didascaliaImporta());
  // Import is reachable only with at least one ticked row; cmdIMPORT_Click relies on this and does
  // not check again.
  ui_->cmdIMPORT->setEnabled(logica_.spuntati() > 0);
}

void frmSR_Operatori::cmdRecuperaIstruttori_Click() {
  ui_->lTotOper->setText(QStringLiteral("Recupero elenco dei collaboratori..."));
  QCoreApplication::processEvents();
  // The season travels as the number stored with its entry, not as its text. centri_ must be the
  // same list that filled the combo, because the chosen centre is looked up in it.
  const EsitoAzione<> e = logica_.recupera(centroScelto(ui_->cIntestazioni, centri_),
                                           ui_->cStagioni->currentData().toInt(), barraDi(ui_->ProgressBar));
  mostra();
  dopoRecupero(*this, ui_->cmdRecuperaIstruttori, e);
}

void frmSR_Operatori::cmdIMPORT_Click() {
  if (!c_.interazione.domanda(
          QStringLiteral("Sei sicuro di voler inserire le informazioni degli operatori selezionati?"), titoloAttenzione,
          Icona::domanda))
    return;
  logica_.importa();
  // Shows the rows and ticks as the import left them in logica_.
  mostra();
}

}  // namespace brivanto
