#include "driver_pair.h"

#include <type_traits>

#include "platform/code_page.h"

namespace fuzz {

template <class Ch>
const host::DriverLibrary<Ch>& loadedDriver() {
  static const host::DriverLibrary<Ch> driver(std::is_same_v<Ch, char> ? PQ207_NARROW_DRIVER
                                                                       : PQ207_WIDE_DRIVER);
  return driver;
}

template <class Ch>
platform::CStringT<Ch> driverText(std::string_view bytes) {
  if constexpr (std::is_same_v<Ch, char>) {
    return bytes;
  } else {
    return platform::cp936ToUtf16(bytes);
  }
}

template const host::DriverLibrary<char>& loadedDriver<char>();
template const host::DriverLibrary<char16_t>& loadedDriver<char16_t>();
template platform::CStringT<char> driverText<char>(std::string_view);
template platform::CStringT<char16_t> driverText<char16_t>(std::string_view);

bool sameTextInBothBuilds(std::string_view bytes) {
  return platform::utf16ToCp936(platform::cp936ToUtf16(bytes)) == bytes;
}

std::vector<std::uint8_t> storedParams(const std::int32_t (&values)[4]) {
  std::vector<std::uint8_t> bytes;
  for (const std::int32_t v : values) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) {
      bytes.push_back(static_cast<std::uint8_t>(u >> shift));
    }
  }
  return bytes;
}

}  // namespace fuzz

// Both libraries are loaded before the first input, so that libFuzzer counts their coverage
// from the start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::loadedDriver<char>();
  fuzz::loadedDriver<char16_t>();
  return 0;
}
