#include "device/text_convert.h"

#include <algorithm>
#include <cstdint>

#include "platform/code_page.h"

namespace pq207 {
namespace {

// One overload per text type; the build's TChar picks one, the other is unused in that build.
[[maybe_unused]] platform::CStringT<char16_t> fromUtf16(std::u16string_view text, char16_t) {
  return text;
}
[[maybe_unused]] platform::CStringT<char> fromUtf16(std::u16string_view text, char) {
  return platform::utf16ToCp936(text);
}
[[maybe_unused]] std::u16string toUtf16(std::u16string_view text) { return std::u16string(text); }
[[maybe_unused]] std::u16string toUtf16(std::string_view text) {
  return platform::cp936ToUtf16(text);
}
[[maybe_unused]] platform::BSTR toBstr(std::u16string_view text) {
  return platform::SysAllocStringView(text);
}
// A narrow text is converted in pieces, measured first and then converted into the BSTR, so a
// long one is never held a second time in a UTF-16 copy of its own. A piece ends after a byte
// below 0x40, which is neither a lead nor a trail byte: a character of its own however the bytes
// before it pair up, so the pieces convert as the whole would.
[[maybe_unused]] platform::BSTR toBstr(std::string_view text) {
  constexpr std::size_t pieceBytes = 1 << 16;
  const auto eachPiece = [text](auto&& use) {
    for (std::size_t pos = 0; pos < text.size();) {
      std::size_t end = pos + pieceBytes;
      while (end < text.size() && static_cast<unsigned char>(text[end - 1]) >= 0x40) ++end;
      end = std::min(end, text.size());
      use(platform::cp936ToUtf16(text.substr(pos, end - pos)));
      pos = end;
    }
  };
  std::size_t units = 0;
  eachPiece([&](const std::u16string& piece) { units += piece.size(); });
  if (units > UINT32_MAX / sizeof(platform::OLECHAR)) return nullptr;
  platform::BSTR b = platform::SysAllocStringLen(nullptr, static_cast<platform::UINT>(units));
  if (!b) return nullptr;
  char16_t* at = reinterpret_cast<char16_t*>(b);
  eachPiece([&](const std::u16string& piece) { at = std::copy(piece.begin(), piece.end(), at); });
  return b;
}

}  // namespace

CString textFromUtf16(std::u16string_view text) { return fromUtf16(text, TChar{}); }
std::u16string textToUtf16(TextView text) { return toUtf16(text); }
platform::BSTR bstrFromText(TextView text) { return toBstr(text); }

CString asciiText(std::string_view text) {
  CString out;
  out.str().assign(text.begin(), text.end());
  return out;
}

}  // namespace pq207
