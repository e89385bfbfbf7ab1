#pragma once
// A comma-separated argument list, each argument a literal or a data object's name.

#include "device/text_type.h"

namespace pq207 {

using NumberList = platform::CTypedArray<float>;

// Splits `argumentText` at every `separator` (no quoting) into trimmed items, the last one even
// when empty, and evaluates each: a text object gives its text (number 0), anything else its
// number (text empty). The three lists end up the same length.
void evalArgumentList(const CString& argumentText, const CString& separator, CStringArray& items,
                      NumberList& numbers, CStringArray& texts);

}  // namespace pq207
