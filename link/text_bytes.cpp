#include "link/text_bytes.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/code_page.h"
#include "platform/number_scan.h"

namespace pq207 {
namespace {

// A narrow text is sent as it is.
[[maybe_unused]] void fillBytes(std::string_view text, ByteBuffer& out) {
  out.SetSize(static_cast<int>(text.size()));
  std::copy(text.begin(), text.end(), out.GetData());
}

// A UTF-16 text goes through the system's conversion. Up to a million units it is converted once
// and copied; a longer one is measured first and then converted into the buffer sized to the
// measure, both piece by piece, so it is never held a second time in a converted copy of its
// own. A piece never ends between the two units of a surrogate pair, which make one character;
// code page 936 keeps no state between characters, so the pieces convert as the whole would.
[[maybe_unused]] void fillBytes(std::u16string_view text, ByteBuffer& out) {
  constexpr std::size_t wholeUnits = 1 << 20;
  constexpr std::size_t pieceUnits = 1 << 16;
  if (text.size() <= wholeUnits) return fillBytes(platform::utf16ToCp936(text), out);
  const auto eachPiece = [text](auto&& use) {
    for (std::size_t pos = 0; pos < text.size();) {
      std::size_t end = std::min(text.size(), pos + pieceUnits);
      if (end < text.size() && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) --end;
      use(platform::utf16ToCp936(text.substr(pos, end - pos)));
      pos = end;
    }
  };
  std::size_t size = 0;
  eachPiece([&](const std::string& bytes) { size += bytes.size(); });
  out.SetSize(static_cast<int>(size));
  std::uint8_t* at = out.GetData();
  eachPiece([&](const std::string& bytes) { at = std::copy(bytes.begin(), bytes.end(), at); });
}

}  // namespace

std::int32_t textToBytes(TextView text, ByteBuffer& out) {
  out.SetSize(0);
  fillBytes(text, out);
  return out.GetSize();
}

bool hexTextToBytes(TextView text, ByteBuffer& out) {
  if (text.empty() || text.size() % 2 != 0) return false;
  const int count = static_cast<int>(text.size() / 2);
  out.SetSize(count);
  for (int i = 0; i < count; ++i) {
    const TextView pair = text.substr(static_cast<std::size_t>(i) * 2, 2);
    const std::int32_t value = platform::scanInt32<TChar>(pair, 16).value_or(0);
    out[i] = static_cast<std::uint8_t>(value & 0xFF);
  }
  return true;
}

}  // namespace pq207
