#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

#include "money.h"

namespace brivanto {

// A tax rate in percent, exact to four decimals (23 %, 1,23 %, 0,9 %).
class Aliquota {
 public:
  constexpr Aliquota() = default;
  static constexpr Aliquota daDecimillesimi(std::int64_t v) { return Aliquota(v); }
  static constexpr Aliquota percento(std::int64_t p) { return Aliquota(p * 10000); }
  // A rate as stored: a number, or a text with "," or "." as decimal mark.
  // No value for null, blank or a text that is no number.
  static std::optional<Aliquota> daValore(const QVariant& valore);

  constexpr std::int64_t decimillesimi() const { return valore_; }
  // The rate's share of an amount, rounded to four decimals half to even.
  Money di(Money importo) const;
  // The general number form: "23", "1,23", "0,9".
  QString testo() const;

  constexpr auto operator<=>(const Aliquota&) const = default;

 private:
  constexpr explicit Aliquota(std::int64_t v) : valore_(v) {}
  std::int64_t valore_ = 0;
};

}  // namespace brivanto
