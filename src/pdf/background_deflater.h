#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "deflater.h"

namespace pdf {

// Flate on a thread of its own, one stream at a time, while the caller goes
// on: a page's content is compressed while the next page is drawn. Start
// hands the data over; Finish waits for it and gives it back as
// Deflater::Compress leaves it, so the file holds the same bytes.
class BackgroundDeflater {
 public:
  BackgroundDeflater();
  ~BackgroundDeflater();
  BackgroundDeflater(const BackgroundDeflater&) = delete;
  BackgroundDeflater& operator=(const BackgroundDeflater&) = delete;

  // The thread must be idle: each Start is followed by its Finish.
  void Start(std::string data, int level);
  // The data of the last Start, compressed. A failure of the compressor
  // (out of memory) is thrown here, in the caller's thread.
  std::string Finish();

 private:
  enum class State { Idle, Working, Done, Stopping };
  void Run();

  Deflater flate_;
  std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::Idle;
  std::string data_;
  int level_ = 0;
  std::exception_ptr error_;
  // Last: it starts once the rest is ready.
  std::thread worker_;
};

// The cores this process may run on (its affinity), at least 1.
int CoresAvailable();

}  // namespace pdf
