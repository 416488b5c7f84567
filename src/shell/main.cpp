/*
 * Creates the QApplication first, because Qt's widgets need one, then the session, the dialogs and
 * the desktop actions that eseguiBrivanto runs with.
 */
#include <QApplication>

#include "interazione_widget.h"
#include "programma.h"
#include "sessione.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brivanto"));
  installaTraduzioniQt();
  Sessione sessione;
  InterazioneWidget interazione;
  AzioniDesktop azioni(sessione);
  return eseguiBrivanto(sessione, interazione, azioni);
}
