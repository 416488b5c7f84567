#pragma once

#include "archivio_zip_libzip.h"
#include "cliente_http_qt.h"
#include "fabbrica_cliente_http_qt.h"
#include "interazione_widget.h"
#include "posta_curl.h"
#include "sessione.h"

namespace brivanto {

// What a run of Brivanto on the desktop is given: its session, message
// boxes, the desktop's actions, Qt's HTTP clients with the time-out of the
// program's requests, zip archives through libzip and mail through libcurl.
struct PorteDesktop {
  explicit PorteDesktop(int secondiAttesa) : http(secondiAttesa), clientiHttp(secondiAttesa) {}

  Sessione sessione;
  InterazioneWidget interazione;
  AzioniDesktop azioni{sessione, interazione};
  ClienteHttpQt http;
  const FabbricaClienteHttpQt clientiHttp;
  ArchivioZipLibzip zip;
  PostaCurl posta;
};

}  // namespace brivanto
