#include <QApplication>

#include "impostazioni.h"
#include "memoria_processo.h"
#include "porte_desktop.h"
#include "programma.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  tieniMemoriaLiberata();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brivanto"));
  installaTraduzioniQt();
  PorteDesktop p(Impostazioni().opzTimeoutWeb);
  return eseguiBrivanto(p.sessione, p.interazione, p.azioni, p.http, p.clientiHttp, p.zip, p.posta);
}
