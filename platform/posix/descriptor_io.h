#pragma once
// Writing to a file descriptor, shared by the tty and file backends.

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace platform {

using WriteDeadline = std::chrono::steady_clock::time_point;

enum class DescriptorWrite { Done, TimedOut, Failed };

// Writes all `size` bytes (zero is allowed), continuing partial writes and interruptions and
// waiting while a non-blocking descriptor is full, until `deadline` at the latest. A far end
// that hung up or reports an error fails at once, however long the deadline.
DescriptorWrite writeBefore(int fd, const std::uint8_t* data, std::size_t size,
                            WriteDeadline deadline);

// The same without a deadline: true when every byte was written.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size);

}  // namespace platform
