#pragma once

#include <QDate>
#include <QString>

#include "esito.h"
#include "money.h"

// The field kinds of the F24 telematic file, and the checks that keep every
// value within its field. A value reaches a writer only after its check, so a
// writer given a value that does not fit throws: that is a fault of ours, not
// of the data.
namespace brivanto::f24 {

// AN: trimmed, in capitals, left-aligned and padded with blanks.
QString campoAN(const QString& testo, int larghezza);
// AN for a name, a place or an address: trimmed, in capitals, cut to the
// field and padded with blanks.
QString campoANTagliato(const QString& testo, int larghezza);
// NU: a whole number right-aligned and padded with zeros.
QString campoNU(qint64 numero, int larghezza);
// NT: a text of digits (blank reads as 0), then as NU.
QString campoNT(const QString& testo, int larghezza);
// IM: the amount in cents on 15 digits ("000000000001234" for 12,34); a
// negative amount counts as 0.
QString campoIM(Money importo);
// IT: the amount as "1.234,50", left-aligned on 15; a negative amount counts
// as 0.
QString campoIT(Money importo);
// D8: "ddmmyyyy"; zeros for a date not given.
QString campoD8(const QDate& data);
// D10: "dd-mm-yyyy".
QString campoD10(const QDate& data);
// SG: "P" when the debits are at least the credits and not both 0, "N" when
// the credits are larger, a blank when both are 0.
QString campoSG(Money debiti, Money crediti);

// The text an AN field holds, before padding: composed (a letter and its
// combining accent are the one accented letter), trimmed, in capitals.
QString testoAN(const QString& testo);

constexpr int larghezzaImporto = 15;

// Checks values against their fields; the first that does not fit gives the
// reason, which names the field followed by the context ("del contribuente",
// "(sezione Erario)").
class ControlloCampi {
 public:
  explicit ControlloCampi(QString contesto = {}) : contesto_(std::move(contesto)) {}

  ControlloCampi& testo(const QString& campo, const QString& valore, int larghezza);
  // A name, a place or an address, cut to its field when it is written:
  // only its characters are checked.
  ControlloCampi& testoTagliato(const QString& campo, const QString& valore);
  // A tax code the agency takes: a person's 16 characters or a company's
  // 11 digits, its check character right (it also names the PDF files).
  // Blank only where the field is `facoltativo`.
  ControlloCampi& codiceFiscale(const QString& campo, const QString& valore, bool facoltativo = false);
  ControlloCampi& numero(const QString& campo, qint64 valore, int cifre);
  // A text of digits for an NT field; blank is allowed.
  ControlloCampi& cifre(const QString& campo, const QString& valore, int larghezza);
  // Not negative, and within the 15 digits of an amount in cents.
  ControlloCampi& importo(const QString& campo, Money valore);
  // A value that must be there.
  ControlloCampi& presente(const QString& campo, bool presente);
  // A net amount as it is written in print form ("1.234,50") on 15.
  ControlloCampi& importoTesto(const QString& campo, Money valore);

  EsitoSemplice esito() const;

 private:
  void rifiuta(const QString& campo, const QString& perche);
  QString contesto_;
  QString motivo_;
};

}  // namespace brivanto::f24
