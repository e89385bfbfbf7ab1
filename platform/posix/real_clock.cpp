#include "platform/real_clock.h"

#include <chrono>
#include <thread>

namespace platform {

void realSleepMs(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::uint64_t realNowMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint32_t realTickCountMs() { return static_cast<std::uint32_t>(realNowMs()); }

}  // namespace platform
