#pragma once

#include <QIcon>
#include <QString>
#include <memory>

class QSystemTrayIcon;

namespace brivanto {

// The program's icon in the desktop's notification area, with its balloon
// messages. Where the desktop has no such area nothing is shown.
class IconaNotifica {
 public:
  IconaNotifica();
  ~IconaNotifica();

  void creaIconaNotifica(const QIcon& icona);
  // Balloon titled "Brivanto"; `icone` 0 none, 1 information, 2 warning,
  // 3 error.
  void mostraNotifica(int icone, const QString& testo);
  void rimuoviIconaNotifica();
  bool presente() const { return icona_ != nullptr; }

 private:
  std::unique_ptr<QSystemTrayIcon> icona_;
};

// The program's own icon, drawn rather than read from a file.
QIcon iconaProgramma();

}  // namespace brivanto
