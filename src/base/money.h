#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace brivanto {

// An amount of euro held exactly as ten-thousandths (four decimals).
// Every conversion that loses digits names its rounding rule.
class Money {
 public:
  static constexpr std::int64_t scala = 10000;

  enum class Arrotondamento {
    metaLontanoDaZero,  // 0,005 -> 0,01 and -0,005 -> -0,01
    metaPari,           // 0,005 -> 0,00 and 0,015 -> 0,02 (banker's rounding)
  };

  constexpr Money() = default;
  static constexpr Money daDecimillesimi(std::int64_t v) { return Money(v); }
  static constexpr Money daCentesimi(std::int64_t c) { return Money(c * 100); }
  static constexpr Money daEuro(std::int64_t e) { return Money(e * scala); }

  constexpr std::int64_t decimillesimi() const { return valore_; }
  // The value stored in an INTEGER column.
  QVariant valoreSQL() const { return QVariant(qlonglong(valore_)); }

  // The amount rounded to 0..4 decimals, still in ten-thousandths.
  Money arrotondato(int decimali, Arrotondamento regola) const;
  std::int64_t centesimi(Arrotondamento regola) const;

  // this * numeratore / denominatore, rounded to four decimals by the rule;
  // std::overflow_error when that does not fit. For a share or a rate, whose
  // factor keeps the amount in bounds: a base by a quantity is prodotto.
  Money moltiplicato(std::int64_t numeratore, std::int64_t denominatore,
                     Arrotondamento regola) const;

  // Italian text: optional sign, "." between groups of three digits,
  // "," before at most four decimals ("1.234,56", "-12", "516,46").
  // Anything else gives no value.
  static std::optional<Money> leggi(QStringView testo);

  // "##,##0.00" in the Italian form: "1.234,56", "-0,50"; rounded to the
  // cent half away from zero.
  QString formato() const;

  constexpr Money operator-() const { return Money(-valore_); }
  constexpr Money operator+(Money o) const { return Money(valore_ + o.valore_); }
  constexpr Money operator-(Money o) const { return Money(valore_ - o.valore_); }
  constexpr Money& operator+=(Money o) { valore_ += o.valore_; return *this; }
  constexpr Money& operator-=(Money o) { valore_ -= o.valore_; return *this; }
  constexpr auto operator<=>(const Money&) const = default;

 private:
  constexpr explicit Money(std::int64_t v) : valore_(v) {}
  std::int64_t valore_ = 0;
};

// An amount as typed into an amount field that takes a sign, by the rule
// of numeri_digitati.h: "1.000,50" and "1.000" as the program writes them,
// "12.5" and "0.750" with the point as the decimal comma, "12," as 12.
std::optional<Money> importoDigitato(QStringView testo);

// The amount of a typed text; zero when the text is not an amount.
inline Money importoOZero(const QString& testo) { return importoDigitato(testo).value_or(Money()); }

// Half away from zero: how the receipts round their amounts.
inline constexpr auto metaSu = Money::Arrotondamento::metaLontanoDaZero;
// An amount rounded to the cent, half away from zero.
inline Money alCentesimo(Money m) { return m.arrotondato(2, metaSu); }
// The amount of a typed text to the cent, as a receipt stores it; zero when
// the text is not an amount.
inline Money importoAlCentesimo(const QString& testo) { return alCentesimo(importoOZero(testo)); }
// A base by a quantity (a price by hours, a rate by kilometres): the exact
// product rounded once, to the cent, half away from zero. None when it does
// not fit in an amount.
std::optional<Money> prodotto(Money base, Money quantita);

// Integer division of a by b (b > 0) rounded by the rule; std::overflow_error
// when the quotient does not fit in 64 bits.
std::int64_t dividiArrotondando(__int128 a, std::int64_t b, Money::Arrotondamento regola);

}  // namespace brivanto
