// GetTickCount's wrapping count carried on into 64 bits: steady across each wrap.

#include "platform/win32/tick_extension.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace pq207test {
namespace {

TEST(TickExtension, CarriesOnAcrossWraps) {
  constexpr std::uint64_t wrap = std::uint64_t{1} << 32;
  const std::pair<std::uint32_t, std::uint64_t> readings[] = {
      {5, 5},
      {5, 5},  // the same count again is no wrap
      {0xFFFFFFF0u, 0xFFFFFFF0u},
      {0xFFFFFFFFu, 0xFFFFFFFFu},
      {3, wrap + 3},
      {0x80000000u, wrap + 0x80000000u},
      {0, 2 * wrap},
      {7, 2 * wrap + 7},
  };
  platform::TickExtension ticks;
  for (const auto& [now, expected] : readings) {
    SCOPED_TRACE(now);
    EXPECT_EQ(ticks.extend(now), expected);
  }
}

}  // namespace
}  // namespace pq207test
