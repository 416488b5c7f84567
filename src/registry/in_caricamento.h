#pragma once

#include "sessione.h"

namespace brivanto {

// The busy flag for the whole of an action, given back as it was however
// the action ends: handlers stay quiet while code writes the controls.
class InCaricamento {
 public:
  explicit InCaricamento(Sessione& s) : s_(s), prima_(s.inCaricamento) { s.inCaricamento = true; }
  ~InCaricamento() { s_.inCaricamento = prima_; }
  InCaricamento(const InCaricamento&) = delete;
  InCaricamento& operator=(const InCaricamento&) = delete;

 private:
  Sessione& s_;
  bool prima_;
};

}  // namespace brivanto
