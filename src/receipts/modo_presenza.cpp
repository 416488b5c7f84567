/*
 * Turns what is typed for one attendance into an entry mode, a number of hours or a quantity, and
 * finally an amount. Quantities and rates travel as doubles but are rounded to whole
 * ten-thousandths before they touch Money.
 */
#include "modo_presenza.h"

#include <cmath>
#include <stdexcept>

#include "numeri_digitati.h"

namespace brivanto {

namespace {

// A quantity or a rate in ten-thousandths, the scale of amounts.
std::int64_t decimillesimi(double valore) { return std::llround(valore * Money::scala); }

}  // namespace

ModoInserimento modoPerUnita(qint64 idUM) {
  switch (idUM) {
    case 2: return {QStringLiteral("gg"), QStringLiteral("Tot. giorni"), false, false, QStringLiteral("1")};
    case 5: return {QStringLiteral("lz"), QStringLiteral("Tot. lezioni"), true, false, QStringLiteral("1")};
    case 6: return {QStringLiteral("pp"), QStringLiteral("Tot. persone"), true, false, QStringLiteral("1")};
    case 7: return {QStringLiteral("ff"), QStringLiteral("Tot. ore"), true, true, QString()};
    default: return {QStringLiteral("hh"), QStringLiteral("Tot. ore"), true, true, QString()};
  }
}

// Works in whole minutes: 9:30 to 11:00 is 660 - 570 = 90, so 1.5 hours. A span past midnight
// comes out negative and gives no value.
std::optional<double> oreDaOrari(int iOre, int iMin, int fOre, int fMin) {
  const int minuti = (fOre * 60 + fMin) - (iOre * 60 + iMin);
  if (minuti <= 0) return std::nullopt;
  return minuti / 60.0;
}

double numeroDigitato(const QString& testo) {
  return double(valoreDigitato(GenereNumero::quantita, testo).value_or(Money()).decimillesimi()) / Money::scala;
}

QString testoQuantita(double quantita) { return Money::daDecimillesimi(decimillesimi(quantita)).formato(); }

std::optional<Money> importoPresenza(Money compenso, double quantita, Money incassato, double percentuale) {
  const std::optional<Money> paga = prodotto(compenso, Money::daDecimillesimi(decimillesimi(quantita)));
  if (!paga) return std::nullopt;
  // The divisor carries both the percent and the rate's own scale: 12.5 becomes 125000 over
  // 1000000, an eighth of the takings.
  try {
    return *paga + incassato.moltiplicato(decimillesimi(percentuale), 100 * Money::scala, metaSu);
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

}  // namespace brivanto
