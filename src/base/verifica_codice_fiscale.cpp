#include "verifica_codice_fiscale.h"

#include <QString>
#include <algorithm>

#include "funzioni_testo.h"

namespace brivanto {

namespace {

// Values of A-Z (and of 0-9 as A-J) in the odd positions.
constexpr int valoriDispari[26] = {1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18,
                                   20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};

bool lettera(QChar c) { return c >= u'A' && c <= u'Z'; }

// The place of the character in A-Z, the digits counting as A-J.
int posizione(QChar c) { return cifra(c) ? c.unicode() - u'0' : c.unicode() - u'A'; }

// A digit of the date or the place, or the letter that stands for it in a
// code changed to tell two people apart.
bool cifraOSostituta(QChar c) { return cifra(c) || QStringView(u"LMNPQRSTUV").contains(c); }

bool personaValido(QStringView t) {
  for (int i : {0, 1, 2, 3, 4, 5, 11})
    if (!lettera(t[i])) return false;
  for (int i : {6, 7, 9, 10, 12, 13, 14})
    if (!cifraOSostituta(t[i])) return false;
  if (!QStringView(u"ABCDEHLMPRST").contains(t[8])) return false;
  return letteraControlloCF(t) == t[15];
}

// The check digit of a company's code: the digits in odd places as they
// are, those in even places doubled (less 9 above 9), the sum to the next
// ten.
bool numericoValido(QStringView t) {
  int somma = 0;
  for (int i = 0; i < 10; ++i) {
    if (!cifra(t[i])) return false;
    int v = t[i].unicode() - u'0';
    if (i % 2 == 1) v = v * 2 > 9 ? v * 2 - 9 : v * 2;
    somma += v;
  }
  return cifra(t[10]) && (10 - somma % 10) % 10 == t[10].unicode() - u'0';
}

}  // namespace

std::optional<QChar> letteraControlloCF(QStringView codice) {
  if (codice.size() < 15) return std::nullopt;
  int somma = 0;
  for (int i = 0; i < 15; ++i) {
    const QChar c = codice[i];
    if (!lettera(c) && !cifra(c)) return std::nullopt;
    // Positions count from 1: the first character is in an odd one.
    somma += i % 2 == 0 ? valoriDispari[posizione(c)] : posizione(c);
  }
  return QChar(u'A' + somma % 26);
}

CodiceFiscale::CodiceFiscale(QStringView testo) : testo_(testo.toString().remove(u' ').trimmed().toUpper()) {}

QString codiceFiscaleSQL(const QString& colonna) {
  return QStringLiteral("upper(replace(%1, ' ', ''))").arg(colonna);
}

bool CodiceFiscale::numerico() const {
  return testo_.size() == 11 && std::all_of(testo_.cbegin(), testo_.cend(), cifra);
}

bool codiceFiscaleValido(QStringView codice) {
  const QString t = codice.trimmed().toString().toUpper();
  if (t.size() == 16) return personaValido(t);
  if (t.size() == 11) return numericoValido(t);
  return false;
}

}  // namespace brivanto
