#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "money.h"

// The SEPA file that paid a receipt, as the receipt records it: what the
// card tells before a paid receipt is changed or deleted.
namespace brivanto {

class AmbienteDati;

struct PagamentoSEPA {
  QString idMessaggio;
  QDateTime creazione;  // the moment its id names; invalid when it names none
  // What the file transferred for the receipt: the net and travel refund
  // of the row it marked (the receipt, or the one it replaced on the card
  // since); none when that row is no longer in the table.
  std::optional<Money> importo;
};

// The payment of the receipt; none inside when no SEPA file paid it, none
// outside when it could not be read.
std::optional<std::optional<PagamentoSEPA>> pagamentoSEPA(AmbienteDati& db, qint64 idRicevuta);

}  // namespace brivanto
