#include <windows.h>

#include "platform/real_clock.h"
#include "platform/win32/tick_extension.h"

namespace platform {

void realSleepMs(std::uint32_t ms) { Sleep(ms); }
std::uint32_t realTickCountMs() { return GetTickCount(); }

// GetTickCount's 32 bits carried on into 64: Windows XP has no GetTickCount64. Callers hold the
// clock's lock.
std::uint64_t realNowMs() {
  static TickExtension ticks;
  return ticks.extend(GetTickCount());
}

}  // namespace platform
