#include "schede_anagrafiche_cu.h"

#include "frm_centri_sportivi.h"
#include "frm_scheda_collaboratore.h"
#include "sessione.h"

namespace brivanto {

void SchedeAnagraficheFinestra::apriCollaboratore(qint64 idDip) {
  c_.sessione.idDipCorrente = idDip;
  frmDip scheda(c_, unSoloCentro_, genitore_);
  scheda.exec();
  c_.sessione.idDipCorrente = -1;
}

void SchedeAnagraficheFinestra::apriCentri() { frmCentri(c_, genitore_).exec(); }

}  // namespace brivanto
