#pragma once

#include <QString>
#include <utility>
#include <variant>

namespace brivanto {

// The outcome of an operation that can fail for a reason the caller must
// show: a value, or the reason in Italian.
template <typename T>
class Esito {
 public:
  Esito(T valore) : stato_(std::move(valore)) {}
  static Esito fallito(QString motivo) { return Esito(Motivo{std::move(motivo)}); }

  explicit operator bool() const { return stato_.index() == 0; }
  const T& operator*() const& { return std::get<0>(stato_); }
  T&& operator*() && { return std::get<0>(std::move(stato_)); }
  const T* operator->() const { return &std::get<0>(stato_); }
  // The reason; empty when it succeeded.
  QString motivo() const { return *this ? QString() : std::get<1>(stato_).testo; }

 private:
  struct Motivo {
    QString testo;
  };
  explicit Esito(Motivo m) : stato_(std::move(m)) {}
  std::variant<T, Motivo> stato_;
};

// The outcome of an operation that gives nothing back.
struct Fatto {};
using EsitoSemplice = Esito<Fatto>;
inline EsitoSemplice riuscito() { return Fatto{}; }

}  // namespace brivanto
