#pragma once

#include <QString>

#include "contesto_programma.h"
#include "rifiuto.h"

// "Nuovo utente": a user added with its name and password, without rights
// until the users dialog gives them.
namespace brivanto {

class NuovoUtente {
 public:
  explicit NuovoUtente(const Contesto& contesto) : c_(contesto) {}

  // The name (not ADMIN), the confirmation, the passwords alike, the name
  // free among live users; then the row and its log line. The new user's
  // id; a refusal names the field to correct (none on a No or a failed
  // write).
  EsitoAzione<qint64> aggiungi(const QString& nome, const QString& password, const QString& ripetuta);

 private:
  Contesto c_;
};

}  // namespace brivanto
