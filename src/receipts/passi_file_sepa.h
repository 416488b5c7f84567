#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "ambiente_dati.h"
#include "file_sepa_sospesi.h"
#include "pagamento_sepa.h"

// The steps a kept SEPA file goes through, shared by the run that makes it
// and by the completion of one left half made.
namespace brivanto {

// Longer than any run takes from the last time it wrote its kept file to
// its end, with the clocks of two PCs a little apart too: a file kept by
// another PC, untouched for this long, whose PC has not registered itself
// online for as long either, is written by no program (it was killed, or
// stopped with its PC, or is held), and any PC may finish it.
constexpr qint64 secondiGiroMassimi = 2 * 3600;

// The state of a file as its record keeps it.
struct StatoFileLetto {
  StatoFileSEPA stato;
  QString nomePC;      // the PC that made it
  QString conclusoDa;  // the PC that completed it or took it back, when not its own run
};

// Each step's statements, through one slot of its own: a refusal is told by
// the step, in words, never by the statement.
class PassiFileSEPA {
 public:
  explicit PassiFileSEPA(const Contesto& c);

  // Inside the caller's transaction: whether the kept row of `f` is still
  // this program's own; it is then written now, when a while has passed
  // since it last was, so that no other program takes it for as long as a
  // run takes; no other writes it until the transaction ends.
  Presa tieniAncora(const FileSEPA& f);
  // Inside the caller's transaction: the file's state goes from `da` to `a`
  // (`conclusoDa` the PC that completed or took it back, empty for its own
  // run); false when it was not `da` or the database refused.
  bool cambiaStato(const QString& idMessaggio, StatoFileSEPA da, StatoFileSEPA a, const QString& conclusoDa = {});
  // Inside the caller's transaction: the kept row goes.
  bool dimentica(const FileSEPA& f);
  // Inside the caller's transaction: the file, kept and never in place, is
  // taken back (its state; its receipts' marks from the record) and no
  // longer kept. `conclusoDa`: the PC that takes it back, when not its own
  // run. What it sent stays in the record, for a file taken back.
  bool ritira(const FileSEPA& f, const QString& conclusoDa);

  // The state of the file; none when it could not be read or it has none
  // (only its names were taken).
  std::optional<StatoFileLetto> stato(const QString& idMessaggio);
  // Whether a kept file still pays every receipt as it recorded it: each is
  // live, not stored again on the card (the receipt stored in its place
  // carries what the file sent) and says the amount it said then. None when
  // it could not be read.
  std::optional<bool> invariato(const QString& idMessaggio);

  // The last statement failed (not only changed no row).
  bool rifiutato() const { return q_.ultimoErrore().isValid(); }

 private:
  const Contesto& c_;
  QuerySlot q_;
};

// Why the database refused the last statement, or the last write
// transaction, in words and without the statement: a database another PC
// holds is said so.
QString motivoDatabase(const AmbienteDati& db);

// This program as a kept row names the program at work on it: its PC,
// process, the moment the process started and the start of the system.
QVariantList programmaSEPA(const Contesto& c);
// This start of the system; empty where the system does not tell.
QString avvioSistema();
// When the process started, in clock ticks since the start of the system;
// none where the system does not tell.
std::optional<qint64> inizioProcesso(qint64 pid);

// "2 bonifici per un totale di € 100,00", as the kept text says; empty when
// it does not.
QString bonificiETotale(const FileSEPA& f);
// What the file pays, as a sentence of its own ("Il file " + `verbo` +
// " 2 bonifici per un totale di € 100,00."), after a blank line.
QString contenutoFileSEPA(const FileSEPA& f, const QString& verbo);

}  // namespace brivanto
