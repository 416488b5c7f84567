#include <QApplication>
#include <QTextStream>
#include <cstdio>

#include "avvio_curl.h"
#include "impostazioni.h"
#include "lavoro_in_sottofondo.h"
#include "memoria_processo.h"
#include "opzioni_installazione.h"
#include "porte_desktop.h"
#include "programma.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  // The installation's options are set from a terminal, with no window.
  if (argc > 1 && qstrcmp(argv[1], "--opzioni") == 0) {
    QCoreApplication app(argc, argv);
    QTextStream uscita(stdout), errori(stderr);
    return comandoOpzioni(QCoreApplication::arguments().mid(2), uscita, errori);
  }
  const CurlDelProgramma curl;
  tieniMemoriaLiberata();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brivanto"));
  installaTraduzioniQt();
  PorteDesktop p(Impostazioni().opzTimeoutWeb);
  const int esito = eseguiBrivanto(p.sessione, p.interazione, p.azioni, p.http, p.clientiHttp, p.zip, p.posta);
  // Works stopped and left to end use the HTTP clients: they end first.
  attendiLavoriLasciati();
  return esito;
}
