#pragma once
// Behaviour tests load the real driver libraries, both builds, through the host library.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/device_params.h"
#include "host/host_device.h"
#include "host/host_text.h"
#include "support/case_names.h"

namespace pq207test {

template <class Ch>
struct Flavour;
template <>
struct Flavour<char> {
  static constexpr const char* path = PQ207_NARROW_DRIVER;
  static constexpr bool windowsCe = false;
};
template <>
struct Flavour<char16_t> {
  static constexpr const char* path = PQ207_WIDE_DRIVER;
  static constexpr bool windowsCe = true;
};

using Flavours = ::testing::Types<char, char16_t>;

template <class Ch>
class DriverTest : public ::testing::Test {
 protected:
  using Str = platform::CStringT<Ch>;
  using StrArray = platform::CStringArrayT<Ch>;

  DriverTest() : driver(Flavour<Ch>::path) {}

  static Str text(std::u16string_view t) { return host::toDriverText<Ch>(t); }
  static StrArray texts(std::initializer_list<std::u16string_view> items) {
    StrArray a;
    for (auto item : items) a.Add(text(item));
    return a;
  }
  const SvrEntryPoints<Ch>& svr() const { return driver.svr(); }
  std::unique_ptr<host::HostDevice<Ch>> newDevice() {
    return std::make_unique<host::HostDevice<Ch>>(driver);
  }

  host::DriverLibrary<Ch> driver;
};

}  // namespace pq207test
