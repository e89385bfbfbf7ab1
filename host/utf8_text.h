#pragma once
// UTF-8 (what users type and projects hold) to and from UTF-16 (what BSTRs carry). A byte that
// starts no character reads as U+FFFD; lone surrogates pass through both ways unchanged.

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// The UTF-16 units of a UTF-8 text, to size the room for utf8ToUtf16Into.
std::size_t utf16Length(std::string_view utf8);
// Writes the text's utf16Length units at `out`.
void utf8ToUtf16Into(std::string_view utf8, char16_t* out);

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace host
