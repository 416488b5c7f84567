#pragma once

#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>

#include "ambiente_dati.h"
#include "archivio_zip_libzip.h"
#include "cliente_http_locale.h"
#include "cliente_http_curl.h"
#include "contesto_programma.h"
#include "impostazioni.h"
#include "posta_locale.h"
#include "registri.h"
#include "schema.h"
#include "sessione.h"
#include "traccia.h"
#include "versione_programma.h"

namespace brivanto::test {

// Everything one run of the program shares, on a data folder, as the PC of
// the given number and name, with the clock stopped at `adesso`.
struct ContestoDiProva {
  ContestoDiProva(const QString& cartella, qint32 seriale, const QString& nomePC, const QDateTime& adesso)
      : orologio(adesso), postazione(seriale, nomePC) {
    sessione.cartellaProgramma = cartella;
  }
  Contesto contesto() {
    return {sessione, db, impostazioni, interazione, azioni, orologio, traccia, postazione, http, clientiHttp, zip, posta};
  }

  Sessione sessione;
  RegistroInterazione interazione;
  AzioniRegistrate azioni;
  OrologioFisso orologio;
  PostazioneFissa postazione;
  Traccia traccia{sessione, orologio, postazione.nomeComputer()};
  AmbienteDati db{interazione, azioni};
  Impostazioni impostazioni;
  ClienteHttpCurl httpVero{5};
  ClienteHttpLocale http{httpVero};
  FabbricaClienteLocale clientiHttp;
  ArchivioZipLibzip zip;
  PostaLocale posta;
};

// A data folder whose database is open with its tables, as the start-up
// leaves it once connected; the PC and the clock of ContestoDiProva.
struct DatiAperti {
  explicit DatiAperti(const QDateTime& adesso) : c(cartella.path(), 1, QStringLiteral("PC"), adesso) {
    EXPECT_TRUE(c.db.apri(cartella.configurazione()));
    EXPECT_TRUE(preparaSchema(c.db, versioneProgramma()));
  }
  QString righe(const QString& sql) { return elenco(c.db.connessione(), sql); }
  void esegui(const QString& sql, const QVariantList& valori = {}) {
    EXPECT_TRUE(c.db.strSQL3.esegui(sql, valori)) << sql.toStdString();
  }

  CartellaDiProva cartella{versioneProgramma()};
  ContestoDiProva c;
};

}  // namespace brivanto::test
