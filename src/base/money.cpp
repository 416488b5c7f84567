/*
 * Does exact decimal arithmetic on amounts held as a 64-bit count of ten-thousandths, and reads
 * and writes them as Italian text. Products and quotients are worked out in 128 bits, rounded once
 * by quoziente and checked against the 64-bit range before they narrow back. A result out of range
 * throws, except in prodotto and leggi, which return no value.
 */
#include "money.h"

#include <iterator>
#include <stdexcept>

#include "funzioni_testo.h"

namespace brivanto {

namespace {

// Rounds the absolute value and puts the sign back at the end, so negative amounts mirror positive
// ones. An exact half goes away from zero under metaLontanoDaZero and otherwise to the even
// quotient: 250 / 100 gives 3 or 2, while 350 / 100 gives 4 either way.
__int128 quoziente(__int128 a, std::int64_t b, Money::Arrotondamento regola) {
  if (b <= 0) throw std::invalid_argument("divisore non positivo");
  const bool negativo = a < 0;
  const __int128 assoluto = negativo ? -a : a;
  __int128 q = assoluto / b;
  const __int128 resto = assoluto % b;
  const __int128 doppio = resto * 2;
  if (doppio > b || (doppio == b && (regola == Money::Arrotondamento::metaLontanoDaZero || q % 2 == 1)))
    ++q;
  return negativo ? -q : q;
}

bool sta(__int128 v) { return v >= INT64_MIN && v <= INT64_MAX; }

}  // namespace

std::int64_t dividiArrotondando(__int128 a, std::int64_t b, Money::Arrotondamento regola) {
  const __int128 q = quoziente(a, b, regola);
  if (!sta(q)) throw std::overflow_error("importo fuori intervallo");
  return static_cast<std::int64_t>(q);
}

std::optional<Money> prodotto(Money base, Money quantita) {
  // Eight decimals exactly, then the cent: one rounding only.
  const __int128 esatto = static_cast<__int128>(base.decimillesimi()) * quantita.decimillesimi();
  // The exact product counts units of 10^-8, so a cent is 10^6 of them: 1,2345 by 1 is 123450000,
  // which gives 123 cents.
  const __int128 centesimi = quoziente(esatto, Money::scala * 100, metaSu);
  if (!sta(centesimi * 100)) return std::nullopt;
  return Money::daCentesimi(static_cast<std::int64_t>(centesimi));
}

Money Money::arrotondato(int decimali, Arrotondamento regola) const {
  if (decimali < 0 || decimali > 4) throw std::invalid_argument("decimali fuori intervallo");
  std::int64_t passo = 1;
  for (int i = decimali; i < 4; ++i) passo *= 10;
  // With two decimals passo is 100, so 12345 becomes 123 * 100 = 12300. Rounding up can pass the
  // 64-bit limit, hence the check that follows.
  const __int128 arrotondato = quoziente(valore_, passo, regola) * passo;
  if (!sta(arrotondato)) throw std::overflow_error("importo fuori intervallo");
  return Money(static_cast<std::int64_t>(arrotondato));
}

std::int64_t Money::centesimi(Arrotondamento regola) const {
  return dividiArrotondando(valore_, 100, regola);
}

Money Money::moltiplicato(std::int64_t numeratore, std::int64_t denominatore,
                          Arrotondamento regola) const {
  // quoziente refuses a divisor that is not positive, so the sign moves to the numerator; a zero
  // denominator still throws.
  if (denominatore < 0) { numeratore = -numeratore; denominatore = -denominatore; }
  return Money(dividiArrotondando(static_cast<__int128>(valore_) * numeratore, denominatore, regola));
}

namespace {

// Digits of the whole part, with "." allowed only between groups of three.
std::optional<std::int64_t> parteIntera(QStringView s) {
  if (s.isEmpty()) return std::nullopt;
  const bool conGruppi = s.contains(u'.');
  std::int64_t v = 0;
  int nelGruppo = 0;
  bool primoGruppo = true;
  for (QChar c : s) {
    if (c == u'.') {
      // The first group holds one to three digits and each later one exactly three; the last group
      // is checked after the loop, where "12.34" fails.
      if (nelGruppo == 0 || (primoGruppo ? nelGruppo > 3 : nelGruppo != 3)) return std::nullopt;
      primoGruppo = false;
      nelGruppo = 0;
      continue;
    }
    if (!cifra(c)) return std::nullopt;
    v = v * 10 + (c.unicode() - u'0');
    // Checked at each digit, so the next multiplication by ten cannot overflow.
    if (v > INT64_MAX / Money::scala) return std::nullopt;
    ++nelGruppo;
  }
  if (conGruppi && nelGruppo != 3) return std::nullopt;
  return v;
}

}  // namespace

std::optional<Money> Money::leggi(QStringView testo) {
  QStringView s = testo.trimmed();
  bool negativo = false;
  if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
    negativo = s.front() == u'-';
    s = s.mid(1);
  }
  const qsizetype virgola = s.indexOf(u',');
  QStringView intera = virgola < 0 ? s : s.left(virgola);
  QStringView decimali = virgola < 0 ? QStringView() : s.mid(virgola + 1);
  if (virgola >= 0 && (decimali.isEmpty() || decimali.size() > 4)) return std::nullopt;
  if (intera.isEmpty() && virgola >= 0) intera = u"0";
  const auto euro = parteIntera(intera);
  if (!euro) return std::nullopt;
  std::int64_t frazione = 0;
  // Missing decimals count as zeros: ",5" gives 5000 ten-thousandths.
  for (int i = 0; i < 4; ++i) {
    frazione *= 10;
    if (i < decimali.size()) {
      if (!cifra(decimali[i])) return std::nullopt;
      frazione += decimali[i].unicode() - u'0';
    }
  }
  // The largest whole part leaves room for only some decimals.
  if (*euro > (INT64_MAX - frazione) / scala) return std::nullopt;
  const std::int64_t v = *euro * scala + frazione;
  return Money(negativo ? -v : v);
}

QString Money::formato() const {
  const std::int64_t cent = centesimi(Arrotondamento::metaLontanoDaZero);
  std::uint64_t resto = cent < 0 ? 0 - static_cast<std::uint64_t>(cent) : static_cast<std::uint64_t>(cent);
  // Written from the right: the two decimals, the comma, then the whole
  // part with a point before each group of three digits.
  char16_t testo[32];
  char16_t* p = std::end(testo);
  for (int i = 0; i < 2; ++i, resto /= 10) *--p = static_cast<char16_t>(u'0' + resto % 10);
  *--p = u',';
  // The first pass always runs, so an amount below one euro still gets its "0" before the comma.
  for (int cifre = 0; cifre == 0 || resto > 0; ++cifre, resto /= 10) {
    if (cifre > 0 && cifre % 3 == 0) *--p = u'.';
    *--p = static_cast<char16_t>(u'0' + resto % 10);
  }
  // The sign comes from the rounded cents: -0,0040 is written "0,00", without a minus.
  if (cent < 0) *--p = u'-';
  return QString(reinterpret_cast<const QChar*>(p), std::end(testo) - p);
}

}  // namespace brivanto
