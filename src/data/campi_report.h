#pragma once

#include <QList>
#include <QString>
#include <optional>

// The field catalogue of the personal reports as the program ships it: the
// rows written into `campiReport` of a new database, and the copy the
// report engine composes its SQL from. A row of the table is run only when
// it matches one of these; its caption stays the table's.
namespace brivanto {

// How a value is written in a report cell.
enum class FormatoCampo {
  testo,
  importo,  // an amount in ten-thousandths: "1.234,56"
  data,     // an ISO date: "dd/mm/yyyy"
  numero,   // a count or quantity: decimal comma, no grouping
};

struct CampoReport {
  const char* nome;
  const char* tabella;  // dipendenti, CentriSportivi, ricevute, contratti, qualRic, qualContr
  const char* campo;
  FormatoCampo formato;
  bool somma = false;
  // A lookup: the value shown is `joinC` of the `joinT` row whose id is
  // tabella.campo.
  const char* joinT = "";
  const char* joinC = "";
};

const QList<CampoReport>& catalogoCampiReport();

// The catalogue entry a row of `campiReport` stands for: same table,
// column and lookup (without case), and no further join or table, which the
// program never ships.
std::optional<CampoReport> campoDelCatalogo(const QString& tabella, const QString& campo, const QString& joinT,
                                            const QString& joinC, const QString& extraJoin,
                                            const QString& extraTabella);

}  // namespace brivanto
