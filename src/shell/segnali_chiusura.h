#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace brivanto {

// SIGTERM and SIGINT (log-out, shutdown, Ctrl+C) reach the program through
// its event loop, so they end it with its own shut-down steps instead of
// cutting it off. One instance per process.
class SegnaliChiusura final : public QObject {
 public:
  explicit SegnaliChiusura(std::function<void()> chiudi);
  ~SegnaliChiusura() override;

 private:
  std::function<void()> chiudi_;
  QSocketNotifier* avviso_ = nullptr;
};

}  // namespace brivanto
