/*
 * Collects the centre, filters and month, has logica_ download the attendance for them, and shows
 * the growing result as a tree. The run is a single call to recupera on the window's own thread:
 * it reports through avanza, which redraws and then lets pending events in, and that is how a
 * click on the stop button gets through before recupera returns. The buttons and the filter frame
 * are switched before the call and restored after it, whatever its result.
 */
#include "frm_scaricamento_web.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include "date.h"
#include "elenchi_web.h"
#include "modello_albero_web.h"
#include "orologio.h"
#include "sessione.h"
#include "ui_frm_scaricamento_web.h"
#include "vista_elenco.h"

namespace brivanto {

frmScaricamentoWEB::frmScaricamentoWEB(const Contesto& contesto, QWidget* genitore)
    : QWidget(genitore),
      c_(contesto),
      ui_(std::make_unique<Ui::frmScaricamentoWEB>()),
      logica_(contesto),
      albero_(new ModelloAlberoWEB(false, this)) {
  ui_->setupUi(this);
  ui_->listPresenzeWEB->setModel(albero_);
  connect(ui_->cmdRecuperaPresenze, &QPushButton::clicked, this, &frmScaricamentoWEB::cmdRecuperaPresenze_Click);
  // Leaves a request with logica_ and returns at once; the run itself ends when recupera returns
  // to cmdRecuperaPresenze_Click.
  connect(ui_->cmdSTOPrecupero, &QPushButton::clicked, this, [this] { logica_.richiediStop(); });
  connect(ui_->cResponsabili2, &QComboBox::currentIndexChanged, this, [this] {
    if (!caricando_) cResponsabili2_Click();
  });
  carica();
}

frmScaricamentoWEB::~frmScaricamentoWEB() = default;

// The month and year of today, the user's centres (the first chosen), and
// amounts offered where they are recorded online.
void frmScaricamentoWEB::carica() {
  const QScopedValueRollback<bool> caricando(caricando_, true);
  const QDate oggi = c_.orologio.oggi();
  // The months go in from 1 to 12 with nothing before them, so the index is the month less one:
  // March sits at 2, and the run adds the 1 back.
  for (int m = 1; m <= 12; ++m) ui_->cMesi->addItem(nomeMese(m));
  ui_->cMesi->setCurrentIndex(oggi.month() - 1);
  // Nine years ending with the current one, so the last entry is this year: for 2024, from 2016 to
  // 2024.
  for (int a = oggi.year() - 8; a <= oggi.year(); ++a) ui_->cAnni->addItem(QString::number(a));
  ui_->cAnni->setCurrentIndex(ui_->cAnni->count() - 1);
  mostraElenco(ui_->cCentri3, elencoCentriWEB(c_, QString()));
  if (ui_->cCentri3->count() > 0) ui_->cCentri3->setCurrentIndex(0);
  mostraElenco(ui_->cSedi, elencoSediWEB(c_, opzioneTutti));
  mostraElenco(ui_->cResponsabili2, elencoResponsabiliWEB(c_.db, true));
  // Filled here directly, because the manager combo's handler, which otherwise fills it, is muted
  // during loading.
  mostraElenco(ui_->cCollaboratoriD, logica_.elencoCollaboratori(-1));
  mostraElenco(ui_->cTipoDownload, logica_.elencoTipi());
  ui_->cTipoDownload->setEnabled(logica_.tipoSceglibile());
  ui_->lTipoDownload->setEnabled(logica_.tipoSceglibile());
}

void frmScaricamentoWEB::responsabiliCambiati() {
  const QScopedValueRollback<bool> caricando(caricando_, true);
  mostraElenco(ui_->cResponsabili2, elencoResponsabiliWEB(c_.db, true));
}

void frmScaricamentoWEB::cResponsabili2_Click() {
  const QScopedValueRollback<bool> caricando(caricando_, true);
  mostraElenco(ui_->cCollaboratoriD, logica_.elencoCollaboratori(idSelezionato(ui_->cResponsabili2)));
}

void frmScaricamentoWEB::avanza(int fatti, int totale) {
  // A range of 0 to 0 would turn the bar into a moving busy indicator, so a total of 0 is shown as
  // a range of 0 to 1.
  ui_->ProgressBar1->setRange(0, qMax(totale, 1));
  ui_->ProgressBar1->setValue(fatti);
  albero_->mostra(logica_.albero(), ui_->listPresenzeWEB);
  // Repaints the bar and the tree and delivers clicks while recupera is still on the stack. Code
  // reached from here must therefore cope with a run in progress.
  QCoreApplication::processEvents();
}

void frmScaricamentoWEB::cmdRecuperaPresenze_Click() {
  // Comes before any change to the buttons, so a refused click leaves them as they are.
  if (logica_.occupata()) return;
  const FiltriScaricamento filtri{idSelezionato(ui_->cCentri3),
                                  idSelezionato(ui_->cSedi),
                                  idSelezionato(ui_->cResponsabili2),
                                  idSelezionato(ui_->cCollaboratoriD),
                                  ui_->cAnni->currentText().toInt(),
                                  ui_->cMesi->currentIndex() + 1,
                                  idSelezionato(ui_->cTipoDownload) == 1};
  ui_->cmdSTOPrecupero->show();
  ui_->cmdRecuperaPresenze->hide();
  ui_->frameFiltri->setEnabled(false);
  const bool eseguito = logica_.recupera(filtri, ui_->cCentri3->currentText(),
                                         [this](int fatti, int totale) { avanza(fatti, totale); });
  // Restored before the result is tested, so the tab is usable again also when recupera returns
  // false.
  ui_->frameFiltri->setEnabled(true);
  ui_->cmdSTOPrecupero->hide();
  ui_->cmdRecuperaPresenze->show();
  if (!eseguito) return;
  // The first row exists only if the tree has any; an executed run with an empty tree still emits
  // the signal.
  if (albero_->rowCount() > 0) ui_->listPresenzeWEB->scrollTo(albero_->index(0, 0));
  emit recuperoFinito();
}

}  // namespace brivanto
