#pragma once
// What a user means by the text typed for a device parameter, and what a parameter's own texts
// say about it. The driver reads numbers more loosely ("12abc" is 12, "abc" is 0); these readings
// are the strict ones a typed value is held to.

#include <cstdint>
#include <optional>
#include <string_view>

namespace cli {

// The whole number `text` spells: decimal or 0x hexadecimal, an optional sign, white space
// around it. Nothing for any other text, or for a number beyond 64 bits.
std::optional<std::int64_t> typedNumber(std::string_view text);

struct StatedRange {
  std::int64_t low;
  std::int64_t high;
};

// The range a parameter's name states as "(low-high)", as "曲线颜色深度(0-255)" does.
std::optional<StatedRange> statedRange(std::string_view name);

// A choice's text after its number, "针式(有缓冲)" of "0 - 针式(有缓冲)"; the whole text when it
// does not begin with a number.
std::string_view choiceLabel(std::string_view choice);

}  // namespace cli
