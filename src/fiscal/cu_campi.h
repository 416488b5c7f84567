#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

#include "esito.h"
#include "money.h"

namespace brivanto {

// One record of the telematic CU being composed, 1,897 characters. The
// positional part is written field by field, each at the position its
// table gives (a field out of place is a programming error and throws);
// records D and H go on from position 90 with fields of 24 characters:
// an 8-character code and a 16-character value.
//
// Every value is checked as it is written: a text that does not fit its
// width (names are cut instead) or holds a character the file cannot
// carry, a tax code of wrong form or check character, a number wider than
// its digits, a date that is no date, an amount too large. The first
// refusal is kept, with the name of the field, and the record is refused
// when it is closed; so is a record whose fields pass the 75 that fit.
class RecordCU {
 public:
  static constexpr int lunghezza = 1897;
  static constexpr int inizioCampi = 90;
  static constexpr int larghezzaCampo = 24;
  static constexpr int campiMassimi = 75;

  explicit RecordCU(char tipo);

  // Positional fields; `posizione` counts from 1 as in the record tables.
  // Text: trimmed, in capitals, padded with blanks on the right.
  void testo(int posizione, int larghezza, const QString& valore, const QString& nome);
  // Number: decimal digits padded with zeros on the left.
  void numero(int posizione, int larghezza, std::int64_t valore, const QString& nome);
  // A tax code in a text field of 16: a person's 16 characters or a
  // company's 11 digits, its check character right; blank only when
  // `facoltativo`.
  void codiceFiscale(int posizione, const QString& valore, const QString& nome, bool facoltativo = false);
  // Text cut to the width (names, places, addresses), never refused for
  // its length.
  void testoTagliato(int posizione, int larghezza, const QString& valore, const QString& nome);
  // Date: "dd/mm/yyyy" or "ddmmyyyy", written "ddmmyyyy".
  void data(int posizione, const QString& valore, const QString& nome);
  // A constant of the format, written as it stands ("00000001", blanks).
  void fisso(int posizione, QStringView valore);
  void spazi(int posizione, int larghezza);

  // Non-positional fields, in the order they are written.
  // Text: the whole text in capitals; nothing when it is blank; over 16
  // characters it goes on in further fields of the same code whose value
  // is "+" and the next 15 characters.
  void campoTesto(const char* codice, const QString& valore, const QString& nome);
  // A tax code as a text field, checked as above; nothing when it is blank.
  void campoCodiceFiscale(const char* codice, const QString& valore, const QString& nome);
  // Amount: only when it is above zero to the cent; two decimals after a
  // comma, aligned right.
  void campoImporto(const char* codice, Money importo, const QString& nome);
  // Date: 8 blanks and "ddmmyyyy"; 16 blanks for an empty date.
  void campoData(const char* codice, const QString& valore, const QString& nome);
  // A single digit or mark after 15 blanks.
  void campoCifra(const char* codice, int valore, const QString& nome);
  // A year of four digits after 12 blanks.
  void campoAnno(const char* codice, const QString& valore, const QString& nome);

  int campi() const { return campi_; }
  // The record filled with blanks to its length, or why it cannot be.
  Esito<QString> chiudi() const;

 private:
  void posiziona(int posizione);
  void aggiungiCampo(const char* codice, const QString& valore);
  // The text composed, trimmed and in capitals; none (and the refusal
  // kept) when it holds a character the file cannot carry.
  std::optional<QString> ammesso(const QString& valore, const QString& nome);
  // Whether the code is one the agency accepts; refused with the field
  // when it is not.
  bool codiceAccettato(const QString& valore, const QString& nome);
  void rifiuta(QString motivo);

  QString testo_;
  int campi_ = 0;
  QString rifiuto_;
};

}  // namespace brivanto
