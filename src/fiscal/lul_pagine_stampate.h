#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "contesto_programma.h"

// The Libro Unico pages marked for printing, read with their lines and
// made ready as they print. What a page stores stays as it is: what the
// print mends (totals of pages drafted by earlier releases, competenze
// that miss their total by rounding) is mended on the copy it draws.
namespace brivanto {

struct VoceLUL {
  QString descrizione, tipo, base, qta, competenza, trattenuta;
};

struct PaginaLUL {
  QHash<QString, QString> campi;  // by column name in lower case
  QList<VoceLUL> voci;
  QString campo(const char* nome) const { return campi.value(QString::fromLatin1(nome).toLower()); }
  void imposta(const char* nome, const QString& valore) { campi.insert(QString::fromLatin1(nome).toLower(), valore); }
  qint64 id() const { return campo("id").toLongLong(); }
  int anno() const { return campo("anno").toInt(); }
  int mese() const { return campo("mese").toInt(); }
  QString stato() const { return campo("stato").trimmed().toUpper(); }
  // Validated or cancelled: the page carries the INAIL block.
  bool vidimata() const { return stato() == QLatin1String("V") || stato() == QLatin1String("A"); }
};

// The marked pages with their lines, by year and month, collaborator,
// period and id; none when a query failed.
std::optional<QList<PaginaLUL>> leggiPagineDaStampare(const Contesto& c);

// The pages as they are printed:
// - "totale trattenute" the sum of what the page withholds (IRPEF and
//   surcharges, the deduction lines), a documented refund told in a note
//   under the lines, so that totale competenze - totale trattenute +
//   rimborso = netto; a page drafted by an earlier release, which stored
//   the difference of gross and net there and gave "Trattenute varie" no
//   line, is shown so from its receipt; where the receipt keeps amounts
//   below the cent, what their roundings leave is a deduction line
//   "Arrotondamento", so the page adds up as printed;
// - quantities only where they agree with base and competenza;
// - a page whose competenze miss its total by rounding, of a receipt
//   stored before receipts added up by construction and with all its
//   lines, adjusted to it with its note.
// The other pages whose competenze miss are left out of the run and named
// to the user, with the steps that mend them. False when a receipt could
// not be read: nothing is printed then.
bool preparaPagineDaStampare(const Contesto& c, QList<PaginaLUL>& pagine);

}  // namespace brivanto
