#pragma once

#include <QDateTime>
#include <QString>

#include "ambiente_dati.h"
#include "archivio_zip_libzip.h"
#include "cliente_http_locale.h"
#include "cliente_http_qt.h"
#include "contesto.h"
#include "impostazioni.h"
#include "registri.h"
#include "sessione.h"
#include "traccia.h"

namespace brivanto::test {

// Everything one run of the program shares, on a data folder, as the PC of
// the given number and name, with the clock stopped at `adesso`.
struct ContestoDiProva {
  ContestoDiProva(const QString& cartella, qint32 seriale, const QString& nomePC, const QDateTime& adesso)
      : orologio(adesso), postazione(seriale, nomePC) {
    sessione.cartellaProgramma = cartella;
  }
  Contesto contesto() { return {sessione, db, impostazioni, interazione, azioni, orologio, traccia, postazione, http, zip}; }

  Sessione sessione;
  RegistroInterazione interazione;
  AzioniRegistrate azioni;
  OrologioFisso orologio;
  PostazioneFissa postazione;
  Traccia traccia{sessione, orologio, postazione.nomeComputer()};
  AmbienteDati db{interazione, azioni};
  Impostazioni impostazioni;
  ClienteHttpQt httpQt{5};
  ClienteHttpLocale http{httpQt};
  ArchivioZipLibzip zip;
};

}  // namespace brivanto::test
