#pragma once
// Internal: the system's own time, behind the clock's virtual one (posix/, win32/).

#include <cstdint>

namespace platform {

void realSleepMs(std::uint32_t ms);
std::uint32_t realTickCountMs();  // milliseconds since the system started, wrapping at 2^32
std::uint64_t realNowMs();        // the same without wrapping; called with the clock's lock held

}  // namespace platform
