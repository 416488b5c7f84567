/*
 * Hands one string back and forth between the caller and a worker thread by way of state_: Start
 * sets Working, Run sets Done and Finish sets Idle, each under mutex_.
 */
#include "background_deflater.h"

#include <sched.h>

#include <algorithm>
#include <thread>
#include <utility>

namespace pdf {

BackgroundDeflater::BackgroundDeflater() : worker_([this] { Run(); }) {}

// Waits for a running job first: Stopping set during one would be overwritten by Done, and join
// would never return.
BackgroundDeflater::~BackgroundDeflater() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ != State::Working; });
    state_ = State::Stopping;
  }
  changed_.notify_all();
  worker_.join();
}

void BackgroundDeflater::Start(std::string data, int level) {
  {
    const std::lock_guard lock(mutex_);
    data_ = std::move(data);
    level_ = level;
    error_ = nullptr;
    state_ = State::Working;
  }
  changed_.notify_all();
}

std::string BackgroundDeflater::Finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return state_ == State::Done; });
  state_ = State::Idle;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  return std::move(data_);
}

// The data is the thread's alone while it is working: the caller waits in
// Finish before touching it again.
void BackgroundDeflater::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return state_ == State::Working || state_ == State::Stopping; });
    if (state_ == State::Stopping) return;
    lock.unlock();
    std::exception_ptr error;
    // An exception leaving the thread function would end the process, so it is kept for Finish to
    // rethrow.
    try {
      flate_.Compress(data_, level_);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    error_ = error;
    state_ = State::Done;
    changed_.notify_all();
  }
}

// If the affinity can't be read, the hardware count is used, which may be 0 when unknown.
int CoresAvailable() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(CPU_COUNT(&cores), 1);
  return int(std::max(std::thread::hardware_concurrency(), 1U));
}

}  // namespace pdf
