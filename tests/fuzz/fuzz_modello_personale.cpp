// Fuzz target of the loader of personal report models: the input is a model
// as its rows hold it, one line each: first "aggregation|values|totals|title"
// (DR|0|Il mio report), then one per field "A|caption|order" or
// "V|caption|order" (a number in place of the caption is the field's id).
// The model is stored on a database of the program's tables, read back, its
// two queries made and run.
#include <QSqlQuery>
#include <cstdint>

#include "database_fuzz.h"
#include "impostazioni.h"
#include "modello_personale.h"
#include "parametri_report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  using namespace brivanto;
  static fuzz::DatabaseFuzz& database = fuzz::databaseFuzz();
  const QStringList righe =
      QString::fromUtf8(reinterpret_cast<const char*>(dati), qsizetype(dimensione)).split(u'\n');
  AmbienteDati& db = database.nuovo();
  const QStringList testa = righe.first().split(u'|');
  QSqlQuery q(db.connessione());
  q.prepare(QStringLiteral("insert into modelliReport (id, titolo, aggregazione, valori, totali, centriBRV, deleted) "
                           "values (9000, ?, ?, ?, ?, 'ALL', 0)"));
  q.addBindValue(testa.value(3));
  q.addBindValue(testa.value(0));
  q.addBindValue(testa.value(1));
  q.addBindValue(testa.value(2).toInt());
  if (!q.exec()) __builtin_trap();
  for (const QString& riga : righe.mid(1)) {
    const QStringList campo = riga.split(u'|');
    bool numero = false;
    const qint64 id = campo.value(1).toLongLong(&numero);
    q.prepare(numero ? QStringLiteral("insert into selfReports (idReport, idCampo, tipo, ordine, deleted) "
                                      "values (9000, ?, ?, ?, 0)")
                     : QStringLiteral("insert into selfReports (idReport, idCampo, tipo, ordine, deleted) "
                                      "select 9000, id, ?, ?, 0 from campiReport where nome = ?"));
    if (numero) q.addBindValue(id);
    q.addBindValue(campo.value(0));
    q.addBindValue(campo.value(2).toInt());
    if (!numero) q.addBindValue(campo.value(1));
    q.exec();
  }
  const Esito<ModelloPersonale> modello = leggiModelloPersonale(db, 9000);
  if (!modello) return 0;
  ParametriReport p;
  p.idReport = 9000;
  p.anno = 2025;
  const Esito<QueryReport> principale = queryPrincipale(*modello, p, database.c.impostazioni);
  if (!principale) return 0;
  QSqlQuery lettura(db.connessione());
  lettura.prepare(principale->sql);
  for (const QVariant& v : principale->valori) lettura.addBindValue(v);
  lettura.exec();
  lettura.prepare(queryAnagrafica(*modello));
  lettura.addBindValue(1);
  lettura.exec();
  return 0;
}
