#pragma once

#include "club_web.h"
#include "presenze_web.h"
#include "sms_email.h"

namespace brivanto::test {

// Rossi published with web user 50; Bianchi (51) and Verdi (52) enabled
// with no row published; Verdi also fits the centre's filter.
struct Credenziali : ClubWEB {
  Credenziali() {
    pubblicaRossi(50, 900, 901);
    esegui("update dipendenti set idPresenze = 51, okWeb = 1 where id = 2");
    esegui("update dipendenti set idPresenze = 52, okWeb = 1, email = 'luca@verdi.it', telCell = '0039 3471112233' "
           "where id = 3");
    c.impostazioni.opzCliente = "CLUB01";
    c.impostazioni.opzUrlSMS = servizio.base();
  }
  PresenzeWEB web{c.http, c.interazione, {servizio.base(), servizio.base(), "kiave", "CLUB01"}};
  CredenzialiSmsEmail logica{c.contesto(), web};
  QStringList nomi() const {
    QStringList n;
    for (const auto& r : logica.righe()) n << r.collaboratore;
    return n;
  }
};

}  // namespace brivanto::test
