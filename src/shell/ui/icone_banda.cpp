#include "icone_banda.h"

#include <QApplication>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <utility>

namespace brivanto {

namespace {

// The theme looked into when the desktop's own lacks a name: Debian's
// tango-icon-theme, installed with the program.
const QString temaDiRiserva = QStringLiteral("Tango");
constexpr int latoIcona = 32;
// Either side of a caption, on the narrowest band.
constexpr int margineTesto = 6;

struct IconaBanda {
  const char* controllo;
  QStringList nomi;
  QStyle::StandardPixmap stile;
};

const QList<IconaBanda>& iconeBanda() {
  static const QList<IconaBanda> icone = {
      {"Command2", {"go-home", "user-home"}, QStyle::SP_DirHomeIcon},
      {"Command8", {"x-office-document", "text-x-generic"}, QStyle::SP_FileIcon},
      {"Command3", {"x-office-address-book", "contact-new"}, QStyle::SP_DirIcon},
      {"Command9", {"x-office-calendar", "office-calendar"}, QStyle::SP_FileDialogDetailedView},
      {"Command4", {"x-office-spreadsheet", "x-office-presentation"}, QStyle::SP_FileDialogContentsView},
      {"Command5", {"document-properties", "text-x-generic"}, QStyle::SP_FileDialogInfoView},
      {"Command6", {"application-certificate", "x-office-document"}, QStyle::SP_FileIcon},
      {"cmdAliquote", {"accessories-calculator", "utilities-system-monitor"}, QStyle::SP_ComputerIcon},
      {"cmdLibroUnico", {"accessories-text-editor", "text-editor"}, QStyle::SP_FileDialogListView},
      {"cmdDatabase", {"drive-harddisk", "folder"}, QStyle::SP_DriveHDIcon},
      {"cmdSMS_EMAIL", {"mail-message-new", "internet-mail"}, QStyle::SP_MessageBoxInformation},
      {"cmdSportRick", {"internet-web-browser", "web-browser"}, QStyle::SP_DriveNetIcon},
      {"cmdG2Zucchetti", {"applications-office", "document-save-as"}, QStyle::SP_DialogSaveButton},
      {"cmdUtenti", {"system-users", "config-users"}, QStyle::SP_DirHomeIcon},
      {"Command1", {"preferences-system", "preferences-desktop"}, QStyle::SP_FileDialogDetailedView},
      {"Command7", {"system-software-update", "software-update-available"}, QStyle::SP_BrowserReload},
      {"cmdSupporto", {"help-browser", "help-contents"}, QStyle::SP_DialogHelpButton},
      {"cTIPS", {"media-playback-start"}, QStyle::SP_MediaPlay},
      {"comStampa", {"document-print", "printer"}, QStyle::SP_FileIcon},
      {"cmdUscita", {"system-log-out", "application-exit"}, QStyle::SP_DialogCloseButton},
  };
  return icone;
}

// The desktop's icon folders are searched, whatever the platform plugin
// set; a desktop that names no theme of its own gets the Tango one, any
// other takes from it the names it lacks.
void preparaTema() {
  static bool pronto = false;
  if (std::exchange(pronto, true)) return;
  QStringList percorsi = QIcon::themeSearchPaths();
  for (const QString& cartella : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                            QStandardPaths::LocateDirectory))
    if (!percorsi.contains(cartella)) percorsi << cartella;
  QIcon::setThemeSearchPaths(percorsi);
  const QString tema = QIcon::themeName();
  if (tema.isEmpty() || tema == QLatin1String("hicolor"))
    QIcon::setThemeName(temaDiRiserva);
  else
    QIcon::setFallbackThemeName(temaDiRiserva);
}

}  // namespace

QIcon iconaComando(const QStringList& nomi, int iconaStile) {
  preparaTema();
  for (const QString& nome : nomi)
    if (QIcon::hasThemeIcon(nome)) return QIcon::fromTheme(nome);
  return QApplication::style()->standardIcon(QStyle::StandardPixmap(iconaStile));
}

void preparaBanda(QWidget& finestra) {
  for (const IconaBanda& i : iconeBanda()) {
    auto* b = finestra.findChild<QToolButton*>(QLatin1String(i.controllo));
    if (!b) continue;
    b->setIcon(iconaComando(i.nomi, i.stile));
    b->setIconSize(QSize(latoIcona, latoIcona));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Roomy on a wide screen; on the smallest window the buttons close up
    // to their captions, which stay whole.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const int testo = b->fontMetrics().horizontalAdvance(b->text());
    b->setMinimumSize(qMax(testo, latoIcona) + margineTesto, b->sizeHint().height());
  }
}

}  // namespace brivanto
