#pragma once
// What a run did, as it happened: JSON Lines to a file, and the counts a progress line shows.

#include <atomic>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>

#include "platform/events.h"

namespace cli {

// Counts what reached the port, for the progress line and the per-command report.
struct SendCounters {
  std::atomic<std::uint64_t> bytes{0};
  std::atomic<std::uint64_t> lines{0};    // text and control writes
  std::atomic<std::uint64_t> columns{0};  // screen-print dot rows (ESC ' ... or ESC J 1)
  void count(const platform::PlatformEvent& event);
  void reset();
};

// What the host can tell about a command's outcome: why it failed, or what to look at although
// it succeeded. Empty when there is nothing to say.
struct CommandRemark {
  std::string why;
  std::string warning;
};

// One JSON object per line; "t" is the clock's milliseconds since the run began. Lines are
// gathered in memory and reach the file when a command ends, when the buffer fills and at the
// end, so a command of a million events costs no million system calls. A write that fails (a full
// disk) removes the file and ends the host at once, with a line on standard error and exit
// status 2: a trace cut short must not pass for a whole one.
class TraceWriter {
 public:
  TraceWriter(const std::string& path, std::uint64_t startMs);  // throws UsageError
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void command(std::uint64_t nowMs, const std::string& textUtf8);
  // What the run's start found wrong with the project (before any command).
  void warning(std::uint64_t nowMs, const std::string& textUtf8);
  void event(const platform::PlatformEvent& event);
  // Ends the command's lines and hands them to the file.
  void result(std::uint64_t nowMs, double channel, const CommandRemark& remark);

 private:
  void lineDone();
  // One line of `kind` with its text.
  void textEvent(std::uint64_t nowMs, const char* kind, const std::string& textUtf8);
  void flush();
  std::string path_;
  std::ofstream out_;
  std::string buffer_;
  std::uint64_t startMs_;
};

}  // namespace cli
