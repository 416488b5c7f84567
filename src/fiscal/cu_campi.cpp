/*
 * Composes a record by appending to one string, so the length written so far is also what tells
 * the next free position. Positional methods compare that length with the place they are given
 * before they append; coded fields follow and are counted. Texts pass a character check that works
 * on the form to be written, composed and in capitals. A value that cannot be written leaves
 * filler or no field and keeps a refusal, and work goes on; the caller learns of it in chiudi,
 * which must come last. A field at the wrong place throws at once.
 */
#include "cu_campi.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "cp1252.h"
#include "date.h"
#include "funzioni_testo.h"
#include "verifica_codice_fiscale.h"

namespace brivanto {

namespace {

constexpr int larghezzaValore = 16;

// The second range takes in DEL and the controls from U+0080 to U+009F, so these are refused
// whatever the code page test says of them.
bool controllo(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// A character the file carries: in Windows-1252 and no control.
bool scrivibile(QChar c) { return !controllo(c) && inCp1252(c); }

// A character one sees is quoted whole up to this many UTF-16 units; a
// longer one (a letter under a pile of combining marks) by the code point
// refused alone, so a refusal stays short.
constexpr qsizetype unitaCitate = 16;

// The character one sees (a grapheme: a surrogate pair, a letter with its
// combining marks, an emoji sequence) that holds the unit at `indice`,
// and its place, counted from 1.
std::pair<QString, int> grafema(const QString& testo, qsizetype indice) {
  // Each boundary is the end of one grapheme, and the first end beyond `indice` closes the one
  // that holds it. In "a😀b" with `indice` 1 the ends are 1 and 3: 1 is not beyond it, 3 is, so
  // units 1 and 2 come back with place 2.
  QTextBoundaryFinder confini(QTextBoundaryFinder::Grapheme, testo);
  int posizione = 1;
  for (qsizetype inizio = 0, fine; (fine = confini.toNextBoundary()) != -1; inizio = fine, ++posizione)
    if (fine > indice) {
      if (fine - inizio <= unitaCitate) return {testo.mid(inizio, fine - inizio), posizione};
      break;
    }
  // Half a surrogate pair is no character, so both units are quoted; the size test keeps the look
  // ahead inside the text.
  const bool coppia = testo[indice].isHighSurrogate() && indice + 1 < testo.size() && testo[indice + 1].isLowSurrogate();
  return {testo.mid(indice, coppia ? 2 : 1), posizione};
}

QString campo(const QString& nome) { return QStringLiteral("il campo \"") + nome + u'"'; }

QString allineatoADestra(const QString& valore) { return valore.rightJustified(larghezzaValore, u' '); }

// "dd/mm/yyyy" or "ddmmyyyy" as a date; invalid for anything else.
QDate dataScritta(const QString& valore) { return leggiDataCompatta(QString(valore).remove(u'/')); }

// For 3 digits 1000 - 1 = 999. The power itself must fit in 64 bits, which holds up to 18 digits.
std::int64_t massimoConCifre(int cifre) {
  std::int64_t massimo = 1;
  for (int i = 0; i < cifre; ++i) massimo *= 10;
  return massimo - 1;
}

}  // namespace

// The type letter fills position 1, so the first positional field goes at 2.
RecordCU::RecordCU(char tipo) : testo_(QChar::fromLatin1(tipo)) {}

// Positions count from 1: a field at 90 needs exactly 89 characters before it. For this reason the
// positional writers append their full width even after a refusal; a shorter piece would make the
// next field throw instead of letting the refusal reach the user.
void RecordCU::posiziona(int posizione) {
  if (testo_.size() != posizione - 1)
    throw std::logic_error("campo del record CU fuori posizione: " + std::to_string(posizione));
}

// Later refusals are dropped, so checking the same value twice, as testoTagliato does, does not
// change the message.
void RecordCU::rifiuta(QString motivo) {
  if (rifiuto_.isEmpty()) rifiuto_ = std::move(motivo);
}

std::optional<QString> RecordCU::ammesso(const QString& valore, const QString& nome) {
  // Composed: a letter whose accent arrived as a combining mark is the
  // accented letter the file carries.
  const QString digitato = testoComposto(valore).trimmed();
  // The capital is tested too, since it is what gets written: "µ" is in Windows-1252, its Greek
  // capital is not.
  const auto rifiutato = std::find_if(digitato.cbegin(), digitato.cend(),
                                      [](QChar c) { return !scrivibile(c) || !scrivibile(c.toUpper()); });
  // Capitals can lengthen the text ("ß" becomes "SS"), so callers measure the width on this result
  // and not on what was typed.
  if (rifiutato == digitato.cend()) return digitato.toUpper();
  // The refusal names the character as the user typed it (an emoji's whole
  // surrogate pair, a letter with its combining accent, "µ" rather than
  // the capital it becomes) and its place among the characters one sees.
  const auto [carattere, posizione] = grafema(digitato, rifiutato - digitato.cbegin());
  const QString dove = QStringLiteral(" (posizione %1)").arg(posizione);
  // A control character would not show between quotes, so it is described and only its place is
  // given.
  rifiuta(campo(nome) + (controllo(*rifiutato) ? QStringLiteral(" contiene un a capo o un carattere di controllo") + dove
                                               : QStringLiteral(" contiene il carattere \"") + carattere + u'"' + dove +
                                                     QStringLiteral(", che il file telematico non ammette")));
  return std::nullopt;
}

void RecordCU::testo(int posizione, int larghezza, const QString& valore, const QString& nome) {
  posiziona(posizione);
  const auto t = ammesso(valore, nome);
  if (t && t->size() > larghezza)
    rifiuta(campo(nome) + QStringLiteral(" supera i %1 caratteri: \"%2\"").arg(larghezza).arg(*t));
  // A refused or overlong text becomes blanks of the full width, which keeps the next position
  // right.
  testo_ += (t && t->size() <= larghezza ? *t : QString()).leftJustified(larghezza, u' ');
}

void RecordCU::testoTagliato(int posizione, int larghezza, const QString& valore, const QString& nome) {
  const auto t = ammesso(valore, nome);
  // A text with a refused character is passed on as it came: testo refuses it again, to no effect,
  // and writes the blanks. Otherwise the cut text fits, so the length refusal cannot arise.
  testo(posizione, larghezza, t ? t->left(larghezza) : valore, nome);
}

// Keeps the refusal but writes nothing: codiceFiscale still fills its 16 positions afterwards,
// campoCodiceFiscale leaves the field out.
bool RecordCU::codiceAccettato(const QString& valore, const QString& nome) {
  if (codiceFiscaleValido(valore)) return true;
  rifiuta(campo(nome) + QStringLiteral(" non è un codice fiscale valido (16 caratteri di una persona o 11 cifre, con "
                                       "il carattere di controllo giusto): \"%1\"")
                            .arg(valore.trimmed()));
  return false;
}

void RecordCU::codiceFiscale(int posizione, const QString& valore, const QString& nome, bool facoltativo) {
  const bool vuoto = valore.trimmed().isEmpty();
  if (!(facoltativo && vuoto)) codiceAccettato(valore, nome);
  testo(posizione, 16, valore, nome);
}

void RecordCU::numero(int posizione, int larghezza, std::int64_t valore, const QString& nome) {
  posiziona(posizione);
  const std::int64_t massimo = massimoConCifre(larghezza);
  const bool entra = valore >= 0 && valore <= massimo;
  if (!entra) rifiuta(campo(nome) + QStringLiteral(" deve essere un numero da 0 a %1: %2").arg(massimo).arg(valore));
  // With a width of 3, 7 is written "007"; 1000 is refused and "000" holds its place.
  testo_ += QStringLiteral("%1").arg(entra ? valore : 0, larghezza, 10, QChar(u'0'));
}

// An empty date is refused here, whereas campoData writes it as blanks. Eight characters are
// appended in either case.
void RecordCU::data(int posizione, const QString& valore, const QString& nome) {
  posiziona(posizione);
  const QDate d = dataScritta(valore.trimmed());
  if (!d.isValid()) rifiuta(campo(nome) + QStringLiteral(" non è una data gg/mm/aaaa: \"%1\"").arg(valore));
  testo_ += d.isValid() ? testoDataCompatta(d) : QString(8, u' ');
}

void RecordCU::fisso(int posizione, QStringView valore) {
  posiziona(posizione);
  testo_ += valore;
}

void RecordCU::spazi(int posizione, int larghezza) { fisso(posizione, QString(larghezza, u' ')); }

// Only the first coded field has its place checked; the later ones follow by length alone. Each
// caller must therefore pass a value of exactly 16 characters and a code of 8, or all the fields
// after it shift.
void RecordCU::aggiungiCampo(const char* codice, const QString& valore) {
  if (campi_ == 0) posiziona(inizioCampi);
  testo_ += QLatin1String(codice) + valore;
  ++campi_;
}

void RecordCU::campoTesto(const char* codice, const QString& valore, const QString& nome) {
  const auto t = ammesso(valore, nome);
  if (!t || t->isEmpty()) return;
  aggiungiCampo(codice, t->left(larghezzaValore).leftJustified(larghezzaValore, u' '));
  // A text of 40 characters takes three fields: 16 characters, then "+" with 15, then "+" with the
  // last 9 and blanks. Each of them counts towards campiMassimi.
  for (qsizetype da = larghezzaValore; da < t->size(); da += larghezzaValore - 1)
    aggiungiCampo(codice, (u'+' + t->mid(da, larghezzaValore - 1)).leftJustified(larghezzaValore, u' '));
}

void RecordCU::campoCodiceFiscale(const char* codice, const QString& valore, const QString& nome) {
  if (valore.trimmed().isEmpty() || !codiceAccettato(valore, nome)) return;
  campoTesto(codice, valore, nome);
}

void RecordCU::campoImporto(const char* codice, Money importo, const QString& nome) {
  const std::int64_t centesimi = importo.centesimi(Money::Arrotondamento::metaLontanoDaZero);
  // The test follows the rounding to cents, so an amount of 0.004 leaves no field, like zero.
  if (centesimi <= 0) return;
  // 1234.05 is 123405 cents, split into 1234 and 5 and written "1234,05"; without the zero fill it
  // would read "1234,5". The width leaves room for 13 integer digits.
  const QString valore = QStringLiteral("%1,%2").arg(centesimi / 100).arg(centesimi % 100, 2, 10, QChar(u'0'));
  if (valore.size() > larghezzaValore) {
    rifiuta(campo(nome) + QStringLiteral(" è troppo grande per il file: ") + formatEuro(importo));
    return;
  }
  aggiungiCampo(codice, allineatoADestra(valore));
}

void RecordCU::campoData(const char* codice, const QString& valore, const QString& nome) {
  const QString t = valore.trimmed();
  if (t.isEmpty()) {
    aggiungiCampo(codice, QString(larghezzaValore, u' '));
    return;
  }
  const QDate d = dataScritta(t);
  if (!d.isValid()) {
    rifiuta(campo(nome) + QStringLiteral(" non è una data gg/mm/aaaa: \"%1\"").arg(valore));
    return;
  }
  aggiungiCampo(codice, allineatoADestra(testoDataCompatta(d)));
}

void RecordCU::campoCifra(const char* codice, int valore, const QString& nome) {
  if (valore < 0 || valore > 9) {
    rifiuta(campo(nome) + QStringLiteral(" deve essere una cifra da 0 a 9: %1").arg(valore));
    return;
  }
  aggiungiCampo(codice, allineatoADestra(QString::number(valore)));
}

void RecordCU::campoAnno(const char* codice, const QString& valore, const QString& nome) {
  const QString t = valore.trimmed();
  if (t.size() != 4 || !soloCifre(t)) {
    rifiuta(campo(nome) + QStringLiteral(" deve essere un anno di quattro cifre: \"%1\"").arg(valore));
    return;
  }
  aggiungiCampo(codice, allineatoADestra(t));
}

// The field count is checked before the length, so too many fields give a refusal the user can
// read and not an exception. 75 fields end at 89 + 75 × 24 = 1889, within the record; a 76th would
// pass 1897.
Esito<QString> RecordCU::chiudi() const {
  if (!rifiuto_.isEmpty()) return Esito<QString>::fallito(rifiuto_);
  if (campi_ > campiMassimi)
    return Esito<QString>::fallito(
        QStringLiteral("i campi sono %1, ma nel record ne stanno al massimo %2").arg(campi_).arg(campiMassimi));
  if (testo_.size() > lunghezza) throw std::logic_error("record CU più lungo del formato");
  return testo_.leftJustified(lunghezza, u' ');
}

}  // namespace brivanto
