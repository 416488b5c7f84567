#pragma once

#include <QString>
#include <optional>

#include "esito.h"
#include "money.h"

// The fields of fixed width of the CU exports for payroll software, and the
// records they are laid out in.
namespace brivanto {

// One recipient's (or the agent's) values in their encodings, each checked
// against its width. A name, a place or an address longer than its field
// is cut, as the packages take it; a code or an amount that does not fit
// is never cut, since the file would then hold another code or another
// amount: the first such value is kept as the refusal, with the field's
// name.
class CampiFissiCU {
 public:
  // Padded text: trimmed, accented vowels as vowel + apostrophe, capitals,
  // cut to the width, blanks on the right.
  static QString testo(const QString& valore, int larghezza);
  // The same, refused when it is longer than the width.
  QString codice(const QString& valore, int larghezza, const QString& nome);
  // "000001234.56": the amount with a decimal point, zeros on the left.
  QString importo(Money valore, int larghezza, const QString& nome);
  // "00000123456": the amount in cents, zeros on the left.
  QString centesimi(Money valore, int larghezza, const QString& nome);
  // A date "dd/mm/yyyy" as "ddmmyyyy"; 8 blanks when there is none.
  static QString data(const QString& ggmmaaaa);
  // The Zucchetti amount: at least two integer digits, a decimal comma,
  // two decimals ("05,50"), then blanks up to 17.
  QString zucchetti(Money valore, const QString& nome);

  // The first refusal, naming whose value it was; success when none.
  EsitoSemplice esito(const QString& chi) const;

 private:
  // The amount's field, or blanks and the refusal when it is negative or
  // did not fit.
  QString ammesso(Money valore, const std::optional<QString>& campo, int larghezza, const QString& nome);
  QString fuoriMisura(Money valore, int larghezza, const QString& nome);
  QString rifiuta(const QString& motivo, int larghezza);
  QString rifiuto_;
};

// Blanks and zeros of a given width.
QString spazi(int larghezza);
QString zeri(int larghezza);

// A record assembled from left to right; each piece names the position
// where its table puts it. A piece out of place, or a record of another
// length, is a fault of ours and throws.
class RecordFisso {
 public:
  RecordFisso& a(int posizione, const QString& valore);
  QString chiudi(int lunghezza) const;

 private:
  QString testo_;
};

}  // namespace brivanto
