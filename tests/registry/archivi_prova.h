#pragma once

#include <QFile>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "dialetto.h"
#include "presenze_web.h"
#include "schema.h"
#include "servizio_presenze_finto.h"

namespace brivanto::test {

// A data folder with the program's tables, its fixed rows and a web
// attendance service of our own.
struct Archivi : ::testing::Test {
  Archivi() {
    EXPECT_TRUE(c.db.apri(cartella.configurazione()));
    const EsitoSemplice schema = preparaSchema(c.db, "3.00.000");
    EXPECT_TRUE(schema) << schema.motivo().toStdString();
    c.sessione.idUtenteCorrente = 1;
    c.sessione.cartellaProgramma = cartella.path();
  }
  // Fixture rows bring their own ids: the engine's next id follows them.
  void esegui(const QString& sql, const QVariantList& valori = {}) {
    EXPECT_TRUE(c.db.strSQL3.esegui(sql, valori)) << sql.toStdString();
    const QString tabella = AmbienteDati::tabellaInserita(sql);
    const QString allinea = dialetto::allineaContatore(c.db.motore(), tabella);
    if (!tabella.isEmpty() && !allinea.isEmpty()) c.db.strSQL.esegui(allinea);
  }
  QString elenco(const QString& sql) { return test::elenco(c.db.connessione(), sql); }
  QStringList messaggi() {
    QStringList m;
    for (const auto& v : c.interazione.voci) m << v.testo;
    c.interazione.voci.clear();
    return m;
  }
  test::CartellaDiProva cartella{"3.00.000"};
  test::ContestoDiProva c{cartella.path(), 1, "PC", QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
  Contesto contesto = c.contesto();
  test::ServizioPresenzeFinto servizio;
  PresenzeWEB web{c.http, c.interazione, {servizio.base(), servizio.base(), "chiave", "LIC"}};
};

}  // namespace brivanto::test
