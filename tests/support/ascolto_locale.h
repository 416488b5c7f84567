#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brivanto::test {

// A socket listening on 127.0.0.1, on a port the system chose, for a
// server of a test's own that answers with the plain system calls; -1 when
// there is none. `porta` is its port.
inline int ascoltoLocale(uint16_t& porta) {
  const int ascolto = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in indirizzo{};
  indirizzo.sin_family = AF_INET;
  indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t lunghezza = sizeof indirizzo;
  if (ascolto < 0 || bind(ascolto, reinterpret_cast<sockaddr*>(&indirizzo), lunghezza) != 0 ||
      listen(ascolto, 16) != 0 || getsockname(ascolto, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) != 0) {
    if (ascolto >= 0) close(ascolto);
    return -1;
  }
  porta = ntohs(indirizzo.sin_port);
  return ascolto;
}

}  // namespace brivanto::test
