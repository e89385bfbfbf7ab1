#pragma once
// Between UTF-16 (constant texts, automation BSTRs) and the build's text type.

#include <string>
#include <string_view>

#include "device/text_type.h"
#include "platform/automation.h"

namespace pq207 {

CString textFromUtf16(std::u16string_view text);
std::u16string textToUtf16(TextView text);
// A new BSTR of the text (nullptr when there is no memory for it); a UTF-16 text goes in as it
// is, without a copy on the way.
platform::BSTR bstrFromText(TextView text);
// A plain ASCII text (the same units in both builds) without any conversion.
CString asciiText(std::string_view text);

}  // namespace pq207
