#pragma once
// How long one write to a tty that SerialDevice::open opened may take before it fails.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

// The port's own write time-out in milliseconds, or without one the time `size` bytes take on
// the line at `baud` (ten bits a byte, rounded up to whole milliseconds) and five seconds more.
std::uint64_t ttyWriteTimeMs(std::uint32_t baud, std::optional<std::uint32_t> timeoutMs,
                             std::size_t size);

}  // namespace platform
