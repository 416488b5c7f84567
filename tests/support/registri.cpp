#include "registri.h"

#include <QSqlError>

#include <QSqlQuery>
#include <gtest/gtest.h>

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

}  // namespace brivanto::test
