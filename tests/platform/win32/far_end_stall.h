#pragma once
// The far side of the pseudo-terminal, stalled on request: while the file run_on_pty.py names
// exists it reads nothing, so the line fills up and writes wait. It answers through a second
// file, so a stall or a resumption has taken hold before the caller goes on.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace pq207test {

class FarEndStall {
 public:
  explicit FarEndStall(std::string path) : path_(std::move(path)), held_(path_ + ".held") {}
  ~FarEndStall() { resume(); }
  FarEndStall(const FarEndStall&) = delete;
  FarEndStall& operator=(const FarEndStall&) = delete;

  // False when the far end has not answered within a generous while: a hang guard.
  bool stall();
  bool resume();

 private:
  std::string path_;
  std::string held_;
};

// Lets a stalled far end go once `bound` has passed, unless stopped first: a write that hangs on
// the stalled line then ends, and the test fails instead of stopping the suite.
class HangGuard {
 public:
  HangGuard(FarEndStall& farEnd, std::chrono::milliseconds bound);
  ~HangGuard() { stop(); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

  // Ends the guard; true when it had to let the far end go.
  bool stop();

 private:
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  bool fired_ = false;
  std::thread thread_;
};

}  // namespace pq207test
