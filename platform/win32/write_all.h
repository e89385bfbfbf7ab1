#pragma once
// Internal: writing a whole buffer to a file HANDLE (win32/files.cpp).

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace platform {

// One WriteFile per block; a block beyond what one call takes goes in several. False when a
// call fails or writes less than it was given.
bool writeAll(HANDLE handle, const std::uint8_t* data, std::size_t size);

}  // namespace platform
