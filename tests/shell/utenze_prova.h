#pragma once

#include <QDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "contesto_di_prova.h"
#include "diritti_prova.h"
#include "momenti_prova.h"

// A data folder with its export and logs folders on Monday 14/12/2026 at
// 9:30, and users added straight into the table.
namespace brivanto::test {

struct Utenze : DatiAperti {
  Utenze() : DatiAperti(lunedi) {
    c.sessione.cartellaExport = cartella.filePath("Exports");
    c.sessione.cartellaLogs = cartella.filePath("logs");
    QDir().mkpath(c.sessione.cartellaExport);
    QDir().mkpath(c.sessione.cartellaLogs);
  }
  qint64 aggiungi(const QString& nome, const QString& password, const QString& funzioni, const QString& cartella = {}) {
    QSqlQuery q(c.db.connessione());
    q.prepare("insert into utenti (utente, pwd, funzioni, centriAUTH, sediAUTH, opz_exportdir, deleted) "
              "values (?, ?, ?, '0, 3, 7', '0, 2 , 5 ', ?, 0)");
    for (const QVariant& v : {QVariant(nome), QVariant(md5(password)), QVariant(funzioni), QVariant(cartella)})
      q.addBindValue(v);
    EXPECT_TRUE(q.exec());
    return q.lastInsertId().toLongLong() > 0 ? q.lastInsertId().toLongLong()
                                              : righe("select max(id) from utenti").toLongLong();
  }
  QString log() { return righe("select sezione || '|' || tipoOperazione || '|' || descrizione || '|' || idUtente "
                               "from logOperazioni order by id"); }
  QString ultimoMessaggio() { return c.interazione.voci.isEmpty() ? QString() : c.interazione.voci.last().testo; }
};

}  // namespace brivanto::test
