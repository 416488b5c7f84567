#pragma once

// The demo data of December 2026 with a real mail server on 127.0.0.1 and
// its outgoing-mail profile: the month of March 2026 of the first centre
// as the documents' selection lists it.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "cartella_dati.h"
#include "cartelle_lavoro.h"
#include "contesto_di_prova.h"
#include "dati_demo.h"
#include "doc_via_email.h"
#include "server_smtp_prova.h"

namespace brivanto::test {

struct PostaDemo : ::testing::Test {
  PostaDemo() {
    EXPECT_TRUE(demo::generaDatiDemo(cartella.path(), demo::Dimensioni{40, 120}, QDate(2026, 12, 14)));
    EXPECT_TRUE(c.db.apri(cartella.filePath(nomeFileDatabase)));
    EXPECT_TRUE(checkDIR(c.sessione, c.orologio.adesso(), false));
    EXPECT_GT(server->porta(), 0);
    EXPECT_TRUE(c.db.strSQL3.esegui(
        QStringLiteral("insert into SMTPserver (descrizione, ServerSMTP, SMTPport, mittente) values (?, ?, ?, ?)"),
        {QStringLiteral("Prova"), QStringLiteral("127.0.0.1"), server->porta(), QStringLiteral("segreteria@club.it")}));
    idProfilo = valore(QStringLiteral("select max(id) from SMTPserver")).toLongLong();
  }
  QString valore(const QString& sql) { return elenco(c.db.connessione(), sql); }
  // The demo month of March 2026 of the first centre, every row ticked.
  DocViaEmail marzo() {
    DocViaEmail d(c.contesto());
    d.idCentro = 1;
    d.anno = 2026;
    d.mese = 3;
    EXPECT_TRUE(d.elenca());
    d.spuntaTutte(true);
    return d;
  }
  InvioPreparato prepara(DocViaEmail& d) {
    bool configura = false;
    const auto invio = d.preparaInvio(configura);
    EXPECT_TRUE(invio.has_value());
    return invio.value_or(InvioPreparato{});
  }
  QString ultimoMessaggio() const { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }

  QTemporaryDir cartella;
  ContestoDiProva c{cartella.path(), 1, "PC", QDateTime(QDate(2026, 12, 14), QTime(9, 30))};
  std::optional<ServerSmtpProva> server{std::in_place};
  qint64 idProfilo = 0;
};


}  // namespace brivanto::test
