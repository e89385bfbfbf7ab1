#include "driver/text_convert.h"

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
[[maybe_unused]] platform::BSTR toBstr(std::string_view text) {
  return platform::SysAllocStringView(platform::cp936ToUtf16(text));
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
