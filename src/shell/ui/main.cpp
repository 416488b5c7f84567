#include <QApplication>

#include "archivio_zip_libzip.h"
#include "cliente_http_qt.h"
#include "fabbrica_cliente_http_qt.h"
#include "impostazioni.h"
#include "interazione_widget.h"
#include "memoria_processo.h"
#include "posta_curl.h"
#include "programma.h"
#include "sessione.h"

int main(int argc, char* argv[]) {
  using namespace brivanto;
  tieniMemoriaLiberata();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brivanto"));
  installaTraduzioniQt();
  Sessione sessione;
  InterazioneWidget interazione;
  AzioniDesktop azioni(sessione, interazione);
  ClienteHttpQt http(Impostazioni().opzTimeoutWeb);
  const FabbricaClienteHttpQt clientiHttp(Impostazioni().opzTimeoutWeb);
  ArchivioZipLibzip zip;
  PostaCurl posta;
  return eseguiBrivanto(sessione, interazione, azioni, http, clientiHttp, zip, posta);
}
