/*
 * Asks for the type and name of a new template and hands them to logica_, closing only when the
 * creation succeeds.
 */
#include "frm_nuovo_modello.h"

#include "campi_form.h"
#include "centra_form.h"
#include "ui_frm_nuovo_modello.h"
#include "vista_elenco.h"

namespace brivanto {

frmNuovoModello::frmNuovoModello(Contesto c, QWidget* genitore)
    : QDialog(genitore), ui_(std::make_unique<Ui::frmNuovoModello>()), logica_(c) {
  ui_->setupUi(this);
  preparaCampi(this, u'C');
  Elenco tipi;
  // The numbers are the type ids that crea receives, not positions in the list: the first entry
  // gives 2.
  tipi.voci = {{QStringLiteral("Co.Co.Co. [Amministrativi]"), 2}, {QStringLiteral("Compensi [Sportivi]"), 1}};
  mostraElenco(ui_->cTipiContratto, tipi);
  connect(ui_->cmdCrea, &QPushButton::clicked, this, &frmNuovoModello::crea);
  connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  centraForm(*this);
}

frmNuovoModello::~frmNuovoModello() = default;

void frmNuovoModello::crea() {
  const EsitoAzione<qint64> e = logica_.crea(idSelezionato(ui_->cTipiContratto), ui_->tDescrizione->text());
  if (e) {
    accept();
    return;
  }
  // On failure the dialog stays open and the focus goes to the field that the result names.
  if (e.focus() == QLatin1String("tipo")) ui_->cTipiContratto->setFocus();
  if (e.focus() == QLatin1String("descrizione")) ui_->tDescrizione->setFocus();
}

}  // namespace brivanto
