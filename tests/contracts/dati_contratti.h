#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include "contesto_di_prova.h"
#include "documento_contratto.h"

namespace brivanto::test {

// A data folder whose database holds one centre, one collaborator and two
// contracts with their qualification rows, and the contracts folder the
// documents go to:
// - centre 1 "Nuoto & Benessere <Blu>", an ASD in Milano with two
//   representatives, federations and promotion bodies;
// - collaborator 1, Anna Verdi of Torino;
// - contract 1, sports (type 1), gross, 01/09/2016 to 30/06/2017, rows
//   "Istruttore Senior" NUOTO 25,00 an hour + 12,50 %, "Istruttore"
//   FITNESS 0 + 10 %, "Istruttore" NUOTO again, and a row not to print;
// - contract 2, administrative (type 2), net, same period, rows
//   "Segreteria" 1.500,00 a month on cost centre 2, "Amministrazione"
//   800,00 a month.
struct DatiContratti {
  DatiContratti();

  Contesto c() { return dati.c.contesto(); }
  ContestoDocumento sportivo() const { return {1, 1, 1, 0, 1, 0}; }
  ContestoDocumento amministrativo() const { return {1, 1, 2, 0, 2, 0}; }
  // Template 1 (sports) for contract 1: a header with footer and second
  // signature, numbered premises with a sub-list, bulleted articles, merge
  // fields of every kind; the first qualification row at site "PISCINA".
  void modello();
  ContestoDocumento conModello() const { return {1, 1, 1, 0, 1, 1}; }
  // An item of template 1.
  void voce(const QString& tipo, int ordine, const QString& testo, int sottoElenco = 0, int attivo = 1);
  void esegui(const QString& sql, const QVariantList& valori = {});
  QString cartella() const { return dati.c.sessione.cartellaContratti; }
  // The files of the contracts folder, sorted.
  QStringList documenti() const;

  DatiAperti dati;
};

// The bytes of a file; empty when it cannot be read.
QByteArray contenuto(const QString& percorso);
// The expected document of that name (tests/contracts/attesi), with the
// program's version in place of "{VERSIONE}" and "{VERSIONE_NUMERI}".
QByteArray atteso(const QString& nome);
// Compares a written document with its expected file; on a difference the
// written one is kept beside the test program for review.
::testing::AssertionResult comeAtteso(const QString& percorso, const QString& nome);

}  // namespace brivanto::test
