#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "money.h"

// The SEPA files that paid a receipt, as the receipt and what the files
// recorded say: what the card tells before a paid receipt is changed or
// deleted.
namespace brivanto {

class AmbienteDati;

struct PagamentoSEPA {
  QString idMessaggio;  // the file whose mark the receipt carries: the last that paid it
  QDateTime creazione;  // the moment its id names; invalid when it names none
  // The files before it that sent part of what is paid (a difference
  // followed), oldest first.
  QStringList precedenti;
  // What the files sent for the receipt since it was last paid whole (the
  // receipt's own amount when no file recorded it, paid by an earlier
  // release).
  Money importo;
  // The file was left half made by a run that stopped (on the PC named):
  // its completion writes it only when nothing it pays changed since.
  bool completato = true;
  QString postazione;
};

// The payment of the receipt; none inside when no SEPA file paid it, none
// outside when it could not be read.
std::optional<std::optional<PagamentoSEPA>> pagamentoSEPA(AmbienteDati& db, qint64 idRicevuta);

}  // namespace brivanto
