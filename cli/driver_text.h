#pragma once
// What the user types and reads (UTF-8) to and from a driver's own text type.

#include <string>

#include "cli/project.h"
#include "host/host_text.h"
#include "host/utf8_text.h"

namespace cli {

template <class Ch>
std::string shown(const platform::CStringT<Ch>& text) {
  return host::utf16ToUtf8(host::fromDriverText<Ch>(text.view()));
}

template <class Ch>
platform::CStringT<Ch> typed(const std::string& utf8) {
  return host::toDriverText<Ch>(host::utf8ToUtf16(utf8));
}

}  // namespace cli
