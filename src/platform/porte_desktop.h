#pragma once

#include "archivio_zip_libzip.h"
#include "cliente_http_curl.h"
#include "fabbrica_cliente_http_curl.h"
#include "interazione_widget.h"
#include "posta_curl.h"
#include "sessione.h"

namespace brivanto {

// What a run of Brivanto on the desktop is given: its session, message
// boxes, the desktop's actions, HTTP clients with the time-out of the
// program's requests and mail, both through libcurl, and zip archives
// through libzip.
struct PorteDesktop {
  explicit PorteDesktop(int secondiAttesa) : http(secondiAttesa), clientiHttp(secondiAttesa) {}

  Sessione sessione;
  InterazioneWidget interazione;
  AzioniDesktop azioni{sessione, interazione};
  ClienteHttpCurl http;
  const FabbricaClienteHttpCurl clientiHttp;
  ArchivioZipLibzip zip;
  PostaCurl posta;
};

}  // namespace brivanto
