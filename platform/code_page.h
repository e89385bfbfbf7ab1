#pragma once
// Code page 936 to and from UTF-16, as the system's ANSI conversions do it.

#include <string>
#include <string_view>

namespace platform {

// Every character is converted, zero characters included. A character that code page 936
// cannot hold becomes the default character '?'.
std::string utf16ToCp936(std::u16string_view text);
// A byte sequence that is no code page 936 character becomes U+FFFD.
std::u16string cp936ToUtf16(std::string_view text);

}  // namespace platform
