#pragma once
// A progress line on standard error for commands that take long on the real clock: what has
// been sent, and while the driver waits for the printer, the modem word it last read and the
// time the wait has left.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "cli/trace.h"
#include "platform/events.h"

namespace cli {

// The driver's ready wait, as the platform's events show it: a run of modem queries with a
// 100 ms pause between them, ended by the ready word, a write, or the printer time-out's count
// of pauses.
class ReadyWaitWatch {
 public:
  struct Wait {
    bool waiting = false;
    std::optional<std::uint32_t> word;  // the word last read; none when the query failed
    double secondsLeft = 0;
  };

  explicit ReadyWaitWatch(std::int64_t printerTimeoutS);
  void observe(const platform::PlatformEvent& event);  // on the command's thread
  void reset();
  Wait current() const;

 private:
  std::int64_t pauseLimit_;
  mutable std::mutex mutex_;
  bool waiting_ = false;
  std::optional<std::uint32_t> word_;
  std::int64_t pauses_ = 0;
};

struct Progress {
  std::uint64_t bytes = 0;
  std::uint64_t lines = 0;
  std::uint64_t columns = 0;
  ReadyWaitWatch::Wait wait;
  double elapsedS = 0;
};

// The line's text, e.g.
// "sent 6 bytes, 1 lines, 0 columns  waiting for the printer: modem 0x30, 27.5 s left  3.0 s".
std::string progressText(const Progress& progress);

// While a command runs for more than a second of real time, shows its progress on standard
// error (when `shown`: a terminal, on the real clock).
class ProgressLine {
 public:
  ProgressLine(const SendCounters& counters, const ReadyWaitWatch& wait, bool shown);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

 private:
  void show();
  const SendCounters& counters_;
  const ReadyWaitWatch& wait_;
  std::chrono::steady_clock::time_point start_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  bool shown_ = false;
  std::thread thread_;
};

}  // namespace cli
