// Number texts of any value, code, group size or decimals and width, built once per driver
// build. Input: the value (8 bytes, least significant first), a code byte (modulo 12: the
// codes 80 to 89 and 100, or 11 for the byte itself as the code), the group size or decimals
// and the width (4 bytes each). Every text is exactly as long as its code says and holds only
// the characters its code makes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "input_reader.h"
#include "require.h"
#include "text/format_number.h"

namespace {

using pq207::NumberFormatCode;

bool onlyCharsOf(std::basic_string_view<pq207::TChar> text, std::string_view allowed) {
  return std::all_of(text.begin(), text.end(), [allowed](pq207::TChar c) {
    const auto unit = static_cast<std::make_unsigned_t<pq207::TChar>>(c);
    return unit < 0x80 && allowed.find(static_cast<char>(unit)) != std::string_view::npos;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::int32_t codes[] = {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 100};
  fuzz::InputReader in(data, size);
  const auto value = in.value<double>();
  const std::uint8_t codeByte = in.byte();
  const std::int32_t code = codeByte % 12 < 11 ? codes[codeByte % 12] : codeByte;
  const auto groupOrDecimals = in.value<std::int32_t>();
  const auto width = in.value<std::int32_t>();

  const pq207::CString text = pq207::formatNumber(value, code, groupOrDecimals, width);
  const auto length = static_cast<std::size_t>(text.GetLength());
  const bool integerCode = code >= NumberFormatCode::Unsigned8 && code <= NumberFormatCode::Bcd32;
  const bool decimalCode = integerCode && (code - NumberFormatCode::Unsigned8) % 3 == 2;
  bool holds;
  if (integerCode) {
    holds = length == (2u << ((code - NumberFormatCode::Unsigned8) / 3)) &&
            onlyCharsOf(text.view(), decimalCode ? "0123456789" : "0123456789ABCDEF");
  } else if (code == NumberFormatCode::Float32) {
    holds = length == 8 && onlyCharsOf(text.view(), "0123456789abcdef");
  } else if (code == NumberFormatCode::FixedPoint) {
    holds = length == static_cast<std::size_t>(std::clamp(width, 0, pq207::maxFieldWidth));
  } else {
    holds = length == 0;
  }
  fuzz::require(holds, "the text has the length and characters of its code");
  return 0;
}
