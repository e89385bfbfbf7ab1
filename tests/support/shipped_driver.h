#pragma once
// The shipped, self-contained driver DLLs, which the test programs find beside themselves, and
// how a host of each opens its port: the narrow one's host writes overlapped, a Windows CE host
// of the UTF-16 one cannot.

#include "platform/serial.h"

namespace pq207test {

template <class Ch>
struct Shipped;
template <>
struct Shipped<char> {
  static constexpr const char* file = PQ207_SHIPPED_NARROW;
  static constexpr platform::PortWriteMode writeMode = platform::PortWriteMode::Overlapped;
};
template <>
struct Shipped<char16_t> {
  static constexpr const char* file = PQ207_SHIPPED_WIDE;
  static constexpr platform::PortWriteMode writeMode = platform::PortWriteMode::Synchronous;
};

}  // namespace pq207test
