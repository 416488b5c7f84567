#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "interazione_widget.h"
#include "programma.h"
#include "sessione.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brivanto"));
  // Qt's own buttons and dialogs ("Sì", "No", "Annulla") speak Italian.
  QTranslator traduzioneQt;
  if (traduzioneQt.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&traduzioneQt);

  Sessione sessione;
  InterazioneWidget interazione;
  AzioniDesktop azioni(sessione);
  return eseguiBrivanto(sessione, interazione, azioni);
}
