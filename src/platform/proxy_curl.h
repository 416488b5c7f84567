#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace brivanto {

// The proxy that serves a request, as the environment names it. As Qt's
// client took them: `http_proxy` or `HTTP_PROXY` for http; `https_proxy`
// or `HTTPS_PROXY` for https, else the http proxy, which served both. And
// `all_proxy` or `ALL_PROXY`, which libcurl reads and Qt's client did not,
// for either where none is named for its own scheme (for https, before the
// http proxy).
// `no_proxy` (or `NO_PROXY`) sends a host direct: "*" every host, a name
// its host and the hosts of its domain (a leading dot changes nothing), an
// address that address (an IPv6 one with or without brackets), or its
// network with "/bits"; names are separated by commas or blanks.
struct ProxyRichiesta {
  QByteArray indirizzo;  // as the environment gives it, a password included; empty: direct
  QString nome;          // "host:port" as libcurl reads the address, never anything else of it
  // Why the proxy the environment names cannot serve: its address cannot
  // be read (then `indirizzo` is empty, and the request is not made).
  QString errore;

  bool usato() const { return !indirizzo.isEmpty(); }
};

ProxyRichiesta proxyPer(const QUrl& indirizzo);

}  // namespace brivanto
