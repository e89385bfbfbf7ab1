#pragma once
// The control names SET replaces in its control text, with their bytes: the driver replaces
// them, and the host names them when one is given where SET wants a byte value.

#include <array>
#include <string_view>

namespace pq207 {

struct ControlName {
  std::string_view name;
  char code;
};

// Replaced in this order, each in the text the earlier rows left ("S0" is S and the digit zero).
inline constexpr std::array<ControlName, 15> controlNames = {{
    {"HT", 0x09},
    {"LF", 0x0A},
    {"CR", 0x0D},
    {"VT", 0x0B},
    {"NUL", 0x00},
    {"SOH", 0x01},
    {"STX", 0x02},
    {"ETX", 0x03},
    {"S0", 0x0E},
    {"DC4", 0x14},
    {"ESC", 0x1B},
    {"GS", 0x1D},
    {"FS", 0x1C},
    {"FF", 0x0C},
    {"SYN", 0x16},
}};

}  // namespace pq207
