#include <windows.h>

#include "platform/real_clock.h"

namespace platform {

void realSleepMs(std::uint32_t ms) { Sleep(ms); }
std::uint32_t realTickCountMs() { return GetTickCount(); }
std::uint64_t realNowMs() { return GetTickCount64(); }

}  // namespace platform
