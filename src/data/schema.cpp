#include "schema.h"

#include <QSqlQuery>
#include <QStringList>

#include "ambiente_dati.h"
#include "schema_tabelle.h"
#include "seme_anagrafiche.h"

namespace brivanto {

namespace {

QList<Tabella> tabelle() { return tabelleImpostazioni() + tabellePostazioni() + tabelleAnagrafiche() + tabelleRitenute(); }

bool esegui(QSqlQuery& q, const QString& sql, const QVariantList& valori, QString& errore) {
  q.prepare(sql);
  for (const QVariant& v : valori) q.addBindValue(v);
  if (q.exec()) return true;
  errore = q.lastError().text() + QStringLiteral("\r\n") + sql;
  return false;
}

}  // namespace

bool preparaSchema(AmbienteDati& ambiente, const QString& versione, QString& errore) {
  Transazione t(ambiente);
  if (!t.attiva()) {
    errore = QStringLiteral("il database è occupato da un'altra postazione");
    return false;
  }
  QSqlQuery q(ambiente.connessione());
  const QStringList esistenti = ambiente.connessione().tables();
  const bool nuovo = !esistenti.contains(QStringLiteral("ver"), Qt::CaseInsensitive);
  for (const Tabella& t : tabelle()) {
    if (esistenti.contains(t.nome, Qt::CaseInsensitive)) continue;
    if (!esegui(q, QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nome, t.colonne), {}, errore)) return false;
  }
  if (nuovo && !esegui(q, QStringLiteral("INSERT INTO ver (num) VALUES (?)"), {versione}, errore)) return false;
  if (nuovo && !caricaSemeAnagrafiche(ambiente.connessione(), errore)) return false;
  if (!t.conferma()) {
    errore = QStringLiteral("la struttura del database non è stata salvata");
    return false;
  }
  return true;
}

}  // namespace brivanto
