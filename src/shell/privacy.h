#pragma once

#include <QString>

#include "contesto.h"

namespace brivanto {

// The two privacy declarations asked at start until both have been accepted
// once for the database.
// Needed while either moment of acceptance is blank or not a date.
bool privacyRichiesta(const Impostazioni& impostazioni);

// How the acceptance of the privacy notice ended.
enum class EsitoAccettazione {
  accettata,
  dichiarazioneMancante,  // a box is unchecked: the user was told, nothing stored
  nonSalvata,             // the write failed: the user was told, nothing stored
};

class AccettazionePrivacy {
 public:
  explicit AccettazionePrivacy(Contesto contesto) : c_(contesto) {}

  // Both declarations ticked: who accepted and when, stored together.
  EsitoAccettazione accetta(bool dichiarazione1, bool dichiarazione2);

 private:
  Contesto c_;
};

// The texts of the two declarations.
QString testoDichiarazione1();
QString testoDichiarazione2();

}  // namespace brivanto
