#pragma once
// Between UTF-16 (constant texts, automation BSTRs) and the build's text type.

#include <string>
#include <string_view>

#include "driver/text_type.h"

namespace pq207 {

CString textFromUtf16(std::u16string_view text);
std::u16string textToUtf16(TextView text);
// A plain ASCII text (the same units in both builds) without any conversion.
CString asciiText(std::string_view text);

}  // namespace pq207
