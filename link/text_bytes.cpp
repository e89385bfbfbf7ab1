#include "link/text_bytes.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/code_page.h"
#include "platform/number_scan.h"

namespace pq207 {
namespace {

// The port bytes of a text; the build's TChar picks one overload, the other is unused there.
// A narrow text is sent as it is. A UTF-16 text goes through the system's conversion, which
// measures with a terminating zero and drops it again; it fails only by giving nothing.
[[maybe_unused]] std::string_view portBytes(std::string_view text) { return text; }
[[maybe_unused]] std::string portBytes(std::u16string_view text) {
  return platform::utf16ToCp936(text);
}

}  // namespace

std::int32_t textToBytes(TextView text, ByteBuffer& out) {
  const auto bytes = portBytes(text);
  out.SetSize(0);
  out.SetSize(static_cast<int>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), out.GetData());
  return out.GetSize();
}

std::int32_t hexTextToBytes(TextView text, ByteBuffer& out) {
  if (text.empty() || text.size() % 2 != 0) return 0;
  const int count = static_cast<int>(text.size() / 2);
  out.SetSize(count);
  for (int i = 0; i < count; ++i) {
    const TextView pair = text.substr(static_cast<std::size_t>(i) * 2, 2);
    const std::int32_t value = platform::scanInt32<TChar>(pair, 16).value_or(0);
    out[i] = static_cast<std::uint8_t>(value & 0xFF);
  }
  return 1;
}

}  // namespace pq207
