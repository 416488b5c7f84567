#pragma once

#include <QString>

#include "contesto.h"

namespace brivanto {

class FinestraPrincipale;

// The maintenance words: typed while the "Presenze", "Libro Unico" or
// "SportRick" button has the focus, each resets that integration's data.
// The words are settings; a reset needs the administration right (users
// and rights) and runs only after a backup of the database succeeded.
class ParoleManutenzione {
 public:
  ParoleManutenzione(Contesto contesto, FinestraPrincipale& finestra);

  // A key typed on the button `controllo`: Esc empties the typed text, any
  // other key adds its characters; when the whole text is the button's
  // word, its reset runs and the text is emptied. True when the contract
  // list must be filled again.
  bool tasto(const QString& controllo, const QString& testo, bool esc);

  const QString& tastiDigitati() const { return tastiDigitati_; }

 private:
  bool autorizzato();
  bool backupRiuscito();
  void presenze();
  void libroUnico();
  bool sportRick();

  Contesto c_;
  FinestraPrincipale& finestra_;
  QString tastiDigitati_;
};

// The right the maintenance resets need: users and rights.
inline constexpr int dirittoAmministrazione = 10;

}  // namespace brivanto
