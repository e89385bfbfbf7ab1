#include "text/format_number.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace pq207 {
namespace {

// Every double is exact with this many decimals; further decimals are all zeros.
constexpr std::int32_t exactDecimals = 1074;

static_assert(std::numeric_limits<float>::is_iec559, "Float32 sends the IEEE encoding");

bool isIntegerCode(std::int32_t code) {
  return code >= NumberFormatCode::Unsigned8 && code <= NumberFormatCode::Bcd32;
}
bool isDecimalCode(std::int32_t code) {
  return isIntegerCode(code) && (code - NumberFormatCode::Unsigned8) % 3 == 2;
}

// How many characters the result keeps.
std::int32_t digitCount(std::int32_t code, std::int32_t width) {
  if (isIntegerCode(code)) return 2 << ((code - NumberFormatCode::Unsigned8) / 3);
  if (code == NumberFormatCode::Float32) return 8;
  return width;
}

// The low 32 bits of the value truncated toward zero to a 64-bit integer. Both builds take the
// integer part this way for every code, so their texts agree for all values, inside each
// encoding's range and outside it. NaN and values outside the 64-bit range give 0: the low
// 32 bits of the x86 conversion's "indefinite" result, and no undefined conversion.
std::uint32_t integerPartBits(double value) {
  if (!(value >= -0x1p63 && value < 0x1p63)) return 0;
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

std::uint32_t lowBits(std::uint32_t bits, std::int32_t count) {
  return count >= 32 ? bits : bits & ((1u << count) - 1);
}

// At least `digits` digits, most significant first.
CString integerText(double value, std::int32_t code, std::int32_t digits) {
  const std::uint32_t bits = integerPartBits(value);
  CString t;
  if (code == NumberFormatCode::Bcd32) {
    // A minus sign stands before eight digits, so the cut always drops it.
    t.Format("%.*d", digits, static_cast<std::int32_t>(bits));
  } else if (isDecimalCode(code)) {
    t.Format("%.*u", digits, lowBits(bits, digits * 4));
  } else {
    // A signed code's sign extension changes only digits the cut drops: the unsigned text.
    t.Format("%.*X", digits, lowBits(bits, digits * 4));
  }
  return t;
}

// The four bytes of the value as a 32-bit IEEE real, least significant first.
CString float32Text(double value) {
  const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(value));
  CString t;
  t.Format("%.2x%.2x%.2x%.2x", bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF, bits >> 24);
  return t;
}

// Right-aligned in at least `width` characters; no decimals when `decimals` is negative. Zeros
// past the exact decimals are appended only as far as the last `width` characters reach, so a
// huge count of decimals costs nothing.
CString fixedPointText(double value, std::int32_t decimals, std::int32_t width) {
  const std::int32_t printed = std::clamp(decimals, 0, exactDecimals);
  CString t;
  t.Format("%*.*f", width, printed, value);
  const std::int32_t zeros = decimals > printed ? std::min(decimals - printed, width) : 0;
  t.str().append(static_cast<std::size_t>(zeros), TChar('0'));
  return t;
}

// The groups of `group` characters in reverse order, the last group first; the frontmost group
// is shorter when `group` does not divide the length.
CString reverseGroups(const CString& t, std::int32_t group) {
  CString reversed;
  for (int end = t.GetLength(); end > 0;) {
    const int start = end > group ? end - group : 0;
    reversed +=
        t.view().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    end = start;
  }
  return reversed;
}

}  // namespace

CString formatNumber(double value, std::int32_t code, std::int32_t groupOrDecimals,
                     std::int32_t width) {
  const std::int32_t n = digitCount(code, std::min(width, maxFieldWidth));
  if (n <= 0) return {};
  if (code == NumberFormatCode::FixedPoint) {
    return fixedPointText(value, groupOrDecimals, n).Right(n);
  }
  if (!isIntegerCode(code) && code != NumberFormatCode::Float32) return {};
  const CString t =
      (code == NumberFormatCode::Float32 ? float32Text(value) : integerText(value, code, n))
          .Right(n);
  return groupOrDecimals > 0 ? reverseGroups(t, groupOrDecimals) : t;
}

}  // namespace pq207
