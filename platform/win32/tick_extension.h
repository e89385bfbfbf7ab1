#pragma once
// Internal: a 32-bit millisecond count that wraps every 49.7 days (GetTickCount's), carried on
// into 64 bits (win32/real_clock.cpp). A count below the one before is taken as a wrap, so the
// count must be read at least once in each 49.7 days.

#include <cstdint>

namespace platform {

class TickExtension {
 public:
  constexpr std::uint64_t extend(std::uint32_t now) {
    if (now < last_) ++wraps_;
    last_ = now;
    return wraps_ << 32 | now;
  }

 private:
  std::uint32_t last_ = 0;
  std::uint64_t wraps_ = 0;
};

}  // namespace platform
