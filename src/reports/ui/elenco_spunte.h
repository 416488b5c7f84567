#pragma once

#include <QList>
#include <QStandardItemModel>
#include <QStringList>
#include <functional>

// The list views of the SportRick windows: one row per record with a check
// box in its first column; a ticked row is dark red and bold.
namespace brivanto {

class ElencoSpunte final : public QStandardItemModel {
 public:
  ElencoSpunte(const QStringList& intestazioni, QObject* genitore);

  // Shows the rows (their texts and ticks) in this order.
  void mostra(const QList<QStringList>& testi, const QList<bool>& spunte);
  // Called with the row and its new state when the user ticks or unticks it.
  void quandoSpuntata(std::function<void(int, bool)> azione) { azione_ = std::move(azione); }
  bool spuntata(int riga) const;

 private:
  void stile(int riga);

  std::function<void(int, bool)> azione_;
  bool mostrando_ = false;
};

}  // namespace brivanto
