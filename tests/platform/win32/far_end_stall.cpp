#include "far_end_stall.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace pq207test {
namespace {

bool awaitHeld(const std::filesystem::path& held, bool wanted) {
  using namespace std::chrono_literals;
  const auto giveUp = std::chrono::steady_clock::now() + 30s;
  while (std::filesystem::exists(held) != wanted) {
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

}  // namespace

bool FarEndStall::stall() {
  std::ofstream(path_).close();
  return awaitHeld(held_, true);
}

bool FarEndStall::resume() {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
  return awaitHeld(held_, false);
}

HangGuard::HangGuard(FarEndStall& farEnd, std::chrono::milliseconds bound)
    : thread_([this, &farEnd, bound] {
        std::unique_lock lock(mutex_);
        if (stopped_.wait_for(lock, bound, [this] { return stopping_; })) return;
        fired_ = true;
        lock.unlock();
        farEnd.resume();
      }) {}

bool HangGuard::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_one();
  if (thread_.joinable()) thread_.join();
  return fired_;
}

}  // namespace pq207test
