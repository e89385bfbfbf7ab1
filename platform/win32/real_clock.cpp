#include <windows.h>

#include "platform/real_clock.h"

namespace platform {
namespace {

// GetTickCount's 32 bits, carried on into 64 (Windows XP has no GetTickCount64). Callers hold the
// clock's lock; a wrap is seen as long as the clock is read at least once in 49.7 days.
struct TickExtension {
  std::uint32_t last = 0;
  std::uint64_t wraps = 0;
};

}  // namespace

void realSleepMs(std::uint32_t ms) { Sleep(ms); }
std::uint32_t realTickCountMs() { return GetTickCount(); }

std::uint64_t realNowMs() {
  static TickExtension ticks;
  const std::uint32_t now = GetTickCount();
  if (now < ticks.last) ++ticks.wraps;
  ticks.last = now;
  return ticks.wraps << 32 | now;
}

}  // namespace platform
