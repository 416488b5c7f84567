/*
 * Writes the two report catalogues of a new database, one row at a time: the models from the
 * titles listed here, the fields from catalogoCampiReport. Each function stops at the first
 * refused row and returns the database's message with the table's name, leaving the earlier rows
 * to the caller's transaction.
 */
#include "seme_report.h"

#include <QSqlError>
#include <QSqlQuery>

#include "campi_report.h"

namespace brivanto {

namespace {

// A title's position is its report number, so a new title goes at the end: one put in the middle
// would renumber those after it.
const char* const titoliReport[] = {
    "Report sintetico",
    "Report analitico per collaboratore",
    "Report comparativo",
    "Report ritenute fiscali",
    "Previsione di budget",
    "Anagrafica dei collaboratori",
    "Bilancio del centro sportivo",
    "Report dei centri di costo",
    "Report sintetico mensile del centro",
    "Stampa delle ricevute",
    "Stampa dei contratti del mese",
    "Bonifici SEPA",
    "Costi delle buste paga",
    "Costi e presenze",
    "Lettere di fine contratto del mese",
    "Export G2 Zucchetti",
    "Export Athena ricevute",
    "Export SportRick",
    "Report mensile per centro di costo",
    "Report mensile per disciplina",
    "Export Athena qualifiche",
    "[ALYANTE] EXPORT COMPENSI",
};

}  // namespace

EsitoSemplice caricaModelliReport(QSqlDatabase db) {
  QSqlQuery q(db);
  int numero = 0;
  for (const char* titolo : titoliReport) {
    q.prepare(QStringLiteral("INSERT INTO modelliReport (titolo, idReport, idUtente, centriBRV, deleted) "
                             "VALUES (?, ?, 0, 'ALL', 0)"));
    q.addBindValue(QString::fromUtf8(titolo));
    // Incremented before it is bound, so numbering starts at 1: "Report sintetico" gets 1 and the
    // last title 22.
    q.addBindValue(++numero);
    if (!q.exec()) return EsitoSemplice::fallito(q.lastError().text() + QStringLiteral("\r\nmodelliReport"));
  }
  return riuscito();
}

EsitoSemplice caricaCampiReport(QSqlDatabase db) {
  QSqlQuery q(db);
  for (const CampoReport& c : catalogoCampiReport()) {
    q.prepare(QStringLiteral("INSERT INTO campiReport (nome, tabella, campo, somma, joinT, joinC, extraJoin, "
                             "ExtraTabella, deleted) VALUES (?, ?, ?, ?, ?, ?, '', '', 0)"));
    // The binds follow the order of the column list: these three texts, then somma as 0 or 1, then
    // the two join texts.
    for (const char* valore : {c.nome, c.tabella, c.campo}) q.addBindValue(QString::fromUtf8(valore));
    q.addBindValue(c.somma ? 1 : 0);
    q.addBindValue(QString::fromLatin1(c.joinT));
    q.addBindValue(QString::fromLatin1(c.joinC));
    if (!q.exec()) return EsitoSemplice::fallito(q.lastError().text() + QStringLiteral("\r\ncampiReport"));
  }
  return riuscito();
}

}  // namespace brivanto
