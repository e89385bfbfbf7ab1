#pragma once
// Time as the driver sees it: Sleep and GetTickCount. The real clock is the default; a host or a
// test switches to the virtual clock, which advances by each pause at once instead of waiting
// and keeps a record of the pauses, so pacing is tested exactly and fast.

#include <cstdint>
#include <vector>

namespace platform {

// Driver side.
void sleepMs(std::uint32_t ms);
std::uint32_t tickCountMs();  // milliseconds, wrapping at 2^32 like GetTickCount

// Host side.
struct SleepRecord {
  std::uint64_t atMs;  // the virtual time when the pause began
  std::uint32_t ms;
};
// Also clears the record. Without `keepRecord`, pauses are not remembered (sleepRecord() stays
// empty), so a long run takes no memory for them; the event observer still sees each one.
void useVirtualClock(std::uint64_t startMs = 0, bool keepRecord = true);
void useRealClock();
bool virtualClockActive();
std::uint64_t clockNowMs();  // the active clock's time: virtual, or monotonic milliseconds
std::vector<SleepRecord> sleepRecord();
void clearSleepRecord();

// Switches to the virtual clock for a scope and back to the real one after it.
class VirtualClockScope {
 public:
  explicit VirtualClockScope(std::uint64_t startMs = 0, bool keepRecord = true) {
    useVirtualClock(startMs, keepRecord);
  }
  ~VirtualClockScope() { useRealClock(); }
  VirtualClockScope(const VirtualClockScope&) = delete;
  VirtualClockScope& operator=(const VirtualClockScope&) = delete;
};

}  // namespace platform
