#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "contesto_programma.h"
#include "money.h"
#include "pagamento_sepa.h"

// A receipt as the SEPA run reads it, and what it says of one in its
// messages.
namespace brivanto {

struct ContoSEPA {
  qint64 id = 0;
  QString sigla, mittente, codCUC, iban, abi, causale;
  bool predefinito = false;
};

// Why a receipt stays on the page and out of the file.
enum class Fuori { no, iban, nome, zero };

struct RicevutaSEPA {
  qint64 id = 0;
  qint64 idCentro = 0;
  QString iban, nominativo, intestatario, periodoRif, meseRif, annoRif, comune;
  Money importo;  // what the file transfers for it
  Fuori fuori = Fuori::no;
  Money totale;   // what the receipt says: its net and travel refund
  int numRic = 0;
  // Whether the files' record has rows of it, and what the files sent for
  // it, as the record says when it was read.
  bool registrata = false;
  PagamentoSEPA pagamento;
  bool differenza = false;  // the file transfers the difference owed on it
  // The kept files, never about to reach their name, whose payment of it
  // the user chose to make with this file instead: they are taken back
  // with its marks, while that is still so.
  QStringList fileRipagati;
  bool trasferita() const { return fuori == Fuori::no; }
};

// How many receipts an account's file leaves out, and why, of those some
// file paid or is to pay.
struct EscluseSEPA {
  qsizetype giaPagate = 0;    // paid already; the user chose not to pay them again
  qsizetype nonCompletate = 0;  // left to a kept file not yet completed
  qsizetype pagateInPiu = 0;  // saying less than was sent for them
};

// Receipts some file paid already, or is to pay once completed, as the
// record says: one changed since its files reached or may reach the bank
// is paid the difference, or told as paid too much and left out; of the
// others the user is asked, in one question for those paid by files that
// reached or may reach the bank (Yes pays them whole again) and one for
// each kept file never about to reach its name (Yes pays with the new file
// what that file would, less what others sent, and takes it back); Enter
// answers No, leaving them out.
EscluseSEPA giaPagateSEPA(const Contesto& c, const ContoSEPA& k, QList<RicevutaSEPA>& elenco);

// "Novembre 2026", and the receipt's own period text when it has one.
QString periodoRicevuta(const RicevutaSEPA& r);
// The receipt as a line of a message: "- ROSSI Marco, Novembre 2026".
QString rigaMessaggio(const RicevutaSEPA& r);
// A list in a message: its first lines and how many more, so the box
// stays within the screen however many there are.
QString elencoBreve(const QStringList& righe);

}  // namespace brivanto
