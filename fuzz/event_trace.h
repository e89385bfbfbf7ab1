#pragma once
// What the platform did for a driver while the trace lived: every pause, modem query and port
// write, in order, with the virtual time each began at. Two runs that did the same compare
// equal, whichever port they wrote to.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/events.h"

namespace fuzz {

struct TracedEvent {
  platform::EventKind kind;
  std::uint64_t timeMs;
  std::uint32_t sleepMs;
  std::uint32_t status;
  bool ok;
  std::vector<std::uint8_t> bytes;  // what a write sent, unless only the timing is traced
  bool operator==(const TracedEvent&) const = default;
};

class EventTrace {
 public:
  enum class Keep { Everything, Timing };
  explicit EventTrace(Keep keep = Keep::Everything);
  ~EventTrace();
  EventTrace(const EventTrace&) = delete;
  EventTrace& operator=(const EventTrace&) = delete;

  const std::vector<TracedEvent>& events() const { return events_; }

 private:
  Keep keep_;
  std::vector<TracedEvent> events_;
};

}  // namespace fuzz
