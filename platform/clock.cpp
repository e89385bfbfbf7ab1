#include "platform/clock.h"

#include <mutex>

#include "platform/events.h"
#include "platform/real_clock.h"

namespace platform {
namespace {

struct ClockState {
  std::mutex mutex;
  bool virtualActive = false;
  bool keepRecord = true;
  std::uint64_t virtualNow = 0;
  std::vector<SleepRecord> record;
};

ClockState& state() {
  static ClockState s;
  return s;
}

}  // namespace

void sleepMs(std::uint32_t ms) {
  ClockState& s = state();
  std::unique_lock lock(s.mutex);
  const bool isVirtual = s.virtualActive;
  const std::uint64_t start = isVirtual ? s.virtualNow : realNowMs();
  if (isVirtual) {
    if (s.keepRecord) s.record.push_back({start, ms});
    s.virtualNow += ms;
  }
  lock.unlock();
  PlatformEvent event{EventKind::Sleep, start};
  event.sleepMs = ms;
  notifyEvent(event);
  if (!isVirtual) realSleepMs(ms);
}

std::uint32_t tickCountMs() {
  if (virtualClockActive()) return static_cast<std::uint32_t>(clockNowMs());
  return realTickCountMs();
}

void useVirtualClock(std::uint64_t startMs, bool keepRecord) {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  s.virtualActive = true;
  s.keepRecord = keepRecord;
  s.virtualNow = startMs;
  s.record.clear();
}

void useRealClock() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  s.virtualActive = false;
}

bool virtualClockActive() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  return s.virtualActive;
}

std::uint64_t clockNowMs() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  return s.virtualActive ? s.virtualNow : realNowMs();
}

std::vector<SleepRecord> sleepRecord() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  return s.record;
}

void clearSleepRecord() {
  ClockState& s = state();
  std::lock_guard lock(s.mutex);
  s.record.clear();
}

}  // namespace platform
