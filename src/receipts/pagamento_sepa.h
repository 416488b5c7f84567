#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "money.h"

// What the SEPA files paid: one record, read the same way by the run, the
// card, the completion of a file left half made and the upgrade. Each file
// whose receipts were marked has its state (fileSEPA); what it sends for
// each receipt is a row of its own (bonificiFileSEPA), moved by the card to
// the receipt stored in place of the one it paid. A receipt without rows
// was paid by no file. The receipts' mark (idBonificoSEPA) is written from
// the record and read by no decision.
namespace brivanto {

class AmbienteDati;
class QuerySlot;

// What became of a SEPA file.
enum class StatoFileSEPA {
  tenuto = 1,      // kept, its XML file never about to reach its name: it can still be taken back
  inRinomina = 2,  // its XML file about to reach its name, or there: it may reach the bank
  inPosto = 3,     // in place, put there by its run or found there
  completato = 4,  // completed by another program: written from its kept text, or sent as the user said
  ritirato = 5,    // taken back: it pays nothing
};

// What one file sends for a receipt.
struct InvioSEPA {
  QString idMessaggio;
  StatoFileSEPA stato = StatoFileSEPA::inPosto;
  Money importo;    // to the cent
  Money lasciato;   // what the receipt said beyond all files sent, left to the secretary
  bool differenza = false;
  QString nomePC;   // the PC that made the file
  qint64 riga = 0;  // its row of the record
};

// What the files sent for a receipt since it was last paid whole (a whole
// payment, asked for again, takes the place of those before it), oldest
// first; those of files taken back are left out.
struct PagamentoSEPA {
  QList<InvioSEPA> invii;

  bool pagata() const { return !invii.isEmpty(); }
  // Sent by the files that reached or may reach the bank: all but the
  // files kept and never about to reach their name.
  Money inviato() const;
  // Sent by the kept files never about to reach their name.
  Money tenuto() const;
  // Left to the secretary: what no file sent.
  Money lasciato() const;
  // The kept files never about to reach their name, each once.
  QStringList fileTenuti() const;
  // What the files would still have to send for a receipt that says
  // `totale`: beyond what reached or may reach the bank and what is left
  // to the secretary (the kept files' part counted too unless
  // `senzaTenuti`); negative when more was sent than it says.
  Money dovuto(Money totale, bool senzaTenuti = false) const;
  // What was read, so that a write can tell whether it changed since.
  QString firma() const;
};

// The payments of the receipts `idRicevute`, by receipt id: a receipt no
// file paid is not there. None when they could not be read.
std::optional<QHash<qint64, PagamentoSEPA>> pagamentiSEPA(AmbienteDati& db, const QList<qint64>& idRicevute);
// The payment of one receipt (pagata() false: paid by no file); none when
// it could not be read.
std::optional<PagamentoSEPA> pagamentoSEPA(AmbienteDati& db, qint64 idRicevuta);

// Inside the caller's transaction: the receipts whose ids `ricevute`
// selects (with its values) carry the id of the last file, not taken back,
// that sent them something, or none. False when the database refused it.
bool marchiDalRegistro(QuerySlot& q, const QString& ricevute, const QVariantList& valori);
// The same for the receipts the file `idMessaggio` sent something for.
bool marchiDelFile(QuerySlot& q, const QString& idMessaggio);

}  // namespace brivanto
