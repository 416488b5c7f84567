#pragma once

#include <QDate>
#include <QDateTime>

namespace brivanto {

// The clock every date rule reads, so tests can fix "today".
class Orologio {
 public:
  virtual ~Orologio() = default;
  virtual QDateTime adesso() const = 0;
  QDate oggi() const { return adesso().date(); }
};

class OrologioDiSistema final : public Orologio {
 public:
  QDateTime adesso() const override { return QDateTime::currentDateTime(); }
};

}  // namespace brivanto
