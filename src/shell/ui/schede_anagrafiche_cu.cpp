/*
 * Opens the registry's forms as modal windows that live only until they are closed.
 */
#include "schede_anagrafiche_cu.h"

#include "frm_centri_sportivi.h"
#include "frm_scheda_collaboratore.h"
#include "sessione.h"

namespace brivanto {

void SchedeAnagraficheFinestra::apriCollaboratore(qint64 idDip) {
  c_.sessione.idDipCorrente = idDip;
  frmDip scheda(c_, unSoloCentro_, genitore_);
  scheda.exec();
  // The id goes back to -1, not to what it was before.
  c_.sessione.idDipCorrente = -1;
}

void SchedeAnagraficheFinestra::apriCentri(qint64 idCentro) {
  frmCentri centri(c_, genitore_);
  centri.mostraCentro(idCentro);
  centri.exec();
}

}  // namespace brivanto
