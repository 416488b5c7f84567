#include "registri.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "schema_tabelle.h"

namespace brivanto::test {

void RegistroInterazione::messaggio(const QString& testo, const QString& titolo, Icona icona) {
  voci.append({testo, titolo, icona, false});
}

bool RegistroInterazione::domanda(const QString& testo, const QString& titolo, Icona icona) {
  voci.append({testo, titolo, icona, true});
  return risposte.isEmpty() ? false : risposte.takeFirst();
}

DatabaseDiProva::DatabaseDiProva() : db(std::make_unique<AmbienteDati>(interazione, azioni)) {
  if (!db->apri(percorso())) ADD_FAILURE() << db->erroreApertura().toStdString();
}

QString DatabaseDiProva::percorso() const { return cartella.filePath(QStringLiteral("dbApp.db")); }

void DatabaseDiProva::esegui(const QString& sql, const QVariantList& valori) {
  QSqlQuery q(db->connessione());
  q.prepare(sql);
  for (const QVariant& v : valori) q.addBindValue(v);
  if (!q.exec()) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QVariant DatabaseDiProva::valore(const QString& sql, const QVariantList& valori) {
  QSqlQuery q(db->connessione());
  q.prepare(sql);
  for (const QVariant& v : valori) q.addBindValue(v);
  if (!q.exec() || !q.next()) {
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return {};
  }
  return q.value(0);
}

bool creaDipendentiMinima(const QString& percorso) {
  for (const Tabella& t : tabelleAnagrafiche())
    if (t.nome == QStringLiteral("dipendenti")) return true;
  if (!QDir().mkpath(QFileInfo(percorso).absolutePath())) return false;
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dipendentiMinima"));
    db.setDatabaseName(percorso);
    ok = db.open() && QSqlQuery(db).exec(tabellaDipendentiMinima);
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("dipendentiMinima"));
  return ok;
}

}  // namespace brivanto::test
