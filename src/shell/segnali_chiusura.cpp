/*
 * Turns SIGTERM and SIGINT into an ordinary call of chiudi_ from the event loop. The handler
 * writes a byte into a socket pair, and the notifier on the other end wakes the loop and runs the
 * callback.
 */
#include "segnali_chiusura.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace brivanto {

namespace {

// The handler may only write a byte; the event loop reads it.
int coppia[2] = {-1, -1};

void gestore(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(coppia[0], &c, 1);
}

}  // namespace

SegnaliChiusura::SegnaliChiusura(std::function<void()> chiudi) : chiudi_(std::move(chiudi)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, coppia) != 0) return;
  avviso_ = new QSocketNotifier(coppia[1], QSocketNotifier::Read, this);
  connect(avviso_, &QSocketNotifier::activated, this, [this] {
    // The notifier is not enabled again, so chiudi_ runs at most once, however many signals
    // follow.
    avviso_->setEnabled(false);
    char c;
    [[maybe_unused]] const ssize_t n = ::read(coppia[1], &c, 1);
    chiudi_();
  });
  struct sigaction azione {};
  azione.sa_handler = gestore;
  sigemptyset(&azione.sa_mask);
  azione.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &azione, nullptr);
  sigaction(SIGINT, &azione, nullptr);
}

SegnaliChiusura::~SegnaliChiusura() {
  // The default handling comes back before the sockets close, so the handler is no longer
  // installed when its descriptor goes.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  for (int& f : coppia) {
    if (f >= 0) ::close(f);
    f = -1;
  }
}

}  // namespace brivanto
