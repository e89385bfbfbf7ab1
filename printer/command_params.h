#pragma once
// Reading the parameters of a command as the engine's families carry them out.

#include <cstdint>
#include <optional>

namespace printer {

// A 16-bit parameter, low byte first.
inline int word(const std::uint8_t* bytes) { return bytes[0] | bytes[1] << 8; }

// A mode given as 0..highest or as the digit characters '0'..: the mode, or none.
inline std::optional<int> modeNumber(std::uint8_t n, int highest) {
  if (n <= highest) return n;
  if (n >= '0' && n <= '0' + highest) return n - '0';
  return std::nullopt;
}

}  // namespace printer
