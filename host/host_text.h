#pragma once
// Texts between the host's UTF-16 and a driver's text type (code page 936 for narrow drivers).

#include <string>
#include <string_view>

#include "platform/class_library.h"
#include "platform/code_page.h"

namespace host {

template <class Ch>
platform::CStringT<Ch> toDriverText(std::u16string_view text) {
  if constexpr (std::is_same_v<Ch, char>) {
    return platform::utf16ToCp936(text);
  } else {
    return text;
  }
}

template <class Ch>
std::u16string fromDriverText(std::basic_string_view<Ch> text) {
  if constexpr (std::is_same_v<Ch, char>) {
    return platform::cp936ToUtf16(text);
  } else {
    return std::u16string(text);
  }
}

}  // namespace host
