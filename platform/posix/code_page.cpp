// Code page 936 by the table the Windows converter was read into: the bytes of every character
// are those the Windows build sends.

#include "platform/code_page.h"

#include "platform/code_page_936_table.h"

namespace platform {

std::string utf16ToCp936(std::u16string_view text) { return cp936::fromUtf16(text); }

std::u16string cp936ToUtf16(std::string_view text) { return cp936::toUtf16(text); }

}  // namespace platform
