#pragma once
// Dot rows to a PNG file: black dots on white, each dot 2 x 2 pixels.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace printer {

inline constexpr int pixelsPerDot = 2;

// A run of rows of packed bits, leftmost dot in the top bit.
struct DotRows {
  const std::uint8_t* bits;
  std::size_t rows;
};

// Writes the blocks one below the other; together they hold at least one row. Creates or
// replaces `path`. On failure returns false and sets `error` to one line.
bool writeDotRowsPng(const std::string& path, int dots, std::span<const DotRows> blocks,
                     std::string& error);

}  // namespace printer
