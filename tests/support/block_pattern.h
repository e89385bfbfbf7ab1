#pragma once
// The window of known colours that the tests show on a real screen (an X server's, or the
// desktop under Wine), and what SAVESCREEN prints of it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace blockpattern {

using platform::Rgb;

// The window's pattern: two rows of four 2 x 2 blocks. `at32` is the 0x00RRGGBB word of a
// 32-bit copy, `at16` the 5-5-5 word of a 16-bit one taken from a 5-6-5 screen.
struct Block {
  Rgb colour;
  std::uint32_t at32;
  std::uint32_t at16;
};
inline const Block blocks[8] = {
    {{0xFF, 0x00, 0x00}, 0xFF0000, 0x7C00}, {{0x00, 0xFF, 0x00}, 0x00FF00, 0x03E0},
    {{0x00, 0x00, 0xFF}, 0x0000FF, 0x001F}, {{0xFF, 0xFF, 0xFF}, 0xFFFFFF, 0x7FFF},
    {{0x80, 0x40, 0x20}, 0x804020, 0x4104}, {{0x12, 0x34, 0x56}, 0x123456, 0x08CA},
    {{0xFF, 0xFF, 0x00}, 0xFFFF00, 0x7FE0}, {{0x08, 0x0C, 0x08}, 0x080C08, 0x0421},
};
constexpr int blockSide = 2;
constexpr int windowWidth = 4 * blockSide;
constexpr int windowHeight = 2 * blockSide;
// The block that pixel (x, y) of the window, from its top-left, belongs to.
constexpr std::size_t blockIndex(int x, int y) {
  return static_cast<std::size_t>((y / blockSide) * 4 + x / blockSide);
}
inline const Block& blockAt(int x, int y) { return blocks[blockIndex(x, y)]; }

// SAVESCREEN of the window at this curveDepth. Luminance of the blocks, top row: red 76, green
// 150, blue 28, white 255; bottom row: 80 40 20 79, 12 34 56 45, yellow 226, 08 0C 08 10.
// Below 50 is a dot: blue, 12 34 56 and 08 0C 08, at either depth.
inline constexpr std::u16string_view curveDepth = u"50";
inline constexpr bool darkBlocks[8] = {false, false, true, false, false, true, false, true};

// The window's columns, left to right, as lines of four rows on 240 dots: rows 0-3 (from the
// bottom) stand at positions 0, 59, 119, 179.
using Line = std::vector<std::uint8_t>;
inline const Line noDots{0x1B, 0x4A, 0x01};
inline const Line bottomDots{0x1B, 0x27, 0x01, 59, 0x0D};  // 0 is never sent
inline const Line topDots{0x1B, 0x27, 0x02, 119, 179, 0x0D};
inline const std::vector<Line> expectedLines{noDots,  noDots,  bottomDots, bottomDots,
                                             topDots, topDots, bottomDots, bottomDots};

}  // namespace blockpattern
