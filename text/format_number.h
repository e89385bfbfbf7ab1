#pragma once
// Numbers as digit texts: the hexadecimal digits of a value's binary encoding (which
// hexTextToBytes turns into printer bytes), packed-decimal digits, or fixed-point text.

#include <cstdint>

#include "device/text_type.h"

namespace pq207 {

// The format codes. Plain integers, so that a code taken from anywhere needs no cast.
struct NumberFormatCode {
  enum : std::int32_t {
    Unsigned8 = 80,
    Signed8 = 81,
    Bcd8 = 82,
    Unsigned16 = 83,
    Signed16 = 84,
    Bcd16 = 85,
    Unsigned32 = 86,
    Signed32 = 87,
    Bcd32 = 88,
    Float32 = 89,
    FixedPoint = 100,
  };
};

// The widest field formatNumber makes; a larger width is taken as this one, so that no width
// can make a text of gigabytes.
inline constexpr std::int32_t maxFieldWidth = 1024;

// Codes 80 to 88: the integer part of `value` (truncated toward zero to 64 bits, low 32 bits
// kept; NaN and values outside the 64-bit range count as 0) as 2, 4 or 8 upper-case hexadecimal
// or decimal digits, most significant first; out-of-range values wrap. Code 89: the value's
// 32-bit real encoding, least significant byte first, in lower-case hexadecimal. For these
// codes a positive `groupOrDecimals` reverses the order of the digit groups of that size; a
// group size that does not divide the digit count leaves the frontmost group short.
// Code 100: `value` with `groupOrDecimals` decimals (none when negative) right-aligned in
// exactly `width` characters, losing leading characters when wider. Any other code, or a
// `width` of 0 or less for code 100, gives an empty text.
CString formatNumber(double value, std::int32_t code, std::int32_t groupOrDecimals,
                     std::int32_t width);

}  // namespace pq207
