#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "contesto_programma.h"

// The payment orders of the receipts screen: the listed receipts paid in
// cash, by cheque or by bank transfer, as a document to print (HTML or DOC,
// OPZ_EXTP) in the receipts' documents folder (Documenti/Compensi), opened
// once written. They only read.
namespace brivanto {

enum class ModoPagamento { contanti, assegni, bonifici };

// The receipts of the list, one id per row (0 for a row without a
// receipt): each receipt is taken once, ticked or not.
QList<qint64> ricevuteDellElenco(const QList<qint64>& idRicevuteRighe);

// Writes and opens the order of the centre's receipts paid so; the path
// written, or none when the document could not be written (the user was
// told why).
std::optional<QString> stampaOrdiniPagamento(const Contesto& c, ModoPagamento modo, qint64 idCentro,
                                             const QList<qint64>& idRicevuteRighe);

}  // namespace brivanto
