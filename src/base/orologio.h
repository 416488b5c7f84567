#pragma once

#include <QDate>
#include <QDateTime>

#include "apri_con_shell.h"

namespace brivanto {

// The clock every date rule reads, so tests can fix "today".
class Orologio {
 public:
  virtual ~Orologio() = default;
  virtual QDateTime adesso() const = 0;
  QDate oggi() const { return adesso().date(); }
  // Lets the given seconds pass (a pause between two tries).
  virtual void attendi(int secondi) const { attendiSecondi(secondi); }
};

class OrologioDiSistema final : public Orologio {
 public:
  QDateTime adesso() const override { return QDateTime::currentDateTime(); }
};

}  // namespace brivanto
