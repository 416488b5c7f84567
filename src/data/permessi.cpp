#include "permessi.h"

#include "impostazioni.h"
#include "sessione.h"

namespace brivanto {

bool abilitato(int diritto, const Impostazioni& impostazioni, const Sessione& sessione) {
  if (!impostazioni.loginRichiesto) return true;
  return diritto >= 1 && diritto <= sessione.funzioniUtente.size() && sessione.funzioniUtente[diritto - 1] == u'1';
}

bool abilitatoGestione(const Impostazioni& impostazioni, const Sessione& sessione) {
  for (int diritto : {4, 6, 7, 12})
    if (abilitato(diritto, impostazioni, sessione)) return true;
  return false;
}

}  // namespace brivanto
