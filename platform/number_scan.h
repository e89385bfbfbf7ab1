#pragma once
// Reading a 32-bit integer from text as the runtime's sscanf/swscanf do with "%d", "%x" and "%X":
// leading white space is skipped, then an optional sign, then digits (for base 16 an optional
// "0x"/"0X" before them) up to the first character that is not one. Digits beyond the 32-bit
// range wrap: the result is the low 32 bits of the exact value, with its sign applied, as the
// original runtime's accumulator gave.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text_chars.h"

namespace platform {

template <class Ch>
constexpr int digitValue(Ch c, int base) {
  int v = -1;
  if (c >= Ch('0') && c <= Ch('9'))
    v = c - Ch('0');
  else if (c >= Ch('a') && c <= Ch('f'))
    v = c - Ch('a') + 10;
  else if (c >= Ch('A') && c <= Ch('F'))
    v = c - Ch('A') + 10;
  return v < base ? v : -1;
}

// The number read, or nothing when no digit could be read. `base` is 10 or 16.
template <class Ch>
constexpr std::optional<std::int32_t> scanInt32(std::basic_string_view<Ch> text, int base) {
  std::size_t i = 0;
  while (i < text.size() && isSpaceChar(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == Ch('-') || text[i] == Ch('+')))
    negative = text[i++] == Ch('-');
  // A "0x" counts as a prefix only when a digit follows; otherwise the 0 alone is the number.
  if (base == 16 && i + 2 < text.size() && text[i] == Ch('0') &&
      (text[i + 1] == Ch('x') || text[i + 1] == Ch('X')) && digitValue(text[i + 2], 16) >= 0) {
    i += 2;
  }
  std::uint32_t value = 0;
  bool any = false;
  for (; i < text.size(); ++i) {
    const int d = digitValue(text[i], base);
    if (d < 0) break;
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
    any = true;
  }
  if (!any) return std::nullopt;
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

}  // namespace platform

namespace platform {

// The float nearest to the decimal number `digits` spells: decimal digits with at most one point
// and at least one digit, as "%f" reads them (no sign, no exponent). Ties go to the even float;
// beyond the largest float the result is infinity, below half the smallest one it is 0. Exact
// for any length, without the C++ runtime's locale-aware readers.
float decimalToFloat(std::string_view digits);

}  // namespace platform
