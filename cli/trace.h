#pragma once
// What a run did, as it happened: JSON Lines to a file, and the counts a progress line shows.

#include <atomic>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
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

// One JSON object per line; "t" is the clock's milliseconds since the run began.
class TraceWriter {
 public:
  TraceWriter(const std::string& path, std::uint64_t startMs);  // throws UsageError
  void command(std::uint64_t nowMs, const std::string& textUtf8);
  void event(const platform::PlatformEvent& event);
  void result(std::uint64_t nowMs, double channel);

 private:
  void line(const nlohmann::ordered_json& object);
  std::ofstream out_;
  std::uint64_t startMs_;
};

}  // namespace cli
