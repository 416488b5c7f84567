/*
 * Keeps at most one tray icon and sends balloon messages through it. Whether icona_ holds an icon
 * is the whole state: creaIconaNotifica sets it, mostraNotifica does nothing without it, and
 * rimuoviIconaNotifica empties it.
 */
#include "icona_notifica.h"

#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace brivanto {

namespace {
constexpr int lunghezzaFumetto = 255;
}

IconaNotifica::IconaNotifica() = default;
// Defined here because the header only declares QSystemTrayIcon, and deleting it needs the
// complete type.
IconaNotifica::~IconaNotifica() = default;

void IconaNotifica::creaIconaNotifica(const QIcon& icona) {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  // A second call replaces the icon and destroys the earlier one.
  icona_ = std::make_unique<QSystemTrayIcon>(icona);
  icona_->setToolTip(QStringLiteral("Brivanto"));
  icona_->show();
}

void IconaNotifica::mostraNotifica(int icone, const QString& testo) {
  if (!icona_) return;
  // A value outside 1 to 3 gives a balloon without a picture.
  const auto tipo = icone == 1   ? QSystemTrayIcon::Information
                   : icone == 2 ? QSystemTrayIcon::Warning
                   : icone == 3 ? QSystemTrayIcon::Critical
                                : QSystemTrayIcon::NoIcon;
  icona_->showMessage(QStringLiteral("Brivanto"), testo.left(lunghezzaFumetto), tipo);
}

void IconaNotifica::rimuoviIconaNotifica() { icona_.reset(); }

QIcon iconaProgramma() {
  QPixmap immagine(32, 32);
  immagine.fill(QColor(0, 90, 160));
  QPainter p(&immagine);
  p.setPen(Qt::white);
  QFont carattere = p.font();
  carattere.setBold(true);
  carattere.setPixelSize(24);
  p.setFont(carattere);
  p.drawText(immagine.rect(), Qt::AlignCenter, QStringLiteral("B"));
  return QIcon(immagine);
}

}  // namespace brivanto
