#pragma once
// Writing to a file descriptor, shared by the tty and file backends.

#include <cstddef>
#include <cstdint>

namespace platform {

// Writes all `size` bytes (zero is allowed), continuing partial writes and interruptions and
// waiting while a non-blocking descriptor is full. False when the system reports a failure.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size);

}  // namespace platform
